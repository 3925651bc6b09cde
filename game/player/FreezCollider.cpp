// The drop-zone test under the held pointer.
#include "game/player/FreezCollider.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/player/PointerAim.h"
#include "game/player/WeaponsUpdate.h"
#include "game/state/BattleFlags.h"

void FreezCollider::update() {
    if (!world().input().pointerHeld()) return;
    // A press on an interface button (pause, gun change, an explosive) is the button's, not a shot;
    // a drag that starts there is tested as usual from the next frame on.
    if (world().input().pointerDown() && world().events().pressOnUi()) {
        WeaponsUpdate::underPanel = false;
        return;
    }
    static const engine::TagId kZone = engine::internTag("FreezCollider");
    static const engine::TagId kBird = engine::internTag("enemyBird");
    static const engine::TagId kEnemy = engine::internTag("enemy");
    // Every collider under the pointer counts: a tap over the drop zone fires whatever else (the
    // frog's reach, a cannon, a placed explosive) lies there too.
    world().physics().overlapPointAll(pointerWorldPoint(world()), hits_);
    if (hits_.empty()) {
        WeaponsUpdate::underPanel = false;
        return;
    }
    for (const engine::Collider2D* hit : hits_) {
        const engine::Object& o = hit->object();
        if (o.compareTag(kZone) || o.compareTag(kBird) || o.compareTag(kEnemy)) {
            battle::Freez.isFreezPanel = false;
            WeaponsUpdate::underPanel = true;
            return;
        }
    }
}

EDGEGUARD_COMPONENT(FreezCollider);

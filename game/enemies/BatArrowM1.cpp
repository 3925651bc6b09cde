// The bat's missile.
#include "game/enemies/BatArrowM1.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

// Flies a missile and removes it at whichever comes first: the deadline fixed here as game time
// plus duration, or contact with a Player-tagged collider. Both paths end in destroyBullet(). The
// damage value is only carried, not applied, by this code.
void BatArrowM1::awake() { durationF = engine::Time::time + duration; }

void BatArrowM1::update() {
    transform().translate(transform().right() * -kStepPerFrame);
    if (engine::Time::time >= durationF) destroyBullet();
}

void BatArrowM1::onTriggerEnter(engine::Collider2D& other) {
    static const engine::TagId player = engine::internTag("Player");
    if (other.object().compareTag(player)) destroyBullet();
}

void BatArrowM1::destroyBullet() { world().destroy(&object()); }

void BatArrowM1::reflect(engine::Fields<BatArrowM1>& f) {
    f.field("duration", &BatArrowM1::duration).field("damage", &BatArrowM1::damage).method("destroyBullet", &BatArrowM1::destroyBullet);
}

EDGEGUARD_COMPONENT(BatArrowM1);

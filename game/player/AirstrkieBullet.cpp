// Airstrike bullets: the fall and the time limit; the hit rules are in ShotHit.
#include "game/player/AirstrkieBullet.h"

#include "engine/content/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/explosives/Freez.h"
#include "game/player/ShotHit.h"

namespace {
// Drops a bullet at constant speed from where it was created and passes its contacts to the shared
// shot rules, with rules() supplying the damage and marking it as no gun shot. The height is
// tracked in move, which is written to the transform each frame.
constexpr float kFallSpeed = 5;
}  // namespace

void AirstrkieBullet::awake() {
    move = transform().position();
    // At the default 2 s and 5 units per second, a bullet that hits nothing falls about 10 units
    // before it is removed.
    durationF = engine::Time::time + duration;
    fr = world().find<Freez>();
}

void AirstrkieBullet::update() {
    move.y -= kFallSpeed * engine::Time::deltaTime;
    transform().setPosition(move);
    if (engine::Time::time >= durationF) world().destroy(&object());
}

void AirstrkieBullet::onTriggerEnter(engine::Collider2D& c) {
    shot::hit(world(), object(), c.object(), rules(), fr.get(), sparkForOilCan);
}

void AirstrkieBullet::BirdEnemydamage(engine::Collider2D& c) { shot::hitBird(world(), object(), c.object(), rules()); }

shot::Rules AirstrkieBullet::rules() { return {.damage = damage, .gunShot = false}; }

void AirstrkieBullet::reflect(engine::Fields<AirstrkieBullet>& f) {
    f.field("step", &AirstrkieBullet::step).field("sparkForOilCan", &AirstrkieBullet::sparkForOilCan);
}

EDGEGUARD_COMPONENT(AirstrkieBullet);

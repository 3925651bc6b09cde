// The fire bird's firing schedule.
#include "game/enemies/EnemyFire.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "game/enemies/ShooterUpdate.h"
#include "game/enemies/TravelForFireToPlayer.h"

// Alternates a random wait with an attack animation. EnemyFiring() only sets the trigger; the shot
// comes when the animation calls ShootAnima(), which fires and schedules the next wait, so the
// cycle depends on that event. A freeze met at either point breaks the cycle until EnemyFiring()
// is started again.
void EnemyFire::start() {
    anim = object().get<engine::Animator>();
    if (!shooterUpdate) shooterUpdate = object().get<ShooterUpdate>();
    startRoutine(EnemyFiring(engine::Random::range(0, 8)));
}

engine::Routine EnemyFire::EnemyFiring(int delayTime) {
    // The routine may belong to another bird and outlive this shooter: check before using `this`.
    const engine::ObjRef self = object().ref();
    co_await engine::wait(delayTime);
    engine::World* w = engine::World::current();
    if (!w || !w->resolve(self)) co_return;
    if (!TravelForFireToPlayer::isTravel && anim) anim->SetTrigger("attack");
}

void EnemyFire::ShootAnima() {
    if (TravelForFireToPlayer::isTravel) return;
    if (shooterUpdate) shooterUpdate->Shoot();
    // The next wait, 0 to 9 s, is scheduled even when there is no gun to shoot with.
    startRoutine(EnemyFiring(engine::Random::range(0, 10)));
}

void EnemyFire::reflect(engine::Fields<EnemyFire>& f) {
    f.field("shooterUpdate", &EnemyFire::shooterUpdate).method("ShootAnima", &EnemyFire::ShootAnima);
}

EDGEGUARD_COMPONENT(EnemyFire);

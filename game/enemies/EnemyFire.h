// The fire bird's firing schedule: waits, plays the attack, and shoots from the attack animation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}
class ShooterUpdate;

class EnemyFire : public engine::Component {
public:
    /// The gun it fires through; the object's own ShooterUpdate when not set.
    ShooterUpdate* shooterUpdate = nullptr;
    /// The object's animation controller (trigger "attack"), taken at the first frame.
    engine::Animator* anim = nullptr;

    void start() override;
    /// Waits `delayTime` seconds, then plays the attack unless birds are frozen. Other birds start
    /// it on themselves after a thaw: it never touches this shooter once the shooter is gone.
    engine::Routine EnemyFiring(int delayTime);
    /// Attack animation event: shoot and schedule the next attack (nothing while birds are frozen).
    void ShootAnima();

    static void reflect(engine::Fields<EnemyFire>& f);
};

// The bat's missile: flies backwards along its right direction, 1 unit a frame, for `duration` seconds.
#pragma once

#include "engine/core/Component.h"

class BatArrowM1 : public engine::Component {
public:
    static constexpr float kStepPerFrame = 1.f;
    /// Lifetime in seconds.
    float duration = 2;
    /// What the missile costs the player; the bat that fires it sets its bird's `PlayerDamage`.
    int damage = 20;

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider2D& other) override;
    /// Removes the missile; the player calls it when the missile hits.
    void destroyBullet();

    static void reflect(engine::Fields<BatArrowM1>& f);

private:
    double durationF = 0;
};

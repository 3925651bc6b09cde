// A flame effect that moves right at 8 units per second for 5 s.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FireParticleGun : public engine::Component {
public:
    void awake() override;
    void update() override;

private:
    float duration = 5;
    double durationF = 0;
    engine::Vec2 vec;
};

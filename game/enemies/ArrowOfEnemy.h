// The fire bird's missile: flies backwards along its right direction, 0.5 units a frame.
#pragma once

#include "engine/core/Component.h"

class ArrowOfEnemy : public engine::Component {
public:
    /// Distance per frame (frame-rate bound on purpose, like the other missiles).
    static constexpr float kStepPerFrame = 0.5f;

    void update() override;
    /// Removes the missile; called from the missile's animation.
    void destroyArrow();

    static void reflect(engine::Fields<ArrowOfEnemy>& f);
};

// Unlocks achievements whose stored counters reach their thresholds, every frame.
#pragma once

#include "engine/core/Component.h"

class Achievements : public engine::Component {
public:
    void update() override;
};

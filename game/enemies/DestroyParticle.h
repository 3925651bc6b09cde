// A short effect that removes itself 3 s after its first frame.
#pragma once

#include "engine/core/Component.h"

class DestroyParticle : public engine::Component {
public:
    /// Seconds of game time from the first frame to the removal.
    static constexpr double lifetime = 3;
    void update() override;

private:
    bool requested_ = false;
};

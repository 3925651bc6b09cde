// A particle burst that removes itself 10 s after its first frame.
#pragma once

#include "engine/core/Component.h"

class DestroyPS : public engine::Component {
public:
    /// Seconds of game time from the first frame to the removal.
    static constexpr double lifetime = 10;
    void update() override;

private:
    bool requested_ = false;
};

// A diagnostic component: logs every input event it sees, so that scenes can check input replay.
#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T>
class Fields;
}

/// Each frame, logs the frame's events in world units with a draw from the game's random source
/// ("probe down -3.5 2.25 r=417"), and counts them in the store under "probeEvents"; `clicked()`
/// (for a button's onClick) logs "probe click N" and counts under "probeClicks". Any difference
/// in replayed input, random draws or frame timing shows in the log and the store.
class InputProbe : public engine::Component {
public:
    void update() override;
    void clicked();
    static void reflect(engine::Fields<InputProbe>& f);
};

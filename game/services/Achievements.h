// Unlocks achievements whose stored counters reach their thresholds, checked every frame.
#pragma once

#include <array>
#include <memory>

#include "engine/core/Component.h"

/// Each achievement is reported once: when its condition holds, the player is signed in and the
/// account does not already have it. A report the account refuses is tried again `retrySeconds` of
/// unscaled time later, so nothing is logged or written frame after frame.
class Achievements : public engine::Component {
public:
    static constexpr int kCount = 15;
    float retrySeconds = 5;

    void update() override;
    static void reflect(engine::Fields<Achievements>& f);

private:
    struct Entry {
        bool done = false;      // unlocked, by this report or an earlier one
        bool waiting = false;   // a report is out and not yet answered
        double retryAt = 0;     // unscaled time of the next try after a refusal
    };
    using Entries = std::array<Entry, kCount>;
    /// Shared with the answers still on their way (an account may answer after the scene is gone).
    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

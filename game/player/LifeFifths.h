// The row of five life icons as the player's health in fifths.
#pragma once

#include "engine/core/Component.h"

/// Each frame, shows as many of the running row's life icons (TimerForPlayLevels) full as the
/// player's health has fifths begun, the first ones: 5 at full health, 1 below a fifth, 0 at 0.
class LifeFifths : public engine::Component {
public:
    void update() override;
    /// Full icons for `current` health of `maximum` (0 when the maximum is not set).
    static int fullIcons(int current, int maximum);
    static void reflect(engine::Fields<LifeFifths>& f);
};

// The airstrike plane: crosses the sky left to right and frees the airstrike when it leaves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

/// Starts at (-15.58, 2), flies right at 3 units per second; past x 17 it is removed and
/// `Freez::isOnlyAirStrike` is cleared.
class Airstrike : public engine::Component {
public:
    void awake() override;
    void update() override;

private:
    engine::Vec2 mov;
};

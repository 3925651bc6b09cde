// One growth step of a line from a point towards a target: the battery lines and the frog's tongue.
#pragma once

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"

/// Starts the line at `from`; while the grown share `counter` is short of the distance `dist` (set
/// here), adds 0.1 / `speed` to it and puts the end that share of the way to `to`, never past it.
inline void growLineStep(engine::LineRenderer& line, engine::Vec2 from, engine::Vec2 to, float speed, float& counter,
                         float& dist) {
    line.SetPosition(0, from);
    dist = engine::Vec2::distance(from, to);
    if (dist > counter) {
        counter += 0.1f / speed;
        line.SetPosition(1, from + (to - from).normalized() * (dist * std::min(counter, 1.f)));
    }
}

// Fits the 16:9 design space into an output of any size, with bars on the long sides.
#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The design space (1280 × 720) as it lands on the output, in output pixels.
struct Letterbox {
    float x = 0, y = 0, w = 1280, h = 720;

    /// The largest 16:9 rectangle centred in an output of outW × outH pixels (whole pixels).
    static Letterbox fit(int outW, int outH);
    /// Output pixels per design pixel.
    float scale() const;
    Vec2 toDesign(Vec2 output) const;
    Vec2 toOutput(Vec2 design) const;
};

}  // namespace engine

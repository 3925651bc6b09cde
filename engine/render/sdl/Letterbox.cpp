// Letterbox fitting and the conversions between output and design pixels.
#include "engine/render/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace engine {

// Scales the design space by the tighter axis, centres it, and converts points both ways using the
// resulting rectangle. Sizes are held to at least 1, so toDesign never divides by zero in a fitted
// box.
Letterbox Letterbox::fit(int outW, int outH) {
    outW = std::max(outW, 1);
    outH = std::max(outH, 1);
    // For 1920 × 1200 the ratios are 1.5 and 1.67; 1.5 gives 1920 × 1080 with y at 60.
    float s = std::min(static_cast<float>(outW) / kDesignWidth, static_cast<float>(outH) / kDesignHeight);
    float w = std::max(1.f, std::round(kDesignWidth * s));
    float h = std::max(1.f, std::round(kDesignHeight * s));
    return {std::floor((static_cast<float>(outW) - w) / 2), std::floor((static_cast<float>(outH) - h) / 2), w, h};
}

float Letterbox::scale() const { return w / kDesignWidth; }

Vec2 Letterbox::toDesign(Vec2 p) const { return {(p.x - x) * kDesignWidth / w, (p.y - y) * kDesignHeight / h}; }

Vec2 Letterbox::toOutput(Vec2 d) const { return {x + d.x * w / kDesignWidth, y + d.y * h / kDesignHeight}; }

}  // namespace engine

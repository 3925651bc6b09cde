// Reads the size an SVG file declares, without rasterising it.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// The width and height of the root <svg> element of `text` (plain numbers or "px"), or the
/// size of its viewBox when they are missing. False when neither gives a positive size.
bool svgDeclaredSize(std::string_view text, Vec2& size);

}  // namespace engine

// A label: text in DejaVu Sans, several lines with "\n", tabs to tab stops.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    std::string text;
    int fontSize = 32;
    Color color = Color::white();
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    /// A text on an object outside the interface (no UIRect on it or above it) is drawn in the
    /// world, centred on its object, among the sprites at this sorting order.
    int sortingOrder = 100;
    static void reflect(Fields<Text>& f);
};

}  // namespace engine

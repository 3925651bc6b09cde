// A label: text in DejaVu Sans, several lines with "\n", tabs to tab stops.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    std::string text;
    int fontSize = 32;
    Color color = Color::white();
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    /// Tab stops in design pixels from the left of each line, ascending; past the last (or
    /// without any) a tab goes to the next stop every eight spaces.
    std::vector<float> tabStops;
    /// A picture drawn behind the text, fitted around the drawn lines with a margin; not drawn
    /// while the text is empty. For counts and labels over busy backgrounds.
    Sprite backing;
    /// A text on an object outside the interface (no UIRect on it or above it) is drawn in the
    /// world, centred on its object, among the sprites at this sorting order.
    int sortingOrder = 100;
    static void reflect(Fields<Text>& f);
};

}  // namespace engine

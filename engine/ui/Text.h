// A label: text in DejaVu Sans, several lines with "\n", tabs kept.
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
    static void reflect(Fields<Text>& f);
};

}  // namespace engine

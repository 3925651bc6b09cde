// A floating-text variant that only finds its text child; it writes nothing.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class TextOnSpotScriptRandom : public engine::Component {
public:
    std::string DispalyText;
    int DisplayPoints = 0;
    /// The text child, taken at the first frame.
    engine::Text* TextPrefab = nullptr;
    float speed = 0;

    void start() override;
    static void reflect(engine::Fields<TextOnSpotScriptRandom>& f);
};

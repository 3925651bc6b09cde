// The floating text over a killed enemy: its points (or a given text), rising, then gone.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class TextOnSpotScript : public engine::Component {
public:
    /// Shown instead of the points when not empty (empty stands for no text); enemies clear it.
    std::string DispalyText;
    int DisplayPoints = 0;
    /// The text child, taken at the first frame.
    engine::Text* TextPrefab = nullptr;
    /// World units per second upwards; 0 or less keeps the text in place.
    float speed = 0;
    /// Lifetime in seconds.
    float DestroyAfter = 1;

    void start() override;
    void update() override;
    static void reflect(engine::Fields<TextOnSpotScript>& f);

private:
    float Timer = 0;
};

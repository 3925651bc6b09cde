// An interface picture: sprite, colour, and a horizontal fill for bars.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

/// `fillAmount` keeps whatever value it is given (bars may be set below 0 or above 1);
/// only drawing clamps it to 0..1. With `filled` false the whole picture shows.
class Image : public Component {
public:
    Sprite sprite;
    Color color = Color::white();
    bool filled = false;
    float fillAmount = 1;
    /// Takes the pointer: a press on it goes to the button it belongs to (its own object's or an
    /// ancestor's), and never to a button drawn below it.
    bool raycastTarget = true;
    static void reflect(Fields<Image>& f);
};

}  // namespace engine

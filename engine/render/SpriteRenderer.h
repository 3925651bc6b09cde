// Draws a sprite at its object's transform.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

/// `enabled` shows or hides the picture. `size` is in world units (0,0 = the picture's own size,
/// 100 SVG units per world unit). Higher `sortingOrder` draws on top.
class SpriteRenderer : public Component {
public:
    Sprite sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    Vec2 size{0, 0};

    static void reflect(Fields<SpriteRenderer>& f);
};

}  // namespace engine

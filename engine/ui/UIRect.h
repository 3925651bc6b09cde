// Placement of an interface element in the 1280 × 720 design space, anchored to its parent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A rectangle in design pixels (origin top-left, y down). `anchor` is a point of the parent's
/// rectangle (0..1 each way; the screen when there is no parent rect), `pivot` the point of this
/// rectangle placed there, `position` an offset in pixels.
class UIRect : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
    /// Draw order among interface elements (higher on top); children draw after parents and
    /// never below them (a child's order is at least its parent's).
    int order = 0;
    /// Hides the parts of descendants outside this rectangle, for drawing and for the pointer.
    bool clipChildren = false;

    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
        bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
        Vec2 center() const { return {x + w / 2, y + h / 2}; }
    };
    /// The rectangle on the design screen.
    Rect screenRect() const;
    /// This rectangle placed in a parent rectangle.
    Rect rectIn(const Rect& parent) const;
    static void reflect(Fields<UIRect>& f);
};

}  // namespace engine

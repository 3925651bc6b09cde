// The interface elements of a world in drawing order, with their screen rectangles, opacity and clipping.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"

namespace engine {

class World;
class Object;
class Button;

/// One interface element as it is drawn this frame: an active object with a UIRect, or an object
/// without one below such an object (it takes its parent's rectangle).
struct UiNode {
    Object* object = nullptr;
    UIRect* rect = nullptr;  // null: the parent's rectangle
    /// Where it is on the design screen (1280 × 720, y down).
    UIRect::Rect screen;
    /// Product of the canvas-group opacities of the object and its ancestors, each clamped to 0..1.
    float alpha = 1;
    /// False when a canvas group on the object or an ancestor is not interactable or fully transparent.
    bool interactable = true;
    /// The visible part, when an ancestor clips its children.
    bool clipped = false;
    UIRect::Rect clip;
    /// Whether a design point falls on the visible part of this element.
    bool hit(Vec2 p) const { return screen.contains(p) && (!clipped || clip.contains(p)); }
};

class UiTree {
public:
    /// Fills `out` with the active interface elements, bottom first: parents before their
    /// children, siblings in order, then sorted (stably) by `order`, where a child's order is
    /// never below its parent's. Objects outside any UIRect are world objects and not listed.
    static void collect(const World& world, std::vector<UiNode>& out);

    /// The button a press at `p` reaches: the topmost element under the point that takes the
    /// pointer (an enabled button, or an image that is a raycast target), then the first enabled
    /// button on it or its ancestors. Null when that button is not interactable or none is found,
    /// so a panel drawn over a button keeps the press from it.
    static Button* buttonAt(const std::vector<UiNode>& nodes, Vec2 p);
};

/// Intersection of two rectangles (empty rectangles have zero width or height).
UIRect::Rect intersect(const UIRect::Rect& a, const UIRect::Rect& b);

}  // namespace engine

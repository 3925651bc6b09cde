// Interface rectangles resolved against their parents.
#include "engine/ui/UIRect.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {

// Works out where an element lies on the design screen. screenRect climbs to the nearest ancestor
// with a UIRect, resolves that one first and places this rectangle in it through rectIn; with no
// such ancestor the whole design screen is the parent.
UIRect::Rect UIRect::screenRect() const {
    Rect parent{0, 0, kDesignWidth, kDesignHeight};
    for (Object* p = object().parent(); p; p = p->parent())
        if (auto* pr = p->get<UIRect>()) {
            parent = pr->screenRect();
            break;
        }
    return rectIn(parent);
}

UIRect::Rect UIRect::rectIn(const Rect& parent) const {
    // For a parent at x 100 and 400 wide, anchor 0.5 and position 10 give 310; with size 100 and
    // pivot 0.5 the left edge is 260.
    float ax = parent.x + anchor.x * parent.w + position.x;
    float ay = parent.y + anchor.y * parent.h + position.y;
    return {ax - pivot.x * size.x, ay - pivot.y * size.y, size.x, size.y};
}

void UIRect::reflect(Fields<UIRect>& f) {
    f.field("anchor", &UIRect::anchor).field("pivot", &UIRect::pivot).field("position", &UIRect::position).field("size", &UIRect::size).field("order", &UIRect::order)
        .field("clipChildren", &UIRect::clipChildren);
}

EDGEGUARD_COMPONENT(UIRect);

}  // namespace engine

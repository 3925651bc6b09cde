// Walks the object tree once per frame into the list of interface elements the renderer and the pointer use.
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {

// Builds the ordered list of interface elements and finds the button under a point in it. collect
// starts a Walker at each object without a parent; visit hands its Inherited state down by value,
// so opacity, clipping and order reach descendants but not siblings. buttonAt reads the finished
// list from the back, topmost first, and so relies on collect's sort. Rectangles that do not
// overlap intersect to zero width or height.
UIRect::Rect intersect(const UIRect::Rect& a, const UIRect::Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

namespace {

struct Inherited {
    UIRect::Rect parent{0, 0, kDesignWidth, kDesignHeight};
    float alpha = 1;
    bool interactable = true;
    bool clipped = false;
    UIRect::Rect clip;
    // The lowest int, so the first UIRect's own order wins the max in visit even when it is
    // negative.
    int order = std::numeric_limits<int>::min();
    bool underUi = false;
};

struct Walker {
    std::vector<UiNode>& out;
    std::vector<int>& orders;

    void visit(Object* o, Inherited in) {
        if (!o->activeSelf() || o->removing()) return;
        if (auto* g = o->get<CanvasGroup>()) {
            in.alpha *= std::clamp(g->alpha, 0.f, 1.f);
            // Only ever switched off on the way down: an interactable group inside a blocked one
            // stays blocked.
            if (!g->interactable || g->alpha <= 0) in.interactable = false;
        }
        auto* r = o->get<UIRect>();
        if (r || in.underUi) {
            UiNode n;
            n.object = o;
            n.rect = r;
            n.screen = r ? r->rectIn(in.parent) : in.parent;
            n.alpha = in.alpha;
            n.interactable = in.interactable;
            n.clipped = in.clipped;
            n.clip = in.clip;
            // Under a parent of order 5, a child of order 2 is raised to 5 and one of order 7
            // keeps 7.
            if (r) in.order = std::max(in.order, r->order);
            out.push_back(n);
            // Pushed together with the node, so the same index finds both when collect sorts.
            orders.push_back(in.order);
            in.parent = n.screen;
            in.underUi = true;
            // Applied after the node is stored, so an element clips its descendants but not
            // itself. Nested clips narrow each other.
            if (r && r->clipChildren) {
                in.clip = in.clipped ? intersect(in.clip, n.screen) : n.screen;
                in.clipped = true;
            }
        }
        for (Object* ch : o->children()) visit(ch, in);
    }
};

}  // namespace

void UiTree::collect(const World& world, std::vector<UiNode>& out) {
    out.clear();
    std::vector<int> orders;
    Walker w{out, orders};
    // Starting only at the roots keeps children from being listed twice, since visit reaches them
    // itself.
    for (Object* o : world.objects())
        if (!o->parent()) w.visit(o, {});
    // Stable sort by effective order, keeping tree order among equals.
    std::vector<std::size_t> idx(out.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // Sorts indices because the orders live outside the nodes: orders 0, 5, 0 give 0, 2, 1.
    std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return orders[a] < orders[b]; });
    std::vector<UiNode> sorted;
    sorted.reserve(out.size());
    for (std::size_t i : idx) sorted.push_back(out[i]);
    out.swap(sorted);
}

Button* UiTree::buttonAt(const std::vector<UiNode>& nodes, Vec2 p) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const UiNode& n = *it;
        if (!n.interactable || !n.hit(p)) continue;
        auto* own = n.object->get<Button>();
        auto* img = n.object->get<Image>();
        bool target = (own && own->enabled) || (img && img->enabled && img->raycastTarget);
        // Elements that do not take the pointer, such as a plain label, let the search go on below
        // them.
        if (!target) continue;
        for (Object* o = n.object; o; o = o->parent())
            if (auto* b = o->get<Button>(); b && b->enabled) return b->interactable ? b : nullptr;
        return nullptr;
    }
    return nullptr;
}

}  // namespace engine

// Pointer events to buttons: press, release, click.
#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
bool groupAllows(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (auto* g = p->get<CanvasGroup>())
            if (!g->interactable || g->alpha <= 0) return false;
    return true;
}
int depthOf(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}
}  // namespace

Button* EventSystem::buttonAt(World& world, Vec2 screen) {
    Button* best = nullptr;
    int bestOrder = 0, bestDepth = 0;
    for (Object* o : world.objects()) {
        if (o->removing() || !o->activeInHierarchy()) continue;
        auto* b = o->get<Button>();
        if (!b || !b->enabled || !b->interactable) continue;
        auto* r = o->get<UIRect>();
        if (!r || !r->screenRect().contains(screen) || !groupAllows(*o)) continue;
        int order = r->order, depth = depthOf(*o);
        // Later in creation order, higher order or deeper in the tree is on top.
        if (!best || order > bestOrder || (order == bestOrder && depth >= bestDepth)) {
            best = b;
            bestOrder = order;
            bestDepth = depth;
        }
    }
    return best;
}

void EventSystem::process(World& world) {
    for (const InputEvent& e : world.input().frameEvents()) {
        if (e.type == InputEvent::Down) {
            Button* b = buttonAt(world, e.screen);
            pressOnUi_ = b != nullptr;
            pressed_ = b ? b->object().ref() : ObjRef{};
            if (b) {
                b->pressed_ = true;
                b->onPress.invoke();
            }
        } else if (e.type == InputEvent::Up) {
            Object* o = world.resolve(pressed_);
            pressed_ = {};
            if (!o) continue;
            auto* b = o->get<Button>();
            if (!b) continue;
            b->pressed_ = false;
            b->onRelease.invoke();
            if (b->interactable && o->activeInHierarchy() && buttonAt(world, e.screen) == b) b->onClick.invoke();
        }
    }
}

}  // namespace engine

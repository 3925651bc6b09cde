// Pointer events to buttons: press, release, click.
#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PressGrace.h"
#include "engine/ui/UiTree.h"

namespace engine {

// Turns the frame's pointer events into button presses, releases and clicks. process takes them in
// order: a down stores the button it hit as a handle, and an up goes through release, which
// resolves that handle and decides on the click. Each hit test collects the interface again, so it
// sees what earlier callbacks changed.
Button* EventSystem::buttonAt(World& world, Vec2 screen) {
    std::vector<UiNode> nodes;
    UiTree::collect(world, nodes);
    return UiTree::buttonAt(nodes, screen);
}

void EventSystem::cancelPress(World& world) {
    if (pressed_) release(world, false, {});
}

void EventSystem::release(World& world, bool click, Vec2 screen) {
    Object* o = world.resolve(pressed_);
    // Cleared before the callbacks run, so an onRelease that calls cancelPress finds nothing held
    // and does not fire the release again.
    pressed_ = {};
    if (!o) return;
    auto* b = o->get<Button>();
    if (!b) return;
    b->pressed_ = false;
    b->onRelease.invoke();
    // Tested after onRelease, so a handler that hides the object also stops the click.
    if (click && b->interactable && o->activeInHierarchy() && buttonAt(world, screen) == b) {
        ++clicks_;
        b->onClick.invoke();
    }
}

void EventSystem::process(World& world) {
    for (const InputEvent& e : world.input().frameEvents()) {
        if (e.type == InputEvent::Down) {
            Button* b = buttonAt(world, e.screen);
            pressOnUi_ = b != nullptr;
            // A panel just shown swallows the press: it is on the interface, but presses nothing.
            if (b && PressGrace::holdingAt(b->object())) b = nullptr;
            pressed_ = b ? b->object().ref() : ObjRef{};
            if (b) {
                b->pressed_ = true;
                b->onPress.invoke();
            }
        } else if (e.type == InputEvent::Up) {
            release(world, true, e.screen);
        }
    }
}

}  // namespace engine

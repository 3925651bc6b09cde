// Routes the frame's pointer events to interface buttons.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class World;
class Button;

/// Each frame, before first frames and frame steps: a press on the topmost interactable
/// button under the pointer presses it (unless a PressGrace above it still holds); the release
/// fires its release event, and its click when still over it.
class EventSystem {
public:
    void process(World& world);
    /// The button a press at a design-pixel point reaches (see UiTree::buttonAt), or null.
    static Button* buttonAt(World& world, Vec2 screen);
    /// Lets go of the pressed button without a click (a scroll view that turned the press into
    /// a swipe). Its release event still fires.
    void cancelPress(World& world);
    /// Whether the last press landed on a button (the game may ignore such presses).
    bool pressOnUi() const { return pressOnUi_; }
    /// Clicks so far (a button's click calls ran): the interface's click sound counts them.
    long long clicks() const { return clicks_; }

private:
    void release(World& world, bool click, Vec2 screen);
    ObjRef pressed_;
    bool pressOnUi_ = false;
    long long clicks_ = 0;
};

}  // namespace engine

// Routes the frame's pointer events to interface buttons.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class World;
class Button;

/// Each frame, before first frames and frame steps: a press on the topmost interactable
/// button under the pointer presses it; the release fires its release event, and its click
/// when still over it.
class EventSystem {
public:
    void process(World& world);
    /// The topmost active, interactable button at a design-pixel point, or null.
    static Button* buttonAt(World& world, Vec2 screen);
    /// Whether the last press landed on a button (the game may ignore such presses).
    bool pressOnUi() const { return pressOnUi_; }

private:
    ObjRef pressed_;
    bool pressOnUi_ = false;
};

}  // namespace engine

// Keys for the level's buttons: 1 to 4 choose the guns, 5 to 9 arm the explosives shown.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

/// Key n (1..4) clicks `gunButtons[n-1]` when it is shown and interactable, as a click on it would.
/// Keys 5, 6, ... go to the explosive buttons that are shown, from left to right: the key presses
/// the button (as the start of a drag does, so the icon appears), and the next press of the pointer
/// drops it where it is let go, on the battlefield, without firing the gun; a press on a button
/// instead, or the same key again, cancels it as a drag let go over the row does.
class KeyShortcuts : public engine::Component {
public:
    std::vector<engine::Object*> gunButtons;
    std::vector<engine::Object*> explosiveButtons;

    void update() override;
    static void reflect(engine::Fields<KeyShortcuts>& f);

private:
    void release();
    engine::Object* armed_ = nullptr;
    bool pressed_ = false;
    std::vector<engine::Object*> shown_;  // kept between frames: no allocation per key press
};

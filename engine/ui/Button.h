// A pressable interface element: click on release over it, press and release events for drags.
#pragma once

#include "engine/content/Registry.h"
#include "engine/core/Component.h"

namespace engine {

/// Needs a UIRect on its object. A button that is not interactable ignores the pointer.
class Button : public Component {
public:
    bool interactable = true;
    /// Released over the button after being pressed on it.
    EventCalls onClick;
    /// Pressed on the button, and released anywhere after such a press.
    EventCalls onPress;
    EventCalls onRelease;
    /// Shown while the pointer holds it down.
    bool pressed() const { return pressed_; }

    static void reflect(Fields<Button>& f);

private:
    friend class EventSystem;
    bool pressed_ = false;
};

}  // namespace engine

// Escape (the back key) closes the panel it sits on, through the panel's own close button.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
}

/// While its object is shown, Escape presses `closeButton` (its click calls run, so closing does
/// what the button does: a panel that resumes the game resumes it), or hides the object when there
/// is no such button. With several shown, one Escape closes only the one drawn on top (a card over
/// its gallery). The key is then used up: the scene's own Escape (pause, quit dialog, back) does
/// not see it in that frame. Runs before every other Escape reader.
class EscapeCloses : public engine::Component {
public:
    engine::Object* closeButton = nullptr;
    void update() override;
    /// Closes this panel as Escape does.
    void close();
    static void reflect(engine::Fields<EscapeCloses>& f);
};

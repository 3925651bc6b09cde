// The level's pause toggle: the pause button and the Escape (back) key.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
}

/// Escape or the pause button toggles the time scale between 0 (with the pause panel) and 1, while
/// the level is being played; once it is won or lost the toggle does nothing.
class PauseBtn : public engine::Component {
public:
    /// The pause panel.
    engine::Object* canvas = nullptr;
    void update() override;
    void paus();
    static void reflect(engine::Fields<PauseBtn>& f);
};

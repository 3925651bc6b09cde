// The level's pause toggle: the pause button and the Escape (back) key.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class PauseBtn : public engine::Component {
public:
    /// The pause panel.
    engine::Object* canvas = nullptr;
    void update() override;
    void paus();
    static void reflect(engine::Fields<PauseBtn>& f);
};

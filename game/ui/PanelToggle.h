// Shows and hides one panel from buttons (the level page's gallery, help overlays).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class PanelToggle : public engine::Component {
public:
    engine::Object* panel = nullptr;
    void Show();
    void Hide();
    static void reflect(engine::Fields<PanelToggle>& f);
};

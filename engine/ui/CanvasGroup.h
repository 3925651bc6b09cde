// Opacity of an interface subtree.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    static void reflect(Fields<CanvasGroup>& f);
};

}  // namespace engine

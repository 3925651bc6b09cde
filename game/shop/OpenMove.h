// An opened gift on screen: removed 3.5 s after its first frame.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Object;
}

class OpenMove : public engine::Component {
public:
    /// An object whose transform marks where the gift heads; not read by the logic.
    engine::Object* target = nullptr;
    /// Set each time `myTimer` reaches 3 s.
    bool isDest = false;
    /// Seconds since the last 3 s mark.
    float myTimer = 0;

    void update() override;
    static void reflect(engine::Fields<OpenMove>& f);

private:
    bool removalAsked_ = false;
};

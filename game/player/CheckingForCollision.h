// A blast: damages (dynamite) or sets burning (molotov) what touches it, by the kind at contact.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

/// On the blast templates. Reads `Freez::kind` at every contact: 0 deals `DAMAGE_DYNAMIE`,
/// 1 starts burning, any other kind does nothing.
class CheckingForCollision : public engine::Component {
public:
    static constexpr int DAMAGE_DYNAMIE = 25;
    void onTriggerEnter(engine::Collider2D& c) override;
};

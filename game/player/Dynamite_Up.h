// Writes a log line when a ground enemy touches its explosive object.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

class Dynamite_Up : public engine::Component {
public:
    void onTriggerEnter(engine::Collider2D& c) override;
};

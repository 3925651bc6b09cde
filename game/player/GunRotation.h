// Turns its object towards the pointer on every press.
#pragma once

#include "engine/core/Component.h"

/// Turns on every press, on buttons and while the game is stopped too.
class GunRotation : public engine::Component {
public:
    void update() override;
};

// Random traveller: a bird that flies to random waypoints.
#pragma once

#include "engine/core/Component.h"

class travel2 : public engine::Component {
public:
    /// Birds are frozen: random travellers stand still and bats hold fire.
    static inline bool isBirdFridge = false;
};

// The current gun and the gun buttons.
#pragma once

#include "engine/core/Component.h"

class gunChoose : public engine::Component {
public:
    /// 0 shotgun, 1 M16, 2 flame thrower, 3 crossbow.
    static inline int gunIndex = 0;
    static inline bool isShotgun = false;
};

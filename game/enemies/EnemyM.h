// The ground enemy.
#pragma once

#include "engine/core/Component.h"

class EnemyM : public engine::Component {
public:
    /// A freeze holds the ground enemies; no ground enemy damages the player while it is set.
    static inline bool isFreezeOn = false;
};

// Stand-in until the birds branch lands: the bat-missile damage the player reads.
#pragma once

#include "engine/core/Component.h"

class EnemyBird : public engine::Component {
public:
    /// Damage of this bird's bat missiles on the player.
    int PlayerDamage = 0;
};

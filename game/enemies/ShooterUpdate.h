// The fire bird's gun: shoots when its EnemyFire's attack animation calls for it.
#pragma once

#include "game/enemies/ShooterBase.h"

class ShooterUpdate : public ShooterBase {
public:
    static void reflect(engine::Fields<ShooterUpdate>& f);
};

// The bat's gun: shoots when its BatFire timer runs out.
#pragma once

#include "game/enemies/ShooterBase.h"

/// The missile costs the player the `PlayerDamage` of the bird that fired it (on this object or
/// an ancestor); the missile's own value when no bird carries the gun.
class BatUpdate : public ShooterBase {
public:
    void Shoot();
    static void reflect(engine::Fields<BatUpdate>& f);
};

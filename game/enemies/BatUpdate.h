// The bat's gun: shoots when its BatFire timer runs out.
#pragma once

#include "game/enemies/ShooterBase.h"

class BatUpdate : public ShooterBase {
public:
    static void reflect(engine::Fields<BatUpdate>& f);
};

// The airstrike plane's gun: starts firing every 0.5 s once an airstrike has been dropped.
#pragma once

#include "engine/core/Routine.h"
#include "game/enemies/ShooterBase.h"

class AirFireUpdate : public ShooterBase {
public:
    void update() override;
    /// Shoots every 0.5 s; ends with the plane.
    engine::Routine call();
    static void reflect(engine::Fields<AirFireUpdate>& f);
};

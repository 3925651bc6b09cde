// Random traveller: a bird that flies to random waypoints.
#pragma once

#include "game/enemies/WaypointTraveller.h"
#include "game/state/BattleFlags.h"

class travel2 : public WaypointTraveller {
public:
    /// Birds are frozen: random travellers stand still and bats hold fire (shared).
    static inline bool& isBirdFridge = battle::travel2.isBirdFridge;

    void start() override;

    static void reflect(engine::Fields<travel2>& f) { reflectTraveller(f); }

private:
    bool frozen() const override { return isBirdFridge; }
    int nextWaypoint() const override;
};

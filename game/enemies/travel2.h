// Random traveller: a bird that flies to random waypoints.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/state/BattleFlags.h"

namespace engine {
class Object;
}

class travel2 : public engine::Component {
public:
    /// Birds are frozen: random travellers stand still and bats hold fire (shared).
    static inline bool& isBirdFridge = battle::travel2.isBirdFridge;

    /// Waypoints; the scene's FlightPaths random waypoints when empty at the first frame.
    std::vector<engine::Object*> spawnPoints;
    /// World units per second.
    float moveSpeed = 2;
    /// Possible start points; the scene's FlightPaths random start points when empty.
    std::vector<engine::Object*> startingSpawn;

    void start() override;
    void update() override;

    int currentWaypoint() const { return currentPosition; }

    static void reflect(engine::Fields<travel2>& f);

private:
    int currentPosition = 0;
};

// Lane traveller: a bird that flies its waypoints.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/state/BattleFlags.h"

namespace engine {
class Object;
}

/// Starts at a random start point; a bird started in lane 0, 1 or 2 then patrols that lane's two
/// waypoints (2k and 2k + 1), any other walks the waypoints upwards and jumps at random past the end.
class TravelForFireToPlayer : public engine::Component {
public:
    /// Birds are frozen: lane travellers stand still and fire birds skip their attacks (shared).
    static inline bool& isTravel = battle::TravelForFireToPlayer.isTravel;

    /// Waypoints; the scene's FlightPaths lane waypoints when empty at the first frame.
    std::vector<engine::Object*> spawnPoints;
    /// World units per second.
    float moveSpeed = 2;
    /// Possible start points; the scene's FlightPaths lane start points when empty.
    std::vector<engine::Object*> startingSpawn;

    void start() override;
    void update() override;

    int currentWaypoint() const { return currentPosition; }
    int lane() const { return random; }

    static void reflect(engine::Fields<TravelForFireToPlayer>& f);

private:
    int nextWaypoint() const;
    int currentPosition = 0;
    int random = 0;
};

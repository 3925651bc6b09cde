// Lane traveller: a bird that flies its waypoints.
#pragma once

#include "game/enemies/WaypointTraveller.h"
#include "game/state/BattleFlags.h"

/// Starts at a random start point; a bird started in lane 0, 1 or 2 then patrols that lane's two
/// waypoints (2k and 2k + 1), any other walks the waypoints upwards and jumps at random past the end.
class TravelForFireToPlayer : public WaypointTraveller {
public:
    /// Birds are frozen: lane travellers stand still and fire birds skip their attacks (shared).
    static inline bool& isTravel = battle::TravelForFireToPlayer.isTravel;

    void start() override;

    int lane() const { return random; }

    static void reflect(engine::Fields<TravelForFireToPlayer>& f) { reflectTraveller(f); }

private:
    bool frozen() const override { return isTravel; }
    int nextWaypoint() const override;
    int random = 0;
};

// The level's flight paths.
#include "game/enemies/FlightPaths.h"

#include "engine/content/Registry.h"

// Exposes the four lists to content under their member names; travellers copy from them when their
// own lists are empty.
void FlightPaths::reflect(engine::Fields<FlightPaths>& f) {
    f.field("laneSpawnPoints", &FlightPaths::laneSpawnPoints)
        .field("laneStartingSpawn", &FlightPaths::laneStartingSpawn)
        .field("randomSpawnPoints", &FlightPaths::randomSpawnPoints)
        .field("randomStartingSpawn", &FlightPaths::randomStartingSpawn);
}

EDGEGUARD_COMPONENT(FlightPaths);

// Random traveller.
#include "game/enemies/travel2.h"

#include "engine/core/Random.h"
#include "game/enemies/FlightPaths.h"

// Takes the random paths, moves to a random start and draws the first waypoint; the draw comes
// after `takePaths` because it needs the filled list's size.
void travel2::start() {
    takePaths(&FlightPaths::randomSpawnPoints, &FlightPaths::randomStartingSpawn, "travel2");
    placeAtRandomStart();
    currentPosition = engine::Random::range(0, static_cast<int>(spawnPoints.size()));
}

// The draw may return the waypoint just reached; the bird then stays there until a later frame
// draws another.
int travel2::nextWaypoint() const { return engine::Random::range(0, static_cast<int>(spawnPoints.size())); }

EDGEGUARD_COMPONENT(travel2);

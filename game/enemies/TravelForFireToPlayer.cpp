// Lane traveller.
#include "game/enemies/TravelForFireToPlayer.h"

#include "game/enemies/FlightPaths.h"

void TravelForFireToPlayer::start() {
    takePaths(&FlightPaths::laneSpawnPoints, &FlightPaths::laneStartingSpawn, "TravelForFireToPlayer");
    const int start = placeAtRandomStart();
    if (start < 0) return;
    random = start;
    if (random <= 2) currentPosition = 2 * random;
}

int TravelForFireToPlayer::nextWaypoint() const {
    // Lane k patrols waypoints 2k and 2k + 1; everything else walks on.
    if (random >= 0 && random <= 2 && currentPosition / 2 == random) return currentPosition ^ 1;
    return currentPosition + 1;
}

EDGEGUARD_COMPONENT(TravelForFireToPlayer);

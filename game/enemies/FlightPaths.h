// The level's flight paths: waypoints and start points that spawned travellers take at their first frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

/// Templates cannot point at scene objects, so the level base holds the waypoints here; a
/// traveller whose own arrays are empty takes its kind's arrays from the scene's FlightPaths.
class FlightPaths : public engine::Component {
public:
    /// Lane travellers: waypoints 2k and 2k + 1 are lane k's patrol; start point k begins lane k.
    std::vector<engine::Object*> laneSpawnPoints;
    std::vector<engine::Object*> laneStartingSpawn;
    /// Random travellers.
    std::vector<engine::Object*> randomSpawnPoints;
    std::vector<engine::Object*> randomStartingSpawn;

    static void reflect(engine::Fields<FlightPaths>& f);
};

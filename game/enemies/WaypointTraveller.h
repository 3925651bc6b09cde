// What the two waypoint travellers share: their lists, the flight from waypoint to waypoint, the start.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Registry.h"
#include "engine/core/Component.h"

class FlightPaths;
namespace engine {
class Object;
}

/// A bird that flies from waypoint to waypoint at `moveSpeed`. The concrete traveller says when it
/// stands still (its shared freeze flag) and which waypoint follows the one reached; an index past
/// the list is replaced by a random one.
class WaypointTraveller : public engine::Component {
public:
    /// Waypoints; the scene's FlightPaths list of the traveller's kind when empty at the first frame.
    std::vector<engine::Object*> spawnPoints;
    /// World units per second.
    float moveSpeed = 2;
    /// Possible start points; the scene's FlightPaths list of the traveller's kind when empty.
    std::vector<engine::Object*> startingSpawn;

    void update() override;

    int currentWaypoint() const { return currentPosition; }

    template <class R>
    static void reflectTraveller(engine::Fields<R>& f) {
        f.field("spawnPoints", &R::spawnPoints).field("moveSpeed", &R::moveSpeed).field("startingSpawn", &R::startingSpawn);
    }

protected:
    using PathList = std::vector<engine::Object*> FlightPaths::*;
    /// Fills the empty lists from the scene's FlightPaths (when it has one); logs an error naming
    /// `kind` when there are no waypoints.
    void takePaths(PathList points, PathList starts, const std::string& kind);
    /// Moves to a random start point and returns its index; -1 (no draw) when there are none.
    int placeAtRandomStart();
    /// The shared flag that stops this kind of traveller.
    virtual bool frozen() const = 0;
    /// The waypoint after the one just reached.
    virtual int nextWaypoint() const = 0;

    int currentPosition = 0;
};

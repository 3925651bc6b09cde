// Flight from waypoint to waypoint.
#include "game/enemies/WaypointTraveller.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/enemies/FlightPaths.h"

namespace {
// "Stands on the waypoint": equal up to float noise from the physics round trip.
bool standsOn(engine::Vec2 position, const engine::Object* point) {
    // A null point never counts as reached, so the index does not move on from it.
    return point && engine::Vec2::distance(position, point->transform.position()) < 1e-4f;
}

bool valid(const std::vector<engine::Object*>& points, int index) { return index >= 0 && index < static_cast<int>(points.size()); }
}  // namespace

// Each list is filled on its own, so a traveller may bring its own waypoints and still take its
// start points from the scene.
void WaypointTraveller::takePaths(PathList points, PathList starts, const std::string& kind) {
    if (const FlightPaths* paths = world().find<FlightPaths>()) {
        if (spawnPoints.empty()) spawnPoints = paths->*points;
        if (startingSpawn.empty()) startingSpawn = paths->*starts;
    }
    if (spawnPoints.empty()) engine::Log::error(object().name + ": " + kind + " has no waypoints; it stays where it is");
}

int WaypointTraveller::placeAtRandomStart() {
    // Tested before the draw, because an empty list has no index to return.
    if (startingSpawn.empty()) return -1;
    const int start = engine::Random::range(0, static_cast<int>(startingSpawn.size()));
    // A null entry leaves the traveller in place, but its index is still returned.
    if (engine::Object* p = startingSpawn[start]) transform().setPosition(p->transform.position());
    return start;
}

void WaypointTraveller::update() {
    if (frozen() || spawnPoints.empty()) return;
    const engine::Vec2 pos = transform().position();
    // The index advances before the move, so the frame that finds the bird on its waypoint already
    // flies towards the next.
    if (valid(spawnPoints, currentPosition) && standsOn(pos, spawnPoints[currentPosition])) currentPosition = nextWaypoint();
    // With 6 waypoints, walking on from index 5 gives 6, which is replaced by a draw from 0 to 5.
    if (!valid(spawnPoints, currentPosition)) currentPosition = engine::Random::range(0, static_cast<int>(spawnPoints.size()));
    engine::Object* target = spawnPoints[currentPosition];
    if (!target) return;
    // The step stops at the target instead of passing it, which lets `standsOn` succeed on the
    // next frame.
    transform().setPosition(engine::Vec2::moveTowards(pos, target->transform.position(), moveSpeed * engine::Time::deltaTime));
}

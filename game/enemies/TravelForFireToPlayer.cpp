// Lane traveller.
#include "game/enemies/TravelForFireToPlayer.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/enemies/FlightPaths.h"
#include "game/enemies/Waypoints.h"

void TravelForFireToPlayer::start() {
    if (auto* paths = world().find<FlightPaths>()) {
        if (spawnPoints.empty()) spawnPoints = paths->laneSpawnPoints;
        if (startingSpawn.empty()) startingSpawn = paths->laneStartingSpawn;
    }
    if (spawnPoints.empty()) engine::Log::error(object().name + ": TravelForFireToPlayer has no waypoints; it stays where it is");
    if (startingSpawn.empty()) return;
    random = engine::Random::range(0, static_cast<int>(startingSpawn.size()));
    if (engine::Object* p = startingSpawn[random]) transform().setPosition(p->transform.position());
    if (random >= 0 && random <= 2) currentPosition = 2 * random;
}

int TravelForFireToPlayer::nextWaypoint() const {
    // Lane k patrols waypoints 2k and 2k + 1; everything else walks on.
    if (random >= 0 && random <= 2 && currentPosition / 2 == random) return currentPosition ^ 1;
    return currentPosition + 1;
}

void TravelForFireToPlayer::update() {
    if (isTravel || spawnPoints.empty()) return;
    engine::Vec2 pos = transform().position();
    if (waypoints::valid(spawnPoints, currentPosition) && waypoints::standsOn(pos, spawnPoints[currentPosition]))
        currentPosition = nextWaypoint();
    if (!waypoints::valid(spawnPoints, currentPosition))
        currentPosition = engine::Random::range(0, static_cast<int>(spawnPoints.size()));
    engine::Object* target = spawnPoints[currentPosition];
    if (!target) return;
    transform().setPosition(engine::Vec2::moveTowards(pos, target->transform.position(), moveSpeed * engine::Time::deltaTime));
}

void TravelForFireToPlayer::reflect(engine::Fields<TravelForFireToPlayer>& f) {
    f.field("spawnPoints", &TravelForFireToPlayer::spawnPoints)
        .field("moveSpeed", &TravelForFireToPlayer::moveSpeed)
        .field("startingSpawn", &TravelForFireToPlayer::startingSpawn);
}

EDGEGUARD_COMPONENT(TravelForFireToPlayer);

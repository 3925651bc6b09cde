// Random traveller.
#include "game/enemies/travel2.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/enemies/FlightPaths.h"
#include "game/enemies/Waypoints.h"

void travel2::start() {
    if (auto* paths = world().find<FlightPaths>()) {
        if (spawnPoints.empty()) spawnPoints = paths->randomSpawnPoints;
        if (startingSpawn.empty()) startingSpawn = paths->randomStartingSpawn;
    }
    if (spawnPoints.empty()) engine::Log::error(object().name + ": travel2 has no waypoints; it stays where it is");
    if (!startingSpawn.empty()) {
        int start = engine::Random::range(0, static_cast<int>(startingSpawn.size()));
        if (engine::Object* p = startingSpawn[start]) transform().setPosition(p->transform.position());
    }
    currentPosition = engine::Random::range(0, static_cast<int>(spawnPoints.size()));
}

void travel2::update() {
    if (isBirdFridge || spawnPoints.empty()) return;
    const int n = static_cast<int>(spawnPoints.size());
    engine::Vec2 pos = transform().position();
    if (waypoints::valid(spawnPoints, currentPosition) && waypoints::standsOn(pos, spawnPoints[currentPosition]))
        currentPosition = engine::Random::range(0, n);
    if (!waypoints::valid(spawnPoints, currentPosition)) currentPosition = engine::Random::range(0, n);
    engine::Object* target = spawnPoints[currentPosition];
    if (!target) return;
    transform().setPosition(engine::Vec2::moveTowards(pos, target->transform.position(), moveSpeed * engine::Time::deltaTime));
}

void travel2::reflect(engine::Fields<travel2>& f) {
    f.field("spawnPoints", &travel2::spawnPoints).field("moveSpeed", &travel2::moveSpeed).field("startingSpawn", &travel2::startingSpawn);
}

EDGEGUARD_COMPONENT(travel2);

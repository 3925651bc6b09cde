// The level's fields of the state dump: level controller, wave spawner, score keeper and player.
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/level/GameMaster.h"
#include "game/level/WaveSpawner.h"
#include "game/level/timer.h"
#include "game/player/Player.h"
#include "game/state/StateSummary.h"

namespace {

const char* stateName(WaveSpawner::SpawnState s) {
    switch (s) {
        case WaveSpawner::SpawnState::SPAWNING: return "SPAWNING";
        case WaveSpawner::SpawnState::WAITING: return "WAITING";
        case WaveSpawner::SpawnState::COUNTING: return "COUNTING";
    }
    return "?";
}

// Each writes its fields only while its component is in the scene; the rest stay null.
bool registerProviders() {
    StateSummary::addStateProvider("timer", [](nlohmann::json& s) {
        if (!timer::Instance) return;
        s["levelNo"] = timer::Instance->levelNo;
        s["totalEnemyinLevel"] = timer::totalEnemyinLevel;
        s["enemy"] = timer::enemy;
    });
    StateSummary::addStateProvider("WaveSpawner", [](nlohmann::json& s) {
        engine::World* w = engine::World::current();
        WaveSpawner* ws = w ? w->find<WaveSpawner>() : nullptr;
        if (!ws) return;
        s["spawner"] = {{"state", stateName(ws->state)},
                        {"nextWave", ws->nextWave},
                        {"totalEnemy", ws->totalEnemy},
                        {"waveCountdown", ws->waveCountdown}};
    });
    StateSummary::addStateProvider("GameMaster", [](nlohmann::json& s) {
        if (GameMaster::gm) s["points"] = GameMaster::points;
    });
    StateSummary::addStateProvider("Player", [](nlohmann::json& s) {
        if (!Player::Instance) return;
        s["player"] = {{"health", Player::Instance->playerStats.curHealth()}, {"maxHealth", Player::Instance->playerStats.Health}};
    });
    return true;
}

[[maybe_unused]] const bool registered = registerProviders();

}  // namespace

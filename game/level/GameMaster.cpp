// Score keeper: points of the level, the label, and paying them into the stored coins.
#include "game/level/GameMaster.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/state/PrefsClass.h"
#include "game/state/StateSummary.h"

// Keeps the level's points in static members, so they can be read and paid out without holding an
// instance. Waking publishes this keeper through `gm` and zeroes the points; from then on SetScore
// raises them and redraws the label, and setCoins adds the current total to the stored coins.
// Without a label the points still count, only the display is skipped.
void GameMaster::awake() {
    gm = this;
    if (!_GameScore) engine::Log::error("STATUS INDICATOR: No gamescore text object referenced!");
    points = 0;
}

void GameMaster::onDestroy() {
    // A newer keeper may already have taken `gm` in its awake; clearing it unconditionally would
    // wipe that one's pointer.
    if (gm == this) gm = nullptr;
}

void GameMaster::SetScore(int p) {
    // `p` is a difference, not a new total: 30 points and SetScore(10) give 40.
    points += p;
    if (_GameScore) _GameScore->text = std::to_string(points);
    engine::Log::info("SetScore '''''''''''''''''''''''' " + std::to_string(points));
}

void GameMaster::setCoins() {
    engine::Log::info("Call~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~" + std::to_string(points));
    engine::ProgressStore& store = engine::World::get().store();
    engine::addInt(store, PrefsClass::TotalCoins, points);
}

void GameMaster::resetScore() { points = 0; }

void GameMaster::KillEnemy(engine::Object* t) {
    if (t) engine::World::get().destroy(t);
}

void GameMaster::KillPlayer(engine::Component* player) {
    // The component only leads to its owner: the whole object goes, not just this component.
    if (player) engine::World::get().destroy(&player->object());
}

void GameMaster::reflect(engine::Fields<GameMaster>& f) {
    f.field("coin", &GameMaster::coin)
        .field("_GameScore", &GameMaster::_GameScore)
        .field("playerPrefab", &GameMaster::playerPrefab)
        .field("enemyPrefab", &GameMaster::enemyPrefab)
        .field("spawnDelay", &GameMaster::spawnDelay)
        .method("SetScore", &GameMaster::SetScore)
        .method("resetScore", &GameMaster::resetScore);
}

EDGEGUARD_COMPONENT(GameMaster);

namespace {
// The state dump's "points", written only while a level's score keeper is in the scene.
[[maybe_unused]] const bool stateRegistered = StateSummary::addStateProvider("GameMaster", [](nlohmann::json& s) {
    // `points` is static and outlives the keeper, so `gm` decides whether a level is being scored.
    if (GameMaster::gm) s["points"] = GameMaster::points;
});
}  // namespace

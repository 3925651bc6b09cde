// Level controller start-up: level number, label and enemy total; score keys and level loads.
#include "game/level/timer.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Registry.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/level/WaveCatalogue.h"
#include "game/state/BattleState.h"
#include "game/state/PrefsClass.h"
#include "game/state/StateSummary.h"

// Finds which level is loaded by testing scene names, then prepares what the other components
// read: the instance, the level number, the label and an enemy total drawn from the catalogue's
// range. The total and the remaining count are static, so WaveSpawner compares and decrements them
// without holding a timer. The score and scene methods build their names from the same level
// number.
void timer::awake() {
    Instance = this;
    // "Level1".."Level60", then "Level0": the first name that is the loaded scene's.
    int found = -1;
    for (int n = 1; n <= 60 && found < 0; ++n)
        if (world().isSceneLoaded(PrefsClass::key(PrefsClass::Level, n))) found = n;
    if (found < 0 && world().isSceneLoaded(PrefsClass::key(PrefsClass::Level, 0))) found = 0;
    // Outside a level scene the battle state and the static totals are left as they were, and
    // levelNo stays -1.
    if (found < 0) return;
    BattleState::startLevel();
    levelNo = found;
    if (levelNo >= 1 && t) t->text = "Level No." + std::to_string(levelNo);
    const LevelWaves* level = WaveCatalogue::instance().level(levelNo);
    int drawn = level ? engine::Random::range(level->totalA, level->totalB) : 0;
    totalEnemyinLevel = static_cast<float>(drawn);
    enemy = totalEnemyinLevel;
}

// The comparison matters when another timer has already registered itself: destroying the older
// one must not clear the newer one's pointer.
void timer::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// With levelNo 7 the keys are "Level6_score" and "Level6_scoreBest". The plain score is
// overwritten each time, while the best is written only when beaten.
void timer::TotalScore(int score) {
    auto& store = world().store();
    std::string base = PrefsClass::key(PrefsClass::Level, levelNo - 1);
    store.SetInt(base + "_score", score);
    if (store.GetInt(base + "_scoreBest") < score) store.SetInt(base + "_scoreBest", score);
}

void timer::saveLevel() {}

void timer::NextLevel() { world().loadScene(PrefsClass::key(PrefsClass::Level, levelNo)); }

void timer::retryLevel() { world().loadScene(PrefsClass::key(PrefsClass::Level, levelNo - 1)); }

void timer::reflect(engine::Fields<timer>& f) {
    f.field("t", &timer::t)
        .field("bgImage", &timer::bgImage)
        .field("img", &timer::img)
        .method("TotalScore", &timer::TotalScore)
        .method("saveLevel", &timer::saveLevel)
        .method("NextLevel", &timer::NextLevel)
        .method("retryLevel", &timer::retryLevel);
}

EDGEGUARD_COMPONENT(timer);

namespace {
const bool stateRegistered = StateSummary::addStateProvider("timer", [](nlohmann::json& s) {
    if (!timer::Instance) return;
    s["levelNo"] = timer::Instance->levelNo;
    s["totalEnemyinLevel"] = timer::totalEnemyinLevel;
    s["enemy"] = timer::enemy;
});
}  // namespace

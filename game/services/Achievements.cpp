// The achievement condition table, evaluated in order every frame.
#include "game/services/Achievements.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/level/timer.h"
#include "game/services/FenwoldResource.h"
#include "game/services/PlayGameScript.h"
#include "game/state/PrefsClass.h"

using engine::Log;
using F = FenwoldResource;

void Achievements::update() {
    engine::ProgressStore& s = world().store();
    // Outside a level there is no level controller: the per-level counters use level 0.
    int level = timer::Instance ? timer::Instance->levelNo : 0;
    auto unlock = [](const std::string& id, const char* line) {
        if (line) Log::info(line);
        PlayGameScript::UnlockAchievement(id);
    };
    int released = s.GetInt(PrefsClass::Level);
    if (s.GetInt(PrefsClass::FeedFrog) >= 100) unlock(F::achievement_feed_cousin(), "Feed Frog");
    if (released > 14) unlock(F::achievement_bird_control(), nullptr);
    if (s.GetInt(PrefsClass::TotalCoins) > 99999) unlock(F::achievement_call_me_reach(), nullptr);
    if (s.GetInt(PrefsClass::killEnemy) >= 100) unlock(F::achievement_hunter(), "Hunter");
    if (s.GetInt(PrefsClass::killBird) >= 100) unlock(F::achievement_bird_infestation(), "100 Birds Kill");
    if (s.GetInt(PrefsClass::QuickMission) >= 20) unlock(F::achievement_quick_mission_rookie(), "Win 20 Quick Mission");
    if (released > 44) {
        Log::info(std::to_string(released));
        PlayGameScript::UnlockAchievement(F::achievement_bird_control_champ());
    }
    if (s.GetInt(PrefsClass::killEnemy) >= 500) unlock(F::achievement_exterminator(), "Exterminator");
    if (s.GetInt(PrefsClass::key(PrefsClass::SingleLevel, level)) > 9) unlock(F::achievement_grinder(), "10 times Level Complete");
    if (s.GetInt(PrefsClass::killEnemy) >= 1000) unlock(F::achievement_assassin(), "Hunter");
    if (s.GetInt(PrefsClass::TotalCoins) >= 1000) unlock(F::achievement_pocket_money(), nullptr);
    int failed = s.GetInt(PrefsClass::key(PrefsClass::SingleLevelFailed, level));
    if (failed > 4) unlock(F::achievement_never_giving_up(), "Loose Level 5 times");
    if (failed > 9) unlock(F::achievement_the_art_of_persistence(), "Loose Level 10 times");
    if (s.GetInt(PrefsClass::QuickMission) >= 150) unlock(F::achievement_quick_mission_specialist(), "Win 150 Quick Mission");
    if (s.GetInt(PrefsClass::killBird) >= 200) unlock(F::achievement_firefly_fail(), "200 Birds Kill");
}

EDGEGUARD_COMPONENT(Achievements);

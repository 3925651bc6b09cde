// Release of the next level and the completion counters.
#include "game/level/ButtonSetting.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/level/timer.h"
#include "game/state/PrefsClass.h"

using engine::Log;

// Waking outside the level page counts as completing the current level: the next one is released
// and the completion counters go up. The stored level is read first, because the release compares
// against the value in memory.
void ButtonSetting::awake() {
    Log::info("Awake Button Setting");
    engine::ProgressStore& s = world().store();
    if (s.HasKey(PrefsClass::Level)) releasedLevelStatic = s.GetInt(PrefsClass::Level);
    if (!world().isSceneLoaded("LevelPage")) ButtonNextLevel();
}

void ButtonSetting::ButtonNextLevel() {
    Log::info("ButtonNextLevel");
    engine::ProgressStore& s = world().store();
    // With no timer the level counts as 0, so `n` is 1 and the per-level counter below is skipped.
    int levelNo = timer::Instance ? timer::Instance->levelNo : 0;
    int n = levelNo + 1;
    // Keeps a replay from lowering the released level: finishing level 5 gives 6, which is stored
    // when 6 or less is released but ignored when 9 is.
    if (n >= releasedLevelStatic) {
        releasedLevelStatic = n;
        s.SetInt(PrefsClass::Level, n);
        engine::Time::timeScale = 1;
    }
    if (world().isSceneLoaded("Level0")) {
        Log::info("Level 0");
        engine::addInt(s, PrefsClass::QuickMission, 1);
    }
    if (levelNo != 0) {
        std::string key = PrefsClass::key(PrefsClass::SingleLevel, levelNo);
        Log::info("Single Level " + std::to_string(engine::addInt(s, key, 1)));
    }
}

void ButtonSetting::reflect(engine::Fields<ButtonSetting>& f) { f.method("ButtonNextLevel", &ButtonSetting::ButtonNextLevel); }

EDGEGUARD_COMPONENT(ButtonSetting);

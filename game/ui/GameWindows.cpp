// Moves from a level to the level page, the same or next level, the shop or the menu.
#include "game/ui/GameWindows.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/level/timer.h"
#include "game/player/WeaponsUpdate.h"
#include "game/services/BrellickSdk.h"
#include "game/services/PlayGameScript.h"
#include "game/state/PrefsClass.h"

using engine::Time;
using engine::World;

int GameWindows::currentLevel() { return timer::Instance ? timer::Instance->levelNo : 0; }

void GameWindows::interstitial() {
    if (BrellickSdk::instance && BrellickSdk::instance->IsReady()) BrellickSdk::instance->ShowInterstitial();
}

void GameWindows::Levelpage() {
    World::get().loadScene("LevelPage");
    Time::timeScale = 1;
}

void GameWindows::Retry() {
    interstitial();
    World::get().loadScene(PrefsClass::key(PrefsClass::Level, currentLevel()));
    Time::timeScale = 1;
}

void GameWindows::NextLevel() {
    interstitial();
    World::get().loadScene(PrefsClass::key(PrefsClass::Level, currentLevel() + 1));
    Time::timeScale = 1;
}

void GameWindows::Shop() { World::get().loadScene(PrefsClass::ShopNew); }
void GameWindows::homePage() { World::get().loadScene("Menu"); }

void GameWindows::Shoot() {
    WeaponsUpdate::underPanel = false;
    engine::Log::info("In  Condition");
}

void GameWindows::Achievement() { PlayGameScript::ShowAchievementsUI(); }

void GameWindows::reflect(engine::Fields<GameWindows>& f) {
    f.method("Levelpage", &GameWindows::Levelpage)
        .method("Retry", &GameWindows::Retry)
        .method("NextLevel", &GameWindows::NextLevel)
        .method("Shop", &GameWindows::Shop)
        .method("homePage", &GameWindows::homePage)
        .method("Shoot", &GameWindows::Shoot)
        .method("Achievement", &GameWindows::Achievement);
}

EDGEGUARD_COMPONENT(GameWindows);

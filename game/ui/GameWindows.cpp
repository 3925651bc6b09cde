// Moves from a level to the level page, the same or next level, the shop or the menu.
#include "game/ui/GameWindows.h"

#include <string>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/level/GameMaster.h"
#include "game/level/timer.h"
#include "game/services/BrellickSdk.h"
#include "game/services/PlayGameScript.h"
#include "game/state/BattleFlags.h"
#include "game/state/BattleState.h"
#include "game/state/PrefsClass.h"

using engine::Time;
using engine::World;

int GameWindows::currentLevel() { return timer::Instance ? timer::Instance->levelNo : 0; }

void GameWindows::leaveLevel() {
    if (timer::Instance && timer::Instance->levelNo >= 0 && BattleState::end(BattleState::Result::Left)) GameMaster::setCoins();
}

void GameWindows::onQuit() { leaveLevel(); }

void GameWindows::interstitial() {
    if (BrellickSdk::instance && BrellickSdk::instance->IsReady()) BrellickSdk::instance->ShowInterstitial();
}

void GameWindows::leaveTo(const std::string& scene, Ad ad) {
    leaveLevel();
    if (ad == Ad::Interstitial) interstitial();
    World::get().loadScene(scene);
    // The shop and the menu run in game time too (their timed routines, the ads): never leave them stopped.
    Time::timeScale = 1;
}

void GameWindows::Levelpage() { leaveTo("LevelPage"); }

void GameWindows::Retry() { leaveTo(PrefsClass::key(PrefsClass::Level, currentLevel()), Ad::Interstitial); }

void GameWindows::NextLevel() {
    // After the last level the campaign goes on at the level page.
    const int next = currentLevel() + 1;
    leaveTo(next > kLastLevel ? std::string("LevelPage") : PrefsClass::key(PrefsClass::Level, next), Ad::Interstitial);
}

void GameWindows::Shop() { leaveTo(PrefsClass::ShopNew); }
void GameWindows::homePage() { leaveTo("Menu"); }

void GameWindows::Shoot() {
    battle::WeaponsUpdate.underPanel = false;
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

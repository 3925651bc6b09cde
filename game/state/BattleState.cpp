// The level start's reset of the shared battle flags, and the level's one end.
#include "game/state/BattleState.h"

#include "engine/core/Time.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"
#include "game/enemies/TravelForFireToPlayer.h"
#include "game/enemies/travel2.h"
#include "game/explosives/Freez.h"
#include "game/explosives/Frog.h"

bool BattleState::end(Result r) {
    if (ended() || r == Result::Playing) return false;
    result_ = r;
    return true;
}

void BattleState::startLevel() {
    result_ = Result::Playing;

    // Effects of the explosives: routines that would clear these ended with the previous scene.
    Freez::isFreezPanel = false;
    Freez::isAgainFreeze = false;
    Freez::isDynamite = false;
    Freez::isMolotov = false;
    Freez::isStop = false;
    Freez::isOnlyFreeze = false;
    Freez::isOnlyStop = false;
    Freez::isBattery = false;
    Freez::isAirstrike = false;
    Freez::isOnlyAirStrike = false;

    // The enemies' shared freeze and kill flags, the frog's tongue.
    EnemyM::isFreezeOn = false;
    TravelForFireToPlayer::isTravel = false;
    travel2::isBirdFridge = false;
    EnemyBird::isEach = false;
    Frog::isLineDraw = false;

    engine::Time::timeScale = 1;
}

// The level start's reset of the shared battle flags, and the level's one end.
#include "game/state/BattleState.h"

#include "engine/core/Time.h"
#include "game/state/BattleFlags.h"

bool BattleState::end(Result r) {
    if (ended() || r == Result::Playing) return false;
    result_ = r;
    return true;
}

void BattleState::startLevel() {
    result_ = Result::Playing;

    // Effects of the explosives: routines that would clear these ended with the previous scene.
    battle::Freez.isFreezPanel = false;
    battle::Freez.isAgainFreeze = false;
    battle::Freez.isDynamite = false;
    battle::Freez.isMolotov = false;
    battle::Freez.isStop = false;
    battle::Freez.isOnlyFreeze = false;
    battle::Freez.isOnlyStop = false;
    battle::Freez.isBattery = false;
    battle::Freez.isAirstrike = false;
    battle::Freez.isOnlyAirStrike = false;

    // The enemies' shared freeze and kill flags, the frog's tongue.
    battle::EnemyM.isFreezeOn = false;
    battle::TravelForFireToPlayer.isTravel = false;
    battle::travel2.isBirdFridge = false;
    battle::EnemyBird.isEach = false;
    battle::Frog.isLineDraw = false;

    engine::Time::timeScale = 1;
}

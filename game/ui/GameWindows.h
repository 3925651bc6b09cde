// The level's result-panel and menu buttons: level page, retry, next level, shop, home, achievements.
#pragma once

#include "engine/core/Component.h"

class GameWindows : public engine::Component {
public:
    void Levelpage();
    void Retry();
    void NextLevel();
    void Shop();
    void homePage();
    void Shoot();
    void Achievement();
    static void reflect(engine::Fields<GameWindows>& f);

private:
    /// Shows an interstitial when the ad manager has one ready; never waits for it.
    static void interstitial();
    static int currentLevel();
};

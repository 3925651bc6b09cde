// The level's result-panel and menu buttons: level page, retry, next level, shop, home, achievements.
#pragma once

#include <string>

#include "engine/core/Component.h"

/// Every move sets the time scale back to 1 after asking for its scene.
class GameWindows : public engine::Component {
public:
    /// The last campaign level: its next level is the level page.
    static constexpr int kLastLevel = 60;

    void Levelpage();
    void Retry();
    /// "Level" + (current level + 1), or the level page after the last level.
    void NextLevel();
    void Shop();
    void homePage();
    void Shoot();
    void Achievement();
    static void reflect(engine::Fields<GameWindows>& f);
    /// Quitting in the middle of a level keeps its points as leaving it does.
    void onQuit() override;

private:
    /// Leaving a level that has not ended keeps the points it earned, as a loss does: paid once,
    /// and the level can no longer end after it.
    static void leaveLevel();
    /// Shows an interstitial when the ad manager has one ready; never waits for it.
    static void interstitial();
    enum class Ad { None, Interstitial };
    /// Leaves the level (if one is running) for `scene`, with time running there.
    static void leaveTo(const std::string& scene, Ad ad = Ad::None);
    static int currentLevel();
};

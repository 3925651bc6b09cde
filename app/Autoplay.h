// The autoplay bot: plays levels through pointer input alone, as a sensible player would.
#pragma once

#include <array>
#include <deque>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/ShopPolicy.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace app {

struct AutoplaySettings {
    /// Frames from one tap to the next (a tap is a press and, one frame later, its release).
    int tapEvery = 8;
    /// Frames between two explosive drags, and between two reload boosts.
    int explosiveEvery = 180;
    int boostEvery = 1260;
    /// Enemies within this many world units of one another make a group; explosives go on groups
    /// of at least `minGroup`.
    float groupRadius = 3.f;
    int minGroup = 3;
    /// The stop barrier goes on its group, but never right of this x: enemies it holds stay in
    /// reach of the guns.
    float barrierMaxX = 4.f;
    /// Enemies on the field before a boost is worth it.
    int boostMinTargets = 3;
    /// Frames a result panel is shown before the bot presses its button.
    int panelWait = 60;
    /// Frames between two presses in the menu, the level page and the shop (a player's pace;
    /// it also lets the level page's scroll settle).
    int menuWait = 20;
    /// After a level, won or lost, the bot goes by the level page to the shop, buys what `shop`
    /// says, and comes back through the menu and the level page to the newest released level
    /// (the lost one again, or the next). Without it the result panel's next or retry button.
    bool shopBetweenLevels = true;
    ShopPolicy shop;
    /// Once this level is won the campaign is over: the bot presses nothing more (finished()).
    int lastLevel = 60;
    /// After this many attempts at one level without a win the bot gives up: finished() and
    /// gaveUp() turn true (0: never).
    int giveUpAfter = 0;
    /// A level still running after this many frames is started again from the pause panel.
    long long levelFrameCap = 36000;
};

/// Each frame, after the world's step, the bot looks at the scene (objects by tag and name, their
/// positions, labels and buttons; names in app/BotContract.h) and queues the next frame's pointer
/// events into world.input(). It never calls game code, so a recording of its input replays the
/// same game without it. Everything it decides follows from the world and its own frame count.
class Autoplay {
public:
    explicit Autoplay(AutoplaySettings settings = {}) : s_(settings) {}

    /// Looks at the world after a frame and queues the input for the next one.
    void act(engine::World& world);

    struct Counts {
        int taps = 0, gunChanges = 0, explosives = 0, boosts = 0, panelPresses = 0, menuPresses = 0, shopPresses = 0,
            restarts = 0;
    };
    const Counts& counts() const { return counts_; }
    /// True once `lastLevel` has been won.
    bool finished() const { return finished_; }
    /// True when the bot stopped at a level it could not win in `giveUpAfter` attempts.
    bool gaveUp() const { return gaveUp_; }

    /// The bot's last press outside the battle (menus, level page, shop), for a record of the
    /// campaign: `seq` grows with each one; in the shop `what` names the row and the rule.
    struct Press {
        long long seq = 0;
        std::string what;
        bool shopBuy = false;  // a buy button of the shop
    };
    const Press& lastPress() const { return press_; }

private:
    using Frame = std::vector<engine::InputEvent>;
    void newLevel();
    bool handlePanels(engine::World& world);
    void playMenu(engine::World& world);
    void playLevelPage(engine::World& world);
    void playShop(engine::World& world);
    bool restartLongLevel(engine::World& world);
    /// Counts a lost attempt at the current level; true when the bot gives up.
    bool countFailure();
    void press(engine::Object& button, std::string what, bool shopBuy = false);
    bool changeGun(engine::World& world);
    bool useBoost(engine::World& world, const std::vector<engine::Object*>& targets);
    bool useExplosive(engine::World& world, const std::vector<engine::Object*>& targets);
    bool tapTarget(engine::World& world, const std::vector<engine::Object*>& targets);
    void tap(engine::Vec2 screen);
    void drag(engine::Vec2 fromScreen, engine::Vec2 toWorld);

    AutoplaySettings s_;
    Counts counts_;
    std::deque<Frame> gesture_;  // events of the coming frames of a tap or drag in progress
    long long frame_ = 0;
    std::string scene_;
    int gun_ = 0;  // the gun the bot believes is current
    long long nextTap_ = 0, nextExplosive_ = 0, nextBoost_ = 0, panelSince_ = -1;
    int nextExplosiveType_ = 1;
    long long sceneFrame_ = 0;  // frames since the scene was loaded
    long long sceneLoads_ = -1;
    long long nextMenuPress_ = 0;
    bool wantShop_ = false, finished_ = false, gaveUp_ = false;
    int failedLevel_ = -1, failures_ = 0;  // the level lost last, and how often in a row
    Press press_;
    // This shop visit: the last action asked for, how the shop looked when it was asked, the
    // actions the shop refused, and the rows of each tab as last seen (a hidden tab shows none).
    ShopAction lastShop_;
    std::array<std::vector<ShopRow>, 3> seenRows_;
    std::array<bool, 3> seenTab_{};
    std::string lastShopLook_;
    std::set<std::tuple<int, int, int>> refused_;
};

/// The shop rows as shown in the scene "Shop New" (see app/BotContract.h).
ShopView readShop(engine::World& world);

/// N of a scene named "LevelN"; -1 for any other scene.
int levelNumber(const std::string& scene);

/// The leading whole number of a label ("12", "2x", " 7 left"); -1 when it has none.
int leadingNumber(const std::string& text);

}  // namespace app

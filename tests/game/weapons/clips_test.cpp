// Clip rows and their labels, the reload boost and its purchase panel, the life icons.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRect.h"
#include "game/player/Player.h"
#include "game/player/Reapers.h"
#include "game/player/TimerForPlayLevels.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace engine;

namespace weapons_test {
namespace {

// Checks how shots, reload ticks, boosts and purchases show up in the HUD's icon rows and labels
// and in the store. Tests put stock into the store, load a level, act through taps, clicks or
// drags, and compare rows as strings, '#' for a filled icon and '.' for an empty one. Time matters
// throughout: the reload clock starts with the first accepted tap, so waits are chosen to fall
// before or after a tick.
class ClipsTest : public WeaponsLevelTest {
protected:
    /// Fires `n` shots, a tap every `wait` seconds (longer than the current gun's interval).
    void fire(int n, double wait = 0.8) {
        // The wait comes before the tap, so the first shot is also clear of any earlier one.
        for (int i = 0; i < n; ++i) {
            run(wait);
            tap(kField);
        }
    }
    // Keys count guns from one: gun 0 is stored under "NoOfWeapons1".
    int stored(int gun) { return store.GetInt("NoOfWeapons" + std::to_string(gun + 1)); }
};

TEST_F(ClipsTest, TheShotgunRowFromAFreshStoreEmptiesShotByShotAndRefillsOnePerTick) {
    load();
    weapons->fireRate = 40;  // interval 0.05 s: only the clips limit the shots
    EXPECT_EQ(row("GunClip"), "######");
    // One round is a two-frame tap plus 0.1 s, longer than the 0.05 s interval, so no tap is
    // refused.
    for (int i = 0; i < 6; ++i) {
        tap(kField);
        run(0.1);
    }
    EXPECT_EQ(row("GunClip"), "......");
    // The fresh store has no entry for this gun, so counting starts at zero and six shots give -6.
    EXPECT_EQ(stored(0), -6) << "shotgun shots are counted off its stored stock too";
    run(1);  // every shot has left the battlefield
    tap(kField);
    EXPECT_EQ(shotsInFlight(), 0) << "a seventh tap before the next tick spawns nothing";
    EXPECT_EQ(stored(0), -6);
    // At 60 frames a second the six rounds took 0.8 s and the wait 1 s, hence 1.8; less the two
    // frames of the last tap, this ends 3.1 s after the first tap.
    run(3 - 1.8 - 2 * Time::fixedDelta + 0.1);  // just past the first tick, 3 s after the first tap
    // Shots empty the row from the left, while refills start at the right end.
    EXPECT_EQ(row("GunClip"), ".....#");
    run(2);
    EXPECT_EQ(row("GunClip"), "....##");
    tap(kField);
    EXPECT_EQ(row("GunClip"), ".....#");
}

// The label gives the whole rows in the stock when the row was filled: 45 shots in rows of 20 read
// "2x", and 7 read "0x" with seven icons at the right end.
struct StockCase {
    const char* button;
    int gun, stock, shots;
    const char* tag;
    const char* labelBefore;
    const char* rowBefore;
    const char* labelAfter;
    const char* rowAfter;
};

// GoogleTest finds this overload through the namespace of StockCase and uses it to describe a
// parameter; without it a failure would print raw bytes.
void PrintTo(const StockCase& c, std::ostream* os) { *os << c.tag << " stock " << c.stock << ", " << c.shots << " shots"; }

// ClipsTest already brings the Test base, so the parameter comes in through the interface alone.
class StockedRowTest : public ClipsTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(StockedRowTest, ShotsEmptyTheRowAndAUsedUpRowRefills) {
    const StockCase& c = GetParam();
    // Stored before load(), so the level's first frame already finds it.
    store.SetInt("NoOfWeapons" + std::to_string(c.gun + 1), c.stock);
    load();
    click(std::string("WeaponsCanvas/") + c.button);
    EXPECT_EQ(textOf("WeaponsCanvas/ClipCount"), c.labelBefore);
    EXPECT_EQ(row(c.tag), c.rowBefore);
    EXPECT_EQ(row("GunClip"), "") << "the shotgun's row is gone";
    fire(c.shots, std::string(c.tag) == "crossbow" ? 2.1 : 0.8);  // the crossbow fires every 2 s
    EXPECT_EQ(textOf("WeaponsCanvas/ClipCount"), c.labelAfter);
    EXPECT_EQ(row(c.tag), c.rowAfter);
    EXPECT_EQ(stored(c.gun), c.stock - c.shots);
    EXPECT_EQ(textOf(std::string("WeaponsCanvas/") + c.button + "/Stock"), std::to_string(c.stock - c.shots));
}

// Where the shots bring the stock to a multiple of the row size (45 - 5 = 40, 12 - 6 = 6, 25 - 5 =
// 20) the row is full again. The cases with two or three shots end within 3 s of the first tap,
// before a reload tick could fill the gaps. Flame with 10 left still reads "2x", because the label
// is not recounted at each shot.
INSTANTIATE_TEST_SUITE_P(
    SummaryTable, StockedRowTest,
    ::testing::Values(StockCase{"GunButton1", 1, 45, 5, "M16", "2x", "####################", "2x", "####################"},
                      StockCase{"GunButton1", 1, 45, 3, "M16", "2x", "####################", "2x", "...#################"},
                      StockCase{"GunButton2", 2, 12, 6, "flame", "2x", "######", "1x", "######"},
                      StockCase{"GunButton2", 2, 12, 2, "flame", "2x", "######", "2x", "..####"},
                      StockCase{"GunButton3", 3, 25, 5, "crossbow", "1x", "####################", "1x", "####################"},
                      StockCase{"GunButton1", 1, 7, 2, "M16", "0x", ".............#######", "0x", "...............#####"}));

TEST_F(ClipsTest, TheLastCrossbowShotSwitchesToTheShotgunAndLeavesZeroRows) {
    store.SetInt("NoOfWeapons4", 1);
    load();
    click("WeaponsCanvas/GunButton3");
    // A stock of one fills just the last of the twenty icons.
    EXPECT_EQ(row("crossbow"), "...................#");
    fire(1);
    EXPECT_EQ(gunChoose::gunIndex, 0);
    EXPECT_TRUE(gunChoose::isShotgun);
    // An empty string means that no icon carries the tag, which differs from a row of dots.
    EXPECT_EQ(row("crossbow"), "");
    EXPECT_EQ(row("GunClip"), "######");
    EXPECT_EQ(textOf("WeaponsCanvas/ClipCount"), "") << "the shotgun shows no row count";
    EXPECT_EQ(stored(3), 0);
    EXPECT_EQ(textOf("WeaponsCanvas/GunButton3/Stock"), "0");
    EXPECT_EQ(shotsInFlight(), 1) << "one tap, one shot: the new shotgun does not fire as well";
}

// The shotgun never runs out: its button shows no stock, however far its stored count has gone
// down (the stored key keeps counting shotgun shots off).
TEST_F(ClipsTest, TheShotgunButtonShowsNoStockCount) {
    store.SetInt("NoOfWeapons1", -73);
    store.SetInt("NoOfWeapons2", 30);
    load();
    EXPECT_EQ(textOf("WeaponsCanvas/GunButton0/Stock"), "");
    EXPECT_EQ(textOf("WeaponsCanvas/GunButton1/Stock"), "30");
    // No gun button was clicked, so the shotgun is current and its stored count drops from -73 to
    // -75.
    fire(2);
    EXPECT_EQ(stored(0), -75);
    EXPECT_EQ(textOf("WeaponsCanvas/GunButton0/Stock"), "");
}

// Choosing a gun that has nothing left keeps (or makes) the shotgun the current gun, and the next
// tap fires it.
TEST_F(ClipsTest, ChoosingAnEmptyGunFallsBackToTheShotgun) {
    // The last case repeats gun 1 with a negative stock, which has to be treated like zero.
    struct Case {
        const char* button;
        int gun;
        int stock;
    } cases[] = {{"GunButton1", 1, 0}, {"GunButton2", 2, 0}, {"GunButton3", 3, 0}, {"GunButton1", 1, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with a stock of " + std::to_string(c.stock));
        // The cases load their levels within one test, so SetUp does not run between them and the
        // statics must be put back here.
        resetBattleFlags();
        store.SetInt("NoOfWeapons" + std::to_string(c.gun + 1), c.stock);
        load();
        click(std::string("WeaponsCanvas/") + c.button);
        EXPECT_EQ(gunChoose::gunIndex, 0);
        EXPECT_TRUE(gunChoose::isShotgun);
        EXPECT_EQ(row("GunClip"), "######");
        // A baseline, so that the check counts just the shot of this case.
        const int before = shotsInFlight();
        fire(1);
        EXPECT_EQ(shotsInFlight(), before + 1);
        EXPECT_EQ(row("GunClip"), ".#####");
        EXPECT_EQ(stored(c.gun), c.stock) << "nothing taken from the empty gun";
    }
}

// The stock is the amount before three shots; afterTick is the row once one reload tick has
// passed.
struct TickCase {
    int gun, stock;
    const char* button;
    const char* tag;
    const char* afterTick;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.tag << " stock " << c.stock; }

class StockedTickTest : public ClipsTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(StockedTickTest, TheReloadTickRefillsTheRowOnlyFromAlmostARowUp) {
    const TickCase& c = GetParam();
    store.SetInt("NoOfWeapons" + std::to_string(c.gun + 1), c.stock);
    load();
    click(std::string("WeaponsCanvas/") + c.button);
    // Shortens the interval, so three taps about 0.13 s apart all count.
    weapons->fireRate = 40;
    for (int i = 0; i < 3; ++i) {
        tap(kField);
        run(0.1);
    }
    // The three rounds took 0.4 s, so this ends 3.6 s after the first tap: past the tick at 3 s
    // and before the next at 5 s.
    run(3.2);
    EXPECT_EQ(row(c.tag), c.afterTick);
}

// One short of a row is enough for a refill: 19 of 20 and 5 of 6 become full. With 15 or 4 left
// the tick changes nothing and the gaps remain.
INSTANTIATE_TEST_SUITE_P(SummaryTable, StockedTickTest,
                         ::testing::Values(TickCase{1, 22, "GunButton1", "M16", "####################"},  // 19 left
                                           TickCase{1, 18, "GunButton1", "M16", ".....###############"},  // 15 left
                                           TickCase{2, 8, "GunButton2", "flame", "######"},                // 5 left
                                           TickCase{2, 7, "GunButton2", "flame", "..####"}));              // 4 left

class BoostTest : public WeaponsLevelTest {
protected:
    /// Presses the boost button, drags over `over` and releases at `at`.
    void dragBoost(Vec2 over, Vec2 at) {
        // The button's centre is already in screen coordinates, whereas `over` and `at` are world
        // points and need converting.
        Vec2 button = byName("WeaponsCanvas/ReaperButton")->get<UIRect>()->screenRect().center();
        world.input().push({InputEvent::Down, button});
        // Press, move and release each get their own frame, so the drag is seen as three separate
        // steps.
        world.step();
        world.input().push({InputEvent::Move, Input::worldToScreen(over)});
        world.step();
        world.input().push({InputEvent::Up, Input::worldToScreen(at)});
        world.step();
    }
    Reapers* boost() { return world.find<Reapers>(); }
    Object* panel() { return byName("WeaponsCanvas/ReaperPanel"); }
};

TEST_F(BoostTest, ADropOnTheBattlefieldRunsTwentySecondsOfFastReload) {
    load();
    EXPECT_EQ(textOf("WeaponsCanvas/ReaperButton/Count"), "5");
    dragBoost(kField, kField);
    EXPECT_EQ(store.GetInt("Reapers"), 4);
    EXPECT_EQ(textOf("WeaponsCanvas/ReaperButton/Count"), "4");
    EXPECT_EQ(WeaponsUpdate::reloadClip, 1);
    EXPECT_EQ(shotsInFlight(), 0) << "dragging the boost fires nothing";
    // About 19.4 s remain, and the countdown shows whole seconds rounded down.
    run(0.6);
    EXPECT_EQ(textOf("WeaponsCanvas/ReaperButton/CountDown"), "19");
    // Now 19.9 s have passed: the label reads 0 but the boost still holds, until the next 0.2 s
    // carry it past twenty.
    run(19.3);
    EXPECT_EQ(textOf("WeaponsCanvas/ReaperButton/CountDown"), "0");
    EXPECT_EQ(WeaponsUpdate::reloadClip, 1);
    run(0.2);
    EXPECT_EQ(textOf("WeaponsCanvas/ReaperButton/CountDown"), "");
    EXPECT_EQ(WeaponsUpdate::reloadClip, 3);
    EXPECT_FALSE(boost()->running());
}

TEST_F(BoostTest, ABoostReleasedOffTheBattlefieldCostsNothing) {
    load();
    Vec2 hud{-10, 8};  // over the HUD strip, never over the battlefield
    dragBoost(hud, hud);
    EXPECT_EQ(store.GetInt("Reapers"), 5);
    EXPECT_EQ(WeaponsUpdate::reloadClip, 3);
    EXPECT_FALSE(boost()->running());
    EXPECT_FALSE(panel()->activeSelf());
}

TEST_F(BoostTest, WithNoneOwnedTheDropOpensThePurchasePanelAndStopsTheGame) {
    // Replaces the five boosts that SetUp stored; it must happen before load() for the count to
    // start at 0.
    store.SetInt("Reapers", 0);
    store.SetInt("TotalCoins", 10000);
    load();
    EXPECT_EQ(textOf("WeaponsCanvas/ReaperButton/Count"), "0");
    dragBoost(kField, kField);
    EXPECT_TRUE(panel()->activeSelf());
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(textOf("WeaponsCanvas/ReaperPanel/Owned"), "0");
    EXPECT_FALSE(boost()->running());

    // Panel buttons still react at time scale 0, since click() steps the world and input is
    // handled in a paused frame too.
    click("WeaponsCanvas/ReaperPanel/Price15000");
    EXPECT_EQ(store.GetInt("TotalCoins"), 10000) << "a balance below the price buys nothing";
    click("WeaponsCanvas/ReaperPanel/Price10000");
    EXPECT_EQ(store.GetInt("TotalCoins"), 0) << "a balance equal to the price is enough";
    EXPECT_EQ(store.GetInt("Reapers"), 10);
    EXPECT_EQ(textOf("WeaponsCanvas/ReaperPanel/Owned"), "10");
    EXPECT_EQ(textOf("WeaponsCanvas/ReaperButton/Count"), "10");
    EXPECT_TRUE(panel()->activeSelf()) << "the panel stays open after a purchase";
    EXPECT_EQ(Time::timeScale, 0);

    click("WeaponsCanvas/ReaperPanel/CloseButton");
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(shotsInFlight(), 0) << "taps on the panel fire nothing";
}

TEST_F(BoostTest, PricesAndWhatTheyBuy) {
    // `coins` is the price asked for and `balance` the purse before the call. The three valid
    // prices add 5, 10 and 15 boosts to the five owned; 14999 is one coin short of 15000. An
    // unknown price changes nothing even when the purse would cover it, and shows no message.
    struct Case {
        int coins, balance, boostsAfter, balanceAfter;
        bool logged, told;
    } cases[] = {
        {5000, 5000, 10, 0, true, false},
        {10000, 12000, 15, 2000, false, false},
        {15000, 20000, 20, 5000, false, false},
        {15000, 14999, 5, 14999, false, true},  // refused: "Not enough coins" shows
        {7000, 9000, 5, 9000, false, false},  // not a price of the panel
    };
    load();
    ASSERT_NE(boost()->notEnoughCoins, nullptr);
    for (const Case& c : cases) {
        store.SetInt("Reapers", 5);
        store.SetInt("TotalCoins", c.balance);
        // The cases share one level, so log, permission and message are put back before each call.
        log.lines.clear();
        WeaponsUpdate::underPanel = true;
        boost()->notEnoughCoins->SetActive(false);
        boost()->reapersPurchase(c.coins);
        EXPECT_EQ(boost()->notEnoughCoins->activeSelf(), c.told) << c.coins;
        EXPECT_EQ(store.GetInt("Reapers"), c.boostsAfter) << c.coins;
        EXPECT_EQ(store.GetInt("TotalCoins"), c.balanceAfter) << c.coins;
        // The permission is withdrawn after a refused purchase as well.
        EXPECT_FALSE(WeaponsUpdate::underPanel);
        // The logged balance is the one before the purchase, 5000 rather than the 0 left over.
        EXPECT_EQ(log.contains("Reaper Purchase : " + std::to_string(c.balance) + "Coind From Buttons : 5000"), c.logged) << c.coins;
    }
}

TEST_F(BoostTest, TheBuyButtonOpensThePanelWithoutStoppingTheGame) {
    load();
    click("WeaponsCanvas/ReaperBuyButton");
    EXPECT_TRUE(panel()->activeSelf());
    EXPECT_EQ(textOf("WeaponsCanvas/ReaperPanel/Owned"), "5");
    // Unlike a drop with no boosts owned, this way in leaves the clock running.
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(WeaponsLevelTest, LifeIconsTurnFromTheEndOfTheRow) {
    load();
    auto* lives = TimerForPlayLevels::Instance;
    ASSERT_NE(lives, nullptr);
    // row() looks for the empty clip sprite, so life icons need their own reading by the "ui_life"
    // sprite.
    auto shown = [&] {
        std::string s;
        for (Object* o : world.findWithTag("LevelLife")) s += o->get<SpriteRenderer>()->sprite.name == "ui_life" ? '#' : '.';
        return s;
    };
    EXPECT_EQ(shown(), "#####");
    lives->DecreaseClip();
    lives->DecreaseClip();
    EXPECT_EQ(shown(), "###..");
    // It fills the last empty icon, not the one next to the filled ones, so "###.." becomes
    // "###.#".
    lives->IncreaseClip();
    EXPECT_EQ(shown(), "###.#") << "both walks start at the last icon";
    // In play the row shows the player's health in fifths begun.
    PlayerStats& stats = Player::Instance->playerStats;
    stats.Health = 500;
    // With a maximum of 500 a fifth is 100: 200 shows two icons, 201 has begun the third, and 1
    // still shows one.
    struct Case {
        int health;
        const char* row;
    } cases[] = {{stats.Health, "#####"}, {stats.Health * 2 / 5, "##..."}, {stats.Health * 2 / 5 + 1, "###.."}, {1, "#...."}, {0, "....."}};
    for (const Case& c : cases) {
        stats.curHealth(c.health);
        // The row follows the health on the next frame; the first case also closes the gap left by
        // the calls above.
        world.step();
        EXPECT_EQ(shown(), c.row) << c.health << " of " << stats.Health;
    }
}

}  // namespace
}  // namespace weapons_test

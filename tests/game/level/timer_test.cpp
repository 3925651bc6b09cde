// The level controller: level number from the scene name, label, enemy totals, score keys, level loads.
#include "game/level/timer.h"

#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/ui/Text.h"

using leveltest::Level;

namespace {

// Checks the level controller through its static state: the current Instance, the drawn total and
// the count of enemies left. A test loads a real scene through the fixture, then reads those
// statics, the label's text or the score keys in the store. The statics outlast a scene, so tests
// read Instance afresh after a load and one test checks that the totals survive leaving a level.
engine::Text* label(Level& l) {
    engine::Object* o = l.world.findByName("LevelLabel");
    return o ? o->get<engine::Text>() : nullptr;
}

TEST(Timer, DrawsTheLevelsTotalWithinItsBounds) {
    struct Case {
        int level;
        int lo, hi;  // inclusive
    } cases[] = {{0, 25, 25},  {1, 12, 14},  {7, 80, 83},  {15, 21, 21},  {18, 130, 135}, {35, 88, 88},
                 {46, 71, 79}, {47, 35, 46}, {55, 52, 52}, {59, 80, 82},  {60, 42, 42}};
    for (const Case& c : cases) {
        // Both starting values lie outside any possible total, so the first seed sets them both.
        int lowest = 1 << 30, highest = -1;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            Level l(seed);
            ASSERT_TRUE(l.load("Level" + std::to_string(c.level)));
            ASSERT_EQ(timer::Instance, l.world.find<timer>());
            EXPECT_EQ(timer::Instance->levelNo, c.level);
            float total = timer::totalEnemyinLevel;
            // The total is a float but must hold a whole number, since one is taken off for each
            // enemy spawned.
            EXPECT_EQ(total, static_cast<float>(static_cast<int>(total)));
            EXPECT_GE(total, c.lo) << "level " << c.level << " seed " << seed;
            EXPECT_LE(total, c.hi) << "level " << c.level << " seed " << seed;
            EXPECT_EQ(timer::enemy, total);
            lowest = std::min(lowest, static_cast<int>(total));
            highest = std::max(highest, static_cast<int>(total));
        }
        // Levels with equal bounds, such as 15 with 21 to 21, cannot vary. Where the range is
        // wider, as 12 to 14 on level 1, twelve seeds must give at least two different totals.
        if (c.hi - c.lo >= 2) {
            EXPECT_LT(lowest, highest) << "level " << c.level << " never varies";
        }
    }
}

TEST(Timer, LabelsCampaignLevelsAndLeavesTheQuickMissionsLabel) {
    {
        Level l;
        ASSERT_TRUE(l.load("Level15"));
        EXPECT_EQ(label(l)->text, "Level No.15");
        EXPECT_EQ(timer::totalEnemyinLevel, 21.f);
        EXPECT_EQ(timer::enemy, 21.f);
    }
    {
        Level l;
        ASSERT_TRUE(l.load("Level0"));
        EXPECT_EQ(timer::Instance->levelNo, 0);
        EXPECT_EQ(label(l)->text, "Quick Mission");
        EXPECT_EQ(timer::totalEnemyinLevel, 25.f);
    }
}

TEST(Timer, OutsideALevelTheNumberStaysUnsetAndTheTotalsStay) {
    Level l;
    ASSERT_TRUE(l.load("Level15"));
    // 7 differs from the 21 drawn for level 15, so a controller that reset the count would show.
    timer::enemy = 7;
    // The menu's own controller: a scene that is not a level.
    ASSERT_TRUE(l.world.loadSceneNow("Empty"));
    EXPECT_EQ(timer::Instance, nullptr);
    auto* t = l.world.createObject("ctrl")->add<timer>();
    EXPECT_EQ(timer::Instance, t);
    EXPECT_EQ(t->levelNo, -1);
    EXPECT_EQ(timer::totalEnemyinLevel, 21.f);
    EXPECT_EQ(timer::enemy, 7.f);
}

// Level 3 writes under "Level2_", one below its own number. The scores 5, 3, 9, 0 leave the last
// score following each call while the best goes 5, 5, 9, 9; a score of 0 is stored like any other.
TEST(Timer, TotalScoreKeepsTheLastAndTheBestOfThePreviousLevelNumber) {
    Level l;
    ASSERT_TRUE(l.load("Level3"));
    struct Step {
        int score, last, best;
    } steps[] = {{5, 5, 5}, {3, 3, 5}, {9, 9, 9}, {0, 0, 9}};
    for (const Step& s : steps) {
        timer::Instance->TotalScore(s.score);
        EXPECT_EQ(l.store.GetInt("Level2_score"), s.last);
        EXPECT_EQ(l.store.GetInt("Level2_scoreBest"), s.best);
    }
    EXPECT_FALSE(l.store.HasKey("Level3_score"));
}

TEST(Timer, NextLevelLoadsItsOwnNumberAndRetryTheOneBefore) {
    Level l;
    ASSERT_TRUE(l.load("Level3"));
    timer::Instance->NextLevel();
    // One frame passes before the scene name is read, so the load need not finish inside the call.
    // From levelNo 3, NextLevel asks for Level3 and retryLevel for Level2.
    l.step();
    EXPECT_EQ(l.world.sceneName(), "Level3");
    timer::Instance->retryLevel();
    l.step();
    EXPECT_EQ(l.world.sceneName(), "Level2");
    EXPECT_EQ(timer::Instance->levelNo, 2);
}

}  // namespace

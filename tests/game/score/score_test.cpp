// Level points, their label and payment into coins; bar fills; the progress bar.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/level/GameMaster.h"
#include "game/level/GameProgressBar.h"
#include "game/level/StatusIndicator.h"

using namespace engine;

namespace {

// Checks how points are collected, shown and turned into stored coins, and how health and progress
// values become bar widths. Points and the current keeper are static, so they outlive a world and
// are cleared in SetUp or by a new keeper as it wakes. Scoring goes through the keeper to the
// static total and the label, and payment adds that total to "TotalCoins" in the store. The bar
// tests build on the same world and log.
class ScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        GameMaster::points = 0;
        world.setStore(&store);
    }
    /// A score keeper with its label set before it wakes, as a scene builds it.
    GameMaster* keeper(bool withLabel = true) {
        // The keeper looks for its label while waking, so the label has to be assigned before this
        // scope closes. Passing false leaves it null for the test of the error message.
        World::BuildScope build(world);
        label = withLabel ? world.createObject("Score")->add<Text>() : nullptr;
        auto* gm = world.createObject("GameMaster")->add<GameMaster>();
        gm->_GameScore = label;
        return gm;
    }
    // The world keeps a pointer to the store, so it is declared later and destroyed earlier.
    MemoryStore store;
    World world;
    Text* label = nullptr;
    CaptureSink log;
    ScopedSink sink{log};
};

TEST_F(ScoreTest, StartUpRegistersTheKeeperAndClearsPointsLeftByTheLastLevel) {
    // Stands for points left by an earlier level; waking the new keeper must clear them without
    // any call from the test.
    GameMaster::points = 480;
    GameMaster* gm = keeper();
    EXPECT_EQ(GameMaster::gm, gm);
    EXPECT_EQ(GameMaster::points, 0);
    EXPECT_FALSE(log.contains("STATUS INDICATOR: No gamescore text object referenced!"));
}

TEST_F(ScoreTest, MissingLabelIsReportedAndScoringStillCounts) {
    GameMaster* gm = keeper(false);
    // The message appears as the keeper wakes, before any scoring, and only once.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines[0].text, "STATUS INDICATOR: No gamescore text object referenced!");
    gm->SetScore(30);
    EXPECT_EQ(GameMaster::points, 30);
}

TEST_F(ScoreTest, SetScoreAddsAndShowsTheTotal) {
    GameMaster* gm = keeper();
    for (int p : {30, 20, 200}) gm->SetScore(p);
    EXPECT_EQ(GameMaster::points, 250);
    EXPECT_EQ(label->text, "250");
    EXPECT_TRUE(log.contains("SetScore '''''''''''''''''''''''' 30"));
    // The last call added 200, so 250 in the log shows that the running total is printed, not the
    // amount added.
    EXPECT_TRUE(log.contains("SetScore '''''''''''''''''''''''' 250"));
}

TEST_F(ScoreTest, SetCoinsPaysThePointsAgainWhenCalledTwice) {
    store.SetInt("TotalCoins", 100);
    GameMaster* gm = keeper();
    gm->SetScore(250);
    GameMaster::setCoins();
    EXPECT_EQ(store.GetInt("TotalCoins"), 350);
    // Paying does not clear the points: 100 + 250 = 350, then 350 + 250 = 600. Code that ends a
    // level therefore has to call this just once.
    GameMaster::setCoins();
    EXPECT_EQ(store.GetInt("TotalCoins"), 600);
    EXPECT_EQ(GameMaster::points, 250);
    EXPECT_EQ(log.count("Call~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~250"), 2);
}

TEST_F(ScoreTest, SetCoinsWithNoPointsWritesTheUnchangedTotal) {
    keeper();
    GameMaster::setCoins();
    // The key is written even when there is nothing to pay, so its presence does not mean that
    // coins were earned.
    EXPECT_TRUE(store.HasKey("TotalCoins"));
    EXPECT_EQ(store.GetInt("TotalCoins"), 0);
}

TEST_F(ScoreTest, ResetScoreKeepsTheLabel) {
    GameMaster* gm = keeper();
    gm->SetScore(40);
    gm->resetScore();
    EXPECT_EQ(GameMaster::points, 0);
    // Only the number is cleared. The label keeps its old text, as it is SetScore that writes it.
    EXPECT_EQ(label->text, "40");
}

TEST_F(ScoreTest, KillOperationsRemoveTheObjectsAtTheEndOfTheFrame) {
    keeper();
    Object* enemy = world.createObject("4Enemy(Clone)");
    Object* hat = world.createObject("hat");
    hat->setParent(enemy);
    Object* player = world.createObject("Player");
    auto* playerPart = player->add<Text>();
    // References are taken up front, because the pointers cannot be used once the objects are
    // gone.
    ObjRef e = enemy->ref(), h = hat->ref(), p = player->ref();
    GameMaster::KillEnemy(enemy);
    GameMaster::KillPlayer(playerPart);
    // Null is accepted by both operations and must do nothing.
    GameMaster::KillEnemy(nullptr);
    GameMaster::KillPlayer(nullptr);
    // Removal waits for the end of the frame, so code that runs later in the same frame can still
    // reach the enemy. Its child goes with it, and KillPlayer removes the whole object that owns
    // the given component.
    EXPECT_NE(world.resolve(e), nullptr);
    world.step();
    EXPECT_EQ(world.resolve(e), nullptr);
    EXPECT_EQ(world.resolve(h), nullptr);
    EXPECT_EQ(world.resolve(p), nullptr);
}

TEST_F(ScoreTest, TheNextLevelsKeeperTakesOverAndTheOldOneIsForgotten) {
    GameMaster* first = keeper();
    first->SetScore(70);
    ObjRef firstRef = first->object().ref();
    // The first callback accepts any scene name and the second fills the new world, here with just
    // a keeper that has no label.
    world.setSceneSource([](const std::string&) { return true; }, [](World& w, const std::string&) {
        w.createObject("GameMaster")->add<GameMaster>();
    });
    ASSERT_TRUE(world.loadSceneNow("Level4"));
    ASSERT_NE(GameMaster::gm, nullptr);
    // References are compared, not addresses, since the first keeper was destroyed by the load and
    // its memory may be used again.
    EXPECT_NE(GameMaster::gm->object().ref(), firstRef);
    EXPECT_EQ(GameMaster::points, 0);
    world.setSceneSource([](const std::string&) { return true; }, [](World&, const std::string&) {});
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    // An empty scene brings no successor, so the static pointer must be cleared when the old
    // keeper goes; otherwise it would dangle.
    EXPECT_EQ(GameMaster::gm, nullptr);
}

// Adds three separate images and a StatusIndicator that drives them. All references are set within
// one build scope, so the indicator wakes complete and logs nothing, which lets the tests demand
// an empty log or an exact number of lines.
class BarTest : public ScoreTest {
protected:
    void SetUp() override {
        // The base version has to run first: it resets the clock and attaches the store before
        // anything is built.
        ScoreTest::SetUp();
        World::BuildScope build(world);
        Object* o = world.createObject("Bars");
        enemyBar = world.createObject("enemy")->add<Image>();
        playerBar = world.createObject("player")->add<Image>();
        spawnBar = world.createObject("spawn")->add<Image>();
        bars = o->add<StatusIndicator>();
        bars->contentOfEnemy = enemyBar;
        bars->contentOfPlayer = playerBar;
        bars->contentOfEnemySpawn = spawnBar;
        bars->healthBarRect = o->add<UIRect>();
    }
    StatusIndicator* bars = nullptr;
    Image *enemyBar = nullptr, *playerBar = nullptr, *spawnBar = nullptr;
};

TEST_F(BarTest, FillsReachTheImagesUnclamped) {
    // The setters differ in name and parameter types, so each row wraps its own in a lambda
    // without captures, which converts to the plain function pointer. Enemy and player values are
    // passed as integers, and 7 of 3 must still give 2.333, not 2. Values below 0 and above 1
    // reach the image as they are: -20 of 100 gives -0.2.
    struct Case {
        const char* what;
        void (*set)(StatusIndicator&, float, float);
        Image* bar;
        float cur, max, fill;
    } cases[] = {
        {"enemy 30/100", [](StatusIndicator& s, float c, float m) { s.setHealthEnemy(int(c), int(m)); }, enemyBar, 30, 100, 0.3f},
        {"enemy 7/3", [](StatusIndicator& s, float c, float m) { s.setHealthEnemy(int(c), int(m)); }, enemyBar, 7, 3, 7.f / 3},
        {"player 0/100", [](StatusIndicator& s, float c, float m) { s.setHealthPlayer(int(c), int(m)); }, playerBar, 0, 100, 0.f},
        {"player -20/100", [](StatusIndicator& s, float c, float m) { s.setHealthPlayer(int(c), int(m)); }, playerBar, -20, 100, -0.2f},
        {"player 150/100", [](StatusIndicator& s, float c, float m) { s.setHealthPlayer(int(c), int(m)); }, playerBar, 150, 100, 1.5f},
        {"spawn 21/21", [](StatusIndicator& s, float c, float m) { s.totalEnemyinLevel(c, m); }, spawnBar, 21, 21, 1.f},
        {"spawn 0/21", [](StatusIndicator& s, float c, float m) { s.totalEnemyinLevel(c, m); }, spawnBar, 0, 21, 0.f},
        {"spawn -3/21", [](StatusIndicator& s, float c, float m) { s.totalEnemyinLevel(c, m); }, spawnBar, -3, 21, -3.f / 21},
        {"spawn 25/21", [](StatusIndicator& s, float c, float m) { s.totalEnemyinLevel(c, m); }, spawnBar, 25, 21, 25.f / 21},
    };
    for (const Case& c : cases) {
        c.set(*bars, c.cur, c.max);
        EXPECT_FLOAT_EQ(c.bar->fillAmount, c.fill) << c.what;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(BarTest, EachSetterWritesOnlyItsOwnBar) {
    bars->setHealthEnemy(10, 100);
    EXPECT_FLOAT_EQ(enemyBar->fillAmount, 0.1f);
    // An image starts with a fill of 1, so bars that were not set must still show it.
    EXPECT_FLOAT_EQ(playerBar->fillAmount, 1.f);
    EXPECT_FLOAT_EQ(spawnBar->fillAmount, 1.f);
}

TEST_F(BarTest, ZeroMaximumIsReportedAndLeavesTheBar) {
    bars->setHealthPlayer(40, 100);
    // Dividing by this maximum has no usable result, so the setter logs one error and the bar
    // keeps the 0.4 from the call before.
    bars->setHealthPlayer(5, 0);
    EXPECT_FLOAT_EQ(playerBar->fillAmount, 0.4f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
}

TEST_F(BarTest, BarsWithoutImagesAndStopBoardOnlyLog) {
    Object* o = world.createObject("Bare");
    // Added outside a build scope, so it wakes at once with no references and reports the missing
    // health bar here. The three setters must then cope with null images.
    auto* bare = o->add<StatusIndicator>();
    EXPECT_TRUE(log.contains("STATUS INDICATOR: No health bar object referenced!"));
    bare->setHealthEnemy(1, 2);
    bare->setHealthPlayer(1, 2);
    bare->totalEnemyinLevel(1, 2);
    // Only logs the ratio, 3 / 10 = 0.3.
    bars->stopBoardHealth(3, 10);
    EXPECT_TRUE(log.contains("Stop.............0.3"));
}

TEST(GameProgressBarTest, GreenPartFollowsTheScoreUpToTheMaximum) {
    Time::reset();
    World world;
    CaptureSink log;
    ScopedSink sink{log};
    auto* bar = world.createObject("bar")->add<GameProgressBar>();
    bar->maxScore = 3;
    // Five additions against a maximum of 3: the score stops at 3 and does not run on to 5.
    for (int i = 0; i < 5; ++i) bar->AddScore();
    EXPECT_FLOAT_EQ(bar->currentScore, 3);
    auto q = bar->quads();
    EXPECT_FLOAT_EQ(q[0].x, 10);
    // The first quad is the full-width background and the second the green part. At the maximum
    // both are 200 wide; after the reset the green part has width 0.
    EXPECT_FLOAT_EQ(q[0].w, 200);
    EXPECT_FLOAT_EQ(q[1].w, 200);
    EXPECT_FLOAT_EQ(q[1].h, 20);
    bar->resetScore();
    EXPECT_FLOAT_EQ(bar->quads()[1].w, 0);
    // Each call to AddScore logs both lines, including the two made when the score was already
    // full.
    EXPECT_EQ(log.count("0  0"), 5);
    EXPECT_EQ(log.count("(0, 0)"), 5);
}

}  // namespace

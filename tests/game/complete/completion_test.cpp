// Winning a level: the bonus and its brackets, the double credit, release, counters, gift levels, losses.
#include <gtest/gtest.h>

#include <climits>

#include "CompleteFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/Bonus.h"
#include "game/player/Player.h"
#include "game/shop/openGifts.h"
#include "game/ui/GameWindows.h"

using completetest::kPanel;
using completetest::LevelRun;

namespace {

// Plays levels on the real content and checks what their end leaves behind: coins, release and
// counters in the store, panel texts, the time scale and the loaded scene. A typical test fills
// the store, loads a level, sets points with score(), then wins through winSoon(), loses through a
// huge hit or leaves by a button. The store outlives scene loads, but the spawner does not, so
// currentSpawner() has to be called after a reload and before the next winSoon().
const std::string kSetCoins = "Set coins" + std::string(58, '.');

void score(LevelRun& r, int points) {
    auto* gm = r.world.find<GameMaster>();
    // A failed ASSERT leaves only this helper, which is why it returns void; the calling test
    // carries on with the failure recorded.
    ASSERT_NE(gm, nullptr);
    gm->SetScore(points);
}

/// A level started from a store with Level 3 released and 100 coins, 30 points earned in it.
void startWithThirtyPoints(LevelRun& r, const char* scene) {
    r.store.SetInt("Level", 3);
    r.store.SetInt("TotalCoins", 100);
    // A failed load ends only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // as well.
    ASSERT_TRUE(r.load(scene));
    r.step();
    score(r, 30);
}

int logIndex(const LevelRun& r, const std::string& text) {
    // Finds the first line whose whole text matches. The -1 for a missing line sorts before every
    // real index, so an order check must first make sure that the earlier line exists.
    for (std::size_t i = 0; i < r.log.lines.size(); ++i)
        if (r.log.lines[i].text == text) return static_cast<int>(i);
    return -1;
}

TEST(LevelCompletion, FirstWinPaysBonusAndPointsTwiceAndAReplayPaysThePointsOnce) {
    LevelRun r;
    r.store.SetInt("Level", 3);
    r.store.SetInt("TotalCoins", 5);
    ASSERT_TRUE(r.load("Level3"));
    score(r, 120);
    ASSERT_TRUE(r.winSoon());
    // The run is worth 120 points plus a bonus of 400, and a first win credits that sum twice: 5 +
    // 1040 = 1045.
    EXPECT_EQ(r.store.GetInt("TotalCoins"), 5 + 2 * (120 + 400));
    // Winning raises the released level from 3 to 4 before the bonus is worked out, so the paid
    // mark goes under 4.
    EXPECT_EQ(r.store.GetInt("Level"), 4);
    EXPECT_EQ(r.store.GetInt("LevelBonus4"), 1) << "the bonus is marked under the released level";
    EXPECT_FALSE(r.store.HasKey("LevelBonus3"));
    EXPECT_EQ(r.store.GetInt("SingleLevel3"), 1);
    EXPECT_TRUE(r.shown(kPanel));
    EXPECT_EQ(r.textOf(kPanel + "/BonusLine"), "Level Completed \t\t400");
    EXPECT_EQ(r.textOf(kPanel + "/EarnedLine"), "Earned  \t\t120");
    EXPECT_EQ(r.textOf(kPanel + "/TotalLine"), "Total  \t\t\t520");
    EXPECT_EQ(r.object(kPanel)->get<Bonus>()->BonusCoins, 400);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_EQ(r.spawner->nextWave, -1);
    EXPECT_TRUE(r.log.contains(kSetCoins));
    // The panel releases the next level before the bonus reads "Level".
    ASSERT_GE(logIndex(r, "ButtonNextLevel"), 0);
    EXPECT_LT(logIndex(r, "ButtonNextLevel"), logIndex(r, "LEvel : 4"));
    // World steps go on at time scale 0, so two seconds' worth of frames would reveal a panel that
    // closes by itself.
    r.steps(120);
    EXPECT_TRUE(r.shown(kPanel)) << "the stopped game keeps the panel up";

    ASSERT_TRUE(r.tap(kPanel + "/RetryButton"));
    ASSERT_EQ(r.world.sceneName(), "Level3");
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    // The reload replaced the spawner. winSoon() watches the stored pointer, which this call
    // refreshes.
    ASSERT_TRUE(r.currentSpawner());
    score(r, 90);
    ASSERT_TRUE(r.winSoon());
    // The released level is still 4 and its bonus is marked as paid, so the replay adds the 90
    // points once: 1045 + 90 = 1135.
    EXPECT_EQ(r.store.GetInt("TotalCoins"), 5 + 1040 + 90);
    EXPECT_EQ(r.textOf(kPanel + "/BonusLine"), "Well Done!!!");
    EXPECT_EQ(r.textOf(kPanel + "/EarnedLine"), "Earned  \t\t90");
    EXPECT_EQ(r.textOf(kPanel + "/TotalLine"), "Total  \t\t\t90");
    EXPECT_EQ(r.store.GetInt("Level"), 4);
    EXPECT_EQ(r.store.GetInt("SingleLevel3"), 2);
}

TEST(LevelCompletion, CoinsNearTheLimitOfIntStayThereOnAWin) {
    LevelRun r;
    r.store.SetInt("Level", 3);
    // Only 100 coins of room are left, so even a single credit of 520 would overflow an int. The
    // total has to stop at INT_MAX instead of wrapping to a negative number.
    r.store.SetInt("TotalCoins", INT_MAX - 100);
    ASSERT_TRUE(r.load("Level3"));
    score(r, 120);
    ASSERT_TRUE(r.winSoon());
    EXPECT_EQ(r.store.GetInt("TotalCoins"), INT_MAX);
}

TEST(LevelCompletion, ReplayingAnOldLevelPaysItsBracketAndMarksTheReleasedLevel) {
    LevelRun r;
    // The released level and the played level differ on purpose. Level 20 would fall in the 600
    // bracket, so a bonus of 400 shows that the scene played sets the amount, while the paid mark
    // goes under the released level 20.
    r.store.SetInt("Level", 20);
    ASSERT_TRUE(r.load("Level3"));
    score(r, 100);
    ASSERT_TRUE(r.winSoon());
    EXPECT_EQ(r.textOf(kPanel + "/BonusLine"), "Level Completed \t\t400");
    EXPECT_EQ(r.store.GetInt("TotalCoins"), 2 * (100 + 400));
    EXPECT_EQ(r.store.GetInt("LevelBonus20"), 1);
    EXPECT_FALSE(r.store.HasKey("LevelBonus4"));
    EXPECT_EQ(r.store.GetInt("Level"), 20);
}

TEST(LevelCompletion, BonusBracketsByLevel) {
    // The cases sit on both sides of each change of bracket (15 and 16, 29 and 30, 45 and 46),
    // plus levels 1 and 60 at the ends. The last field tells whether the "Set coins" line is
    // logged, which happens only for the bonus of 400.
    struct Case {
        int level;
        int bonus;
        bool setCoinsLine;
    } cases[] = {{1, 400, true}, {15, 400, true}, {16, 600, false}, {29, 600, false}, {30, 800, false},
                 {45, 800, false}, {46, 1000, false}, {60, 1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Level" + std::to_string(c.level));
        LevelRun r;
        r.store.SetInt("Level", c.level);
        ASSERT_TRUE(r.load("Level" + std::to_string(c.level)));
        score(r, 7);
        Bonus* bonus = r.object(kPanel)->get<Bonus>();
        // Called directly, without winning the level, so the next level is not released and the
        // mark goes under the level being played.
        bonus->LevelComplete();
        EXPECT_EQ(bonus->BonusCoins, c.bonus);
        EXPECT_EQ(r.textOf(kPanel + "/BonusLine"), "Level Completed \t\t" + std::to_string(c.bonus));
        EXPECT_EQ(r.textOf(kPanel + "/TotalLine"), "Total  \t\t\t" + std::to_string(c.bonus + 7));
        // The direct call credits once, not twice as a full win does: level 16 with 7 points gives
        // 607.
        EXPECT_EQ(r.store.GetInt("TotalCoins"), c.bonus + 7);
        EXPECT_EQ(GameMaster::points, c.bonus + 7) << "the bonus joins the level's points";
        EXPECT_EQ(r.store.GetInt("LevelBonus" + std::to_string(c.level)), 1);
        EXPECT_EQ(r.log.contains(kSetCoins), c.setCoinsLine);
    }
}

TEST(LevelCompletion, AnOddStoredBonusMarkIsReportedAndTheEarnedPointsAreCreditedAsOnAReplay) {
    // Neither 0 nor 1, so none of these values is a regular unpaid or paid mark.
    for (const int odd : {2, -1, 7}) {
        SCOPED_TRACE(odd);
        LevelRun r;
        r.store.SetInt("Level", 20);
        // The stored level is 20 and winning Level3 does not raise it, so this is the mark that
        // the bonus looks up.
        r.store.SetInt("LevelBonus20", odd);
        r.store.SetInt("TotalCoins", 5);
        ASSERT_TRUE(r.load("Level3"));
        score(r, 30);
        ASSERT_TRUE(r.winSoon());
        EXPECT_TRUE(r.log.contains("\"LevelBonus20\" holds " + std::to_string(odd) +
                                   "; expected 0 or 1: taken as paid, the earned points are credited as on a replay."));
        EXPECT_EQ(r.store.GetInt("TotalCoins"), 5 + 30) << "the earned points are credited once, no bonus";
        // The odd value is reported but not corrected in the store.
        EXPECT_EQ(r.store.GetInt("LevelBonus20"), odd);
        EXPECT_EQ(r.textOf(kPanel + "/BonusLine"), "Well Done!!!");
        EXPECT_EQ(r.textOf(kPanel + "/EarnedLine"), "Earned  \t\t30");
    }
}

TEST(LevelCompletion, QuickMissionPaysEightHundredEveryTimeAndCountsItself) {
    LevelRun r;
    r.store.SetInt("Level", 5);
    ASSERT_TRUE(r.load("Level0"));
    // The level's 30 points and the fixed bonus of 800 make the 830 expected below.
    score(r, 30);
    ASSERT_TRUE(r.winSoon());
    EXPECT_EQ(r.textOf(kPanel + "/BonusLine"), "Level Completed \t\t800");
    EXPECT_EQ(r.textOf(kPanel + "/EarnedLine"), "Earned  \t\t30");
    EXPECT_EQ(r.textOf(kPanel + "/TotalLine"), "Total  \t\t\t830");
    EXPECT_EQ(r.store.GetInt("TotalCoins"), 830) << "no second credit while \"LevelBonus5\" is unpaid";
    EXPECT_EQ(r.store.GetInt("QuickMission"), 1);
    EXPECT_TRUE(r.log.contains("Level 0"));
    EXPECT_EQ(r.store.GetInt("Level"), 5);
    EXPECT_FALSE(r.store.HasKey("LevelBonus5")) << "the quick mission never marks a bonus";
    EXPECT_FALSE(r.store.HasKey("SingleLevel0"));

    // Once the released level's bonus is paid, the completion credits the same coins again.
    r.store.SetInt("LevelBonus5", 1);
    ASSERT_TRUE(r.tap(kPanel + "/RetryButton"));
    ASSERT_EQ(r.world.sceneName(), "Level0");
    ASSERT_TRUE(r.currentSpawner());
    score(r, 30);
    ASSERT_TRUE(r.winSoon());
    // The second run is again worth 830, but with the mark now set it is credited twice: 830 +
    // 1660 = 2490.
    EXPECT_EQ(r.store.GetInt("TotalCoins"), 830 + 2 * 830);
    EXPECT_EQ(r.store.GetInt("QuickMission"), 2);
}

TEST(LevelCompletion, ButtonNextLevelInLevel19AgainstTheReleasedLevelInMemory) {
    // The stored level decides when there is one; otherwise the value in memory does. Up to 20 the
    // call leaves level 20 stored and time running. Beyond that, as with 25 or 30, the store stays
    // as it was and the game stays stopped.
    struct Case {
        const char* what;
        int stored;  // -1: no "Level" in the store
        int inMemory;
        int levelAfter;  // -1: still absent
        float timeScaleAfter;
    } cases[] = {{"released up to 19", 19, 1, 20, 1.f},
                 {"released beyond", 25, 1, 25, 0.f},
                 {"store empty, memory says 30", -1, 30, -1, 0.f},
                 {"store empty, memory says 20", -1, 20, 20, 1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRun r;
        if (c.stored >= 0) r.store.SetInt("Level", c.stored);
        ASSERT_TRUE(r.load("Level19"));
        // The LevelRun constructor sets this static to 1, so the case's value has to be put in
        // before the panel wakes and reads it.
        ButtonSetting::releasedLevelStatic = c.inMemory;
        engine::Time::timeScale = 0;
        r.object(kPanel)->SetActive(true);  // waking it runs ButtonNextLevel once
        // Stopped again after the first run, so the time scale checked below comes from the direct
        // call alone.
        engine::Time::timeScale = 0;
        r.object(kPanel)->get<ButtonSetting>()->ButtonNextLevel();
        if (c.levelAfter < 0) EXPECT_FALSE(r.store.HasKey("Level"));
        else EXPECT_EQ(r.store.GetInt("Level"), c.levelAfter);
        EXPECT_EQ(engine::Time::timeScale, c.timeScaleAfter);
        // One run from waking the panel and one from the direct call.
        EXPECT_EQ(r.store.GetInt("SingleLevel19"), 2) << "every run counts";
        EXPECT_FALSE(r.store.HasKey("QuickMission"));
    }
}

TEST(LevelCompletion, AGiftLevelOpensItsGiftThenShowsThePanelFiveSecondsLater) {
    LevelRun r;
    r.store.SetInt("Level", 4);
    ASSERT_TRUE(r.load("Level4"));
    score(r, 60);
    ASSERT_TRUE(r.winSoon());
    // The gift is recorded as soon as the level is won, well before the panel shows and the coins
    // are paid.
    EXPECT_EQ(r.store.GetInt("LevelGifts4"), 1);
    EXPECT_TRUE(r.log.contains("Level Name : Level4"));
    EXPECT_EQ(r.store.GetInt("OpenImageWeapons2"), 1);
    EXPECT_EQ(r.store.GetInt("equipWeapons2"), 2);
    engine::Object* opened = r.world.findByName("OpenGift(Clone)");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->children().front()->get<engine::SpriteRenderer>()->sprite.name, "ui_icon_gun1");
    // The game runs on under the gift for 5 s, the panel hidden and nothing paid or released yet.
    for (int i = 0; i < 295; ++i) r.step();
    // At 60 frames a second, 295 frames are about 4.9 s, just short of the delay. The ten further
    // steps below carry it past 5 s.
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_FALSE(r.shown(kPanel));
    EXPECT_EQ(r.store.GetInt("Level"), 4);
    EXPECT_EQ(r.store.GetInt("TotalCoins"), 0);
    EXPECT_EQ(r.world.findByName("OpenGift(Clone)"), nullptr) << "the opened gift is gone after 3.5 s";
    r.steps(10);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_TRUE(r.shown(kPanel));
    EXPECT_EQ(r.store.GetInt("Level"), 5);
    // Paid only once the panel shows: 60 points and 400 bonus, credited twice, make 920.
    EXPECT_EQ(r.store.GetInt("TotalCoins"), 2 * (60 + 400));
    EXPECT_EQ(r.textOf(kPanel + "/TotalLine"), "Total  \t\t\t460");

    ASSERT_TRUE(r.tap(kPanel + "/RetryButton"));
    ASSERT_TRUE(r.currentSpawner());
    score(r, 10);
    ASSERT_TRUE(r.winSoon());
    EXPECT_EQ(engine::Time::timeScale, 0.f) << "a replay goes straight to the panel";
    EXPECT_TRUE(r.shown(kPanel));
    // The log covers both runs, so a count of one shows that the replay did not open the gift
    // again.
    EXPECT_EQ(r.log.count("Dynamite Open"), 1);
    EXPECT_EQ(r.store.GetInt("TotalCoins"), 920 + 10);
}

TEST(LevelCompletion, AGiftLevelWithoutItsGiftEntryCompletesAndSaysSo) {
    LevelRun r;
    ASSERT_TRUE(r.load("Level7"));
    // Emptied after the load and before the win, so the completion finds no entry for this level.
    r.world.find<openGifts>()->allGifts.clear();
    ASSERT_TRUE(r.winSoon());
    EXPECT_TRUE(r.log.contains("No level gift listed for Level7: completing without a gift."));
    EXPECT_TRUE(r.shown(kPanel));
    EXPECT_FALSE(r.store.HasKey("LevelGifts7")) << "the gift is kept for a later completion";
}

TEST(LevelCompletion, ALossPaysThePointsButReleasesAndCountsNoCompletion) {
    LevelRun r;
    r.store.SetInt("Level", 3);
    ASSERT_TRUE(r.load("Level3"));
    r.step();
    score(r, 50);
    ASSERT_NE(Player::Instance, nullptr);
    // Far more damage than the player can take, so that a single hit ends the level.
    Player::Instance->DamageTaken(1000000);
    r.step();
    EXPECT_TRUE(r.shown("PlayerCanvas/LevelFailedPanel"));
    EXPECT_FALSE(r.shown(kPanel));
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    // The store began without coins, so this is the whole payment: the points once and no bonus.
    EXPECT_EQ(r.store.GetInt("TotalCoins"), 50);
    EXPECT_EQ(r.store.GetInt("SingleLevel_Failed3"), 1);
    EXPECT_EQ(r.store.GetInt("Level"), 3);
    EXPECT_FALSE(r.store.HasKey("SingleLevel3"));
    // rfind with position 0 matches only at the start of the key, so this looks for a bonus mark
    // under any level number.
    for (const auto& [key, value] : r.store.entries()) EXPECT_EQ(key.rfind("LevelBonus", 0), std::string::npos) << key;

    ASSERT_TRUE(r.tap("PlayerCanvas/LevelFailedPanel/RetryButton"));
    EXPECT_EQ(r.world.sceneName(), "Level3");
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    // The retry loaded the scene anew; this step lets it start before the new player is hit.
    r.step();
    Player::Instance->DamageTaken(1000000);
    r.step();
    ASSERT_TRUE(r.tap("PlayerCanvas/LevelFailedPanel/LevelPageButton"));
    EXPECT_EQ(r.world.sceneName(), "LevelPage");
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    // The second loss came after a reload and still adds to the same counter.
    EXPECT_EQ(r.store.GetInt("SingleLevel_Failed3"), 2);
}

}  // namespace

namespace {

TEST(LevelPanels, EveryButtonLoadsItsSceneAndSetsTheTimeScaleItShould) {
    struct Case {
        // Next level, retry and the page buttons set time running again. The achievements button
        // stays in the level with the panel up, so its time scale remains 0.
        bool win;  // the level-complete panel, else the pause panel
        const char* button;
        const char* scene;
        float timeScale;
    } cases[] = {{true, "NextLevelButton", "Level4", 1.f},   {true, "RetryButton", "Level3", 1.f},
                 {true, "LevelPageButton", "LevelPage", 1.f}, {true, "ShopButton", "Shop New", 1.f},
                 {true, "HomeButton", "Menu", 1.f},           {true, "AchievementsButton", "Level3", 0.f},
                 {false, "ResumeButton", "Level3", 1.f},      {false, "RetryButton", "Level3", 1.f},
                 {false, "LevelPageButton", "LevelPage", 1.f}, {false, "HomeButton", "Menu", 1.f}};
    for (const Case& c : cases) {
        std::string panel = c.win ? kPanel : "PanelsCanvas/PausePanel";
        SCOPED_TRACE(panel + "/" + c.button);
        LevelRun r;
        r.store.SetInt("Level", 3);
        ASSERT_TRUE(r.load("Level3"));
        if (c.win) {
            ASSERT_TRUE(r.winSoon());
        } else {
            // A paused level is reached through the pause button after a few frames of play, a
            // result panel only by winning.
            r.steps(10);
            ASSERT_TRUE(r.tap("PanelsCanvas/PauseButton"));
            EXPECT_TRUE(r.log.contains("paused"));
        }
        ASSERT_TRUE(r.shown(panel));
        EXPECT_EQ(engine::Time::timeScale, 0.f);
        ASSERT_TRUE(r.tap(panel + "/" + c.button));
        EXPECT_EQ(r.world.sceneName(), c.scene);
        EXPECT_EQ(engine::Time::timeScale, c.timeScale);
        // Staying in Level3 with time running means a retry or a resume, and both must have
        // removed the panel. The achievements case is left out by its time scale of 0.
        if (std::string(c.scene) == "Level3" && c.timeScale == 1.f) {
            EXPECT_FALSE(r.shown(panel));
        }
    }
}

TEST(LevelPanels, TapsStillComingWhenAResultPanelShowsPressNoneOfItsButtons) {
    for (bool win : {true, false}) {
        const std::string panel = win ? kPanel : "PlayerCanvas/LevelFailedPanel";
        SCOPED_TRACE(panel);
        LevelRun r;
        r.store.SetInt("Level", 3);
        ASSERT_TRUE(r.load("Level3"));
        r.step();
        // A press held from the battlefield and let go over a button the panel brought.
        r.world.input().push({engine::InputEvent::Down, engine::Input::worldToScreen({5, -3})});
        r.step();
        if (win) {
            ASSERT_TRUE(r.winSoon());
        } else {
            Player::Instance->DamageTaken(1000000);
            r.step();
        }
        ASSERT_TRUE(r.shown(panel));
        const engine::Vec2 levels = r.object(panel + "/LevelPageButton")->get<engine::UIRect>()->screenRect().center();
        int frames = 0;
        // tap() and steps() advance frames on their own, so the hook counts them all from the
        // moment the panel shows.
        r.afterStep = [&] { ++frames; };
        r.world.input().push({engine::InputEvent::Up, levels});
        r.step();
        // Quick taps at where the enemies were, landing on the buttons for the next 0.4 s.
        for (const char* button : {"HomeButton", "ShopButton", "RetryButton", "LevelPageButton"}) {
            // The two panels need not have the same buttons; one that is absent is skipped.
            if (!r.object(panel + "/" + button)) continue;
            // The second argument turns off the wait for the panel in tap(), which would otherwise
            // hide what is tested here.
            ASSERT_TRUE(r.tap(panel + "/" + button, true));
            r.steps(4);
        }
        // The release takes one frame and each button six, two for the tap and four after it. With
        // all four buttons present that makes 25, still inside the half second of 30 frames.
        ASSERT_LT(frames, 30);
        EXPECT_EQ(r.world.sceneName(), "Level3");
        EXPECT_TRUE(r.shown(panel)) << "the player sees the result";
        EXPECT_EQ(engine::Time::timeScale, 0.f);
        // Fills up to exactly 30 frames, so the next tap is the first one after the half second.
        // With 25 frames used, five are left.
        r.steps(30 - frames);
        ASSERT_TRUE(r.tap(panel + "/ShopButton", true)) << "half a second after it showed the panel takes presses";
        EXPECT_EQ(r.world.sceneName(), "Shop New");
    }
}

TEST(LevelPanels, NextLevelAfterTheLastLevelLeadsToTheLevelPage) {
    LevelRun r;
    r.store.SetInt("Level", 60);
    ASSERT_TRUE(r.load("Level60"));
    ASSERT_TRUE(r.winSoon());
    // The released level goes one beyond the last scene, so the next level button must not build a
    // scene name from it.
    EXPECT_EQ(r.store.GetInt("Level"), 61) << "the galleries read the stored level";
    ASSERT_TRUE(r.tap(kPanel + "/NextLevelButton"));
    EXPECT_EQ(r.world.sceneName(), "LevelPage");
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    // Reaching the level page is not enough: the log also shows that no load of a 61st level was
    // tried on the way.
    EXPECT_FALSE(r.log.contains("Scene 'Level61' couldn't be loaded: it does not exist."));
}

TEST(LevelPanels, OnAResultPanelThePauseToggleDoesNothing) {
    struct Case {
        bool win;
        bool key;  // Escape, else the pause button
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.win ? "won" : "lost") + (c.key ? ", Escape" : ", pause button"));
        LevelRun r;
        r.store.SetInt("Level", 3);
        ASSERT_TRUE(r.load("Level3"));
        r.step();
        score(r, 50);
        const std::string panel = c.win ? kPanel : "PlayerCanvas/LevelFailedPanel";
        if (c.win) {
            ASSERT_TRUE(r.winSoon());
        } else {
            Player::Instance->DamageTaken(1000000);
            Player::Instance->DamageTaken(10);  // a second hit in the same frame
            r.step();
        }
        ASSERT_TRUE(r.shown(panel));
        // Read after the result is settled, so any later payment shows up as a difference.
        const int coins = r.store.GetInt("TotalCoins");
        // An odd number of presses, so that a working toggle would not end up back where it
        // started.
        for (int press = 0; press < 3; ++press) {
            if (c.key) {
                r.world.input().push({engine::InputEvent::KeyPress, {}, engine::Key::Escape});
                r.step();
            } else {
                // The result is ignored on purpose: whether or not the button can still be tapped,
                // the checks below must hold.
                r.tap("PanelsCanvas/PauseButton");
            }
            r.steps(30);
            // Whatever reaches the player now changes nothing.
            Player::Instance->DamageTaken(100);
        }
        EXPECT_EQ(engine::Time::timeScale, 0.f);
        EXPECT_TRUE(r.shown(panel));
        EXPECT_FALSE(r.shown("PanelsCanvas/PausePanel"));
        EXPECT_FALSE(r.log.contains("resumed"));
        EXPECT_EQ(r.store.GetInt("TotalCoins"), coins) << "paid once";
        // The missing key reads as 0 after a win. After a loss the hit of 10 in the same frame and
        // the later hits of 100 must not raise the counter above 1.
        EXPECT_EQ(r.store.GetInt("SingleLevel_Failed3"), c.win ? 0 : 1) << "counted once";
        EXPECT_EQ(r.store.GetInt("Level"), c.win ? 4 : 3);
    }
}

TEST(LevelPanels, TheGiftDisplayCannotBeLeftAndItsWinIsRecorded) {
    LevelRun r;
    r.store.SetInt("Level", 4);
    ASSERT_TRUE(r.load("Level4"));
    r.step();
    score(r, 30);
    // Returns as soon as the spawner reports the end, which in a gift level is while the gift is
    // on display and the game still runs.
    ASSERT_TRUE(r.winSoon());
    ASSERT_EQ(r.store.GetInt("LevelGifts4"), 1) << "the gift shows";
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    // No pause, so no way out before the win is recorded: neither Escape nor the pause button stops it.
    r.world.input().push({engine::InputEvent::KeyPress, {}, engine::Key::Escape});
    r.step();
    EXPECT_FALSE(r.shown("PanelsCanvas/PausePanel"));
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    r.tap("PanelsCanvas/PauseButton");
    EXPECT_FALSE(r.shown("PanelsCanvas/PausePanel"));
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    // The full 5 s are stepped on top of the frames already used by the Escape press and the tap,
    // so the delay has surely run out.
    r.steps(5 * 60);
    EXPECT_TRUE(r.shown(kPanel));
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_EQ(r.store.GetInt("Level"), 5);
    // The release to level 5 comes first here too, so the bonus is marked under 5 and not under 4.
    EXPECT_EQ(r.store.GetInt("LevelBonus5"), 1);
    EXPECT_EQ(r.store.GetInt("TotalCoins"), 2 * (30 + 400));
}

TEST(LevelPanels, ALevelStartsRunningHoweverItWasReached) {
    // Retry from the failure panel, with a missile reaching the dead player before the reload.
    LevelRun r;
    r.store.SetInt("Level", 3);
    ASSERT_TRUE(r.load("Level3"));
    r.step();
    score(r, 50);
    Player::Instance->DamageTaken(1000000);
    r.step();
    ASSERT_TRUE(r.shown("PlayerCanvas/LevelFailedPanel"));
    // Called directly instead of through a tap, which would step the world. This leaves room for a
    // hit between the request and the reload, which happens in the next step.
    r.world.find<GameWindows>()->Retry();
    Player::Instance->DamageTaken(100);
    r.step();
    EXPECT_EQ(r.world.sceneName(), "Level3");
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_FALSE(r.shown("PlayerCanvas/LevelFailedPanel"));
    // The hit on the dead player neither counts a second loss nor pays the 50 points again.
    EXPECT_EQ(r.store.GetInt("SingleLevel_Failed3"), 1);
    EXPECT_EQ(r.store.GetInt("TotalCoins"), 50);
    // A level opened while the game stood still (a stopped menu, a shop) runs from its first frame.
    engine::Time::timeScale = 0;
    // The load is only requested here and takes effect in the step that follows.
    r.world.loadScene("Level4");
    r.step();
    EXPECT_EQ(r.world.sceneName(), "Level4");
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    // The spawner is looked up in the condition itself because the stored pointer still belongs to
    // the earlier scene. The 6 s limit leaves one second to spare.
    ASSERT_TRUE(r.runUntil([&] { return r.currentSpawner()->state == WaveSpawner::SpawnState::SPAWNING; }, 6))
        << "the first step starts after its 5 s";
}

}  // namespace

namespace {

TEST(LevelPanels, LeavingALevelBeforeItsEndKeepsWhatItEarnedAndNothingIsPaidTwice) {
    enum class End { Playing, Won, Lost };
    struct Case {
        const char* scene;
        End end;
        const char* button;  // on the pause panel while playing, else on the result panel
        // Leaving and losing pay just the 30 points. A first win of Level3 credits 430 twice,
        // which is 860. A win of Level0 credits 830 once, since the bonus of the released level 3
        // is still unpaid.
        int paid;            // coins the run adds
    } cases[] = {{"Level0", End::Playing, "HomeButton", 30},   {"Level0", End::Playing, "LevelPageButton", 30},
                 {"Level3", End::Playing, "RetryButton", 30},  {"Level3", End::Playing, "HomeButton", 30},
                 {"Level3", End::Lost, "LevelPageButton", 30}, {"Level3", End::Won, "HomeButton", 2 * (30 + 400)},
                 {"Level0", End::Won, "HomeButton", 30 + 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        LevelRun r;
        ASSERT_NO_FATAL_FAILURE(startWithThirtyPoints(r, c.scene));
        std::string panel = "PanelsCanvas/PausePanel";
        if (c.end == End::Playing) {
            ASSERT_TRUE(r.tap("PanelsCanvas/PauseButton"));
        } else if (c.end == End::Won) {
            ASSERT_TRUE(r.winSoon());
            panel = kPanel;
        } else {
            Player::Instance->DamageTaken(1000000);
            r.step();
            panel = "PlayerCanvas/LevelFailedPanel";
        }
        ASSERT_TRUE(r.tap(panel + "/" + c.button));
        // A retry ends in the same scene, so it is compared with an empty name, which any loaded
        // scene differs from. The other buttons must have led out of the level.
        EXPECT_NE(r.world.sceneName(), c.button == std::string("RetryButton") ? "" : c.scene);
        EXPECT_EQ(r.store.GetInt("TotalCoins"), 100 + c.paid);
        EXPECT_EQ(r.store.GetInt("SingleLevel_Failed3"), c.end == End::Lost ? 1 : 0) << "leaving is no loss";
    }

    // Two ways out and a fatal hit in the frame of leaving: paid once, no loss counted.
    LevelRun r;
    ASSERT_TRUE(r.load("Level0"));
    r.step();
    score(r, 30);
    auto* windows = r.world.find<GameWindows>();
    ASSERT_NE(windows, nullptr);
    // No step separates these three calls, so all of them act on the level before any scene change
    // is carried out.
    windows->homePage();
    Player::Instance->DamageTaken(1000000);
    windows->Levelpage();
    r.step();
    // This store was not given 100 coins, so the total is exactly the one payment.
    EXPECT_EQ(r.store.GetInt("TotalCoins"), 30);
    EXPECT_EQ(r.store.GetInt("SingleLevel_Failed0"), 0);
}

}  // namespace

namespace {

TEST(LevelPanels, QuittingInTheMiddleOfALevelKeepsWhatItEarnedOnce) {
    // Playing has no branch of its own below: the run is quit right after the points are set, with
    // no panel open.
    enum class End { Playing, Paused, Won, Lost };
    struct Case {
        const char* scene;
        End end;
        int paid;  // coins the run adds
    } cases[] = {{"Level0", End::Playing, 30}, {"Level3", End::Paused, 30}, {"Level3", End::Lost, 30},
                 {"Level3", End::Won, 2 * (30 + 400)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(static_cast<int>(c.end)));
        LevelRun r;
        ASSERT_NO_FATAL_FAILURE(startWithThirtyPoints(r, c.scene));
        if (c.end == End::Paused) {
            ASSERT_TRUE(r.tap("PanelsCanvas/PauseButton"));
        } else if (c.end == End::Won) {
            ASSERT_TRUE(r.winSoon());
        } else if (c.end == End::Lost) {
            Player::Instance->DamageTaken(1000000);
            r.step();
        }
        r.world.quit();
        // Ending the run is what must save the points of an unfinished level. The second call
        // checks that repeating it pays nothing more.
        r.world.endRun();
        r.world.endRun();
        // For a won or lost level the coins were already credited when the result came up, so
        // quitting must add nothing to them.
        EXPECT_EQ(r.store.GetInt("TotalCoins"), 100 + c.paid);
        EXPECT_EQ(r.store.GetInt("SingleLevel_Failed3"), c.end == End::Lost ? 1 : 0) << "quitting is no loss";
    }

    // Left through the pause panel, then quit on the page it opened: paid once.
    LevelRun r;
    ASSERT_TRUE(r.load("Level0"));
    r.step();
    score(r, 30);
    ASSERT_TRUE(r.tap("PanelsCanvas/PauseButton"));
    ASSERT_TRUE(r.tap("PanelsCanvas/PausePanel/HomeButton"));
    // The points were paid on the way out through the pause panel, so ending the run on the menu
    // has nothing left to pay.
    r.world.endRun();
    EXPECT_EQ(r.store.GetInt("TotalCoins"), 30);
}

}  // namespace

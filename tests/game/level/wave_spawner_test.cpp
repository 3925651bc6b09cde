// The wave spawner's state machine on real level scenes: runs, rates, extra spawns, the end of a level.
#include "game/level/WaveSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "LevelFixture.h"
#include "engine/ui/Image.h"
#include "game/state/StateSummary.h"

#include <nlohmann/json.hpp>
#include "engine/content/Loader.h"
#include "game/level/WaveCatalogue.h"
#include "game/shop/Gift.h"
#include "game/shop/RandomGift.h"
#include "game/shop/openGifts.h"

using leveltest::Level;
using State = WaveSpawner::SpawnState;

namespace {

// Drives the wave spawner frame by frame through real level scenes and checks when it changes
// state, what it spawns and how a level ends. The fixture steps the world at 60 frames a second,
// logs what spawns and, unless sweep is off, removes enemies so that steps can clear. run gathers
// a Trace of the spawner, and timesOf gives spawn times measured from a chosen moment. Scene
// loading draws the totals, so tests that need another total set the timer's static fields after
// the load.
constexpr double kFrame = 1.0 / 60.0;

/// Game time at which the spawner first shows `s` after time `from`, or -1.
struct Trace {
    // One frame's copy of the spawner's public state, taken because the spawner itself shows just
    // the present.
    struct Point {
        double time;
        State state;
        int nextWave;
        int totalEnemy;
        bool isSpawn;
    };
    std::vector<Point> points;
    void record(const WaveSpawner& w) { points.push_back({engine::Time::time, w.state, w.nextWave, w.totalEnemy, w.isSpawn}); }
    // Points are in time order, so the first match is the earliest. Pass `from` for a state that
    // comes back: COUNTING also holds before the first run, so the pause after a step has to be
    // searched for from a later time.
    double first(State s, double from = 0) const {
        for (const Point& p : points)
            if (p.time >= from && p.state == s) return p.time;
        return -1;
    }
    // The time step n became current, which is before its first spawn because a pause comes
    // between. Returns -1 if the recording never reached it.
    double firstWave(int n) const {
        for (const Point& p : points)
            if (p.nextWave == n) return p.time;
        return -1;
    }
};

// Steps the world for the given game time and records after each frame, so a point shows the state
// that frame ended with. The spawner must be set, as it is read without a check.
Trace run(Level& l, double seconds) {
    Trace t;
    for (long long i = 0; i < static_cast<long long>(seconds * 60); ++i) {
        l.step();
        t.record(*l.spawner);
    }
    return t;
}

// Times are in spawn order and relative to `from`; a spawn before it gives a negative number.
// Names need the "(Clone)" that spawned copies carry.
std::vector<double> timesOf(const Level& l, const std::string& name, double from) {
    std::vector<double> out;
    for (const auto& s : l.spawned)
        if (s.name == name) out.push_back(s.time - from);
    return out;
}

// A wait can end only on a frame, so an event may come up to one frame late. The small extra
// absorbs rounding in the summed time.
bool near(double a, double b) { return std::abs(a - b) <= kFrame + 1e-6; }

TEST(WaveSpawner, OneRunCountsSpawnsWaitsAndPausesBetweenSteps) {
    Level l;
    ASSERT_TRUE(l.load("Level1"));  // steps 0(2,2):1 / 0(2,3):1 / ...
    Trace t = run(l, 20);
    double spawning = t.first(State::SPAWNING);
    EXPECT_TRUE(near(spawning, 5)) << spawning;  // the first pause of timeBetweenWaves
    ASSERT_GE(l.spawned.size(), 2u);
    // Exact equality holds because both times are the clock of the same frame.
    EXPECT_EQ(l.spawned[0].time, spawning);  // the first enemy comes in the frame the run starts
    EXPECT_TRUE(near(l.spawned[1].time - spawning, 1));
    double waiting = t.first(State::WAITING);
    // The run also waits after its last spawn: with two enemies at rate 1 they come at 0 and 1 s,
    // and WAITING starts at 2 s.
    EXPECT_TRUE(near(waiting - l.spawned[1].time, 1)) << "one wait of 1 / rate after the last spawn";
    double counting = t.first(State::COUNTING, waiting);
    EXPECT_GT(counting, waiting);
    EXPECT_LE(counting - waiting, 1 + kFrame) << "the battlefield is searched at most once a second";
    // The step number moves on in the same frame as the state, not when the next run starts.
    EXPECT_EQ(t.firstWave(1), counting);
    double next = t.first(State::SPAWNING, counting);
    EXPECT_TRUE(near(next - counting, 5)) << next - counting;
    for (const auto& s : l.spawned) {
        EXPECT_EQ(s.name, "1Enemy(Clone)");
        EXPECT_FLOAT_EQ(s.position.x, 18);
        EXPECT_TRUE(s.position.y <= -4.8f && s.position.y >= -6.2f) << s.position.y;
    }
    // The count of enemies left drops at the spawn, not at the death.
    EXPECT_EQ(timer::enemy, timer::totalEnemyinLevel - static_cast<float>(l.spawned.size()));
}

TEST(WaveSpawner, LivingEnemiesHoldTheStepOpen) {
    Level l;
    ASSERT_TRUE(l.load("Level1"));
    // Nothing removes the enemies now. The run starts at 5 s and is waiting by 7 s, so 12 s leaves
    // several searches that must find someone alive.
    l.sweep = false;
    run(l, 12);
    EXPECT_EQ(l.spawner->state, State::WAITING);
    EXPECT_EQ(l.spawner->nextWave, 0);
    l.world.destroy(l.world.findByName("1Enemy(Clone)"));
    run(l, 3);
    EXPECT_EQ(l.spawner->nextWave, 0) << "one enemy is still there";
    l.sweep = true;
    // Searches are up to a second apart, so 1.1 s is enough for one to find the field empty.
    Trace t = run(l, 1.1);
    EXPECT_EQ(l.spawner->nextWave, 1);
}

TEST(WaveSpawner, TheFasterRunEndsTheStepWhileSlowerRunsGoOn) {
    Level l;
    ASSERT_TRUE(l.load("Level17"));  // step 0: 8(2,3):0.5 + 2(5,6):0.3 + 5(5,6):0.1 + 3(3,5):0.3
    Trace t = run(l, 60);
    double start = t.first(State::SPAWNING);
    double waiting = t.first(State::WAITING);
    // Rate 0.5 means 2 s a wait: spawns at 0 and 2 s, and the run ends at 4 s. A search within the
    // next second then opens step 1, hence the limit of 5 s below.
    EXPECT_TRUE(near(waiting - start, 4)) << "two spawns of record 8 at rate 0.5, then one wait";
    double step1 = t.firstWave(1);
    ASSERT_GT(step1, 0);
    EXPECT_LE(step1 - start, 5 + 2 * kFrame);
    std::vector<double> slow = timesOf(l, "5EnemyHat(Clone)", start);
    ASSERT_EQ(slow.size(), 5u);
    // Rate 0.1 puts the five spawns at 0, 10, 20, 30 and 40 s, long after step 1 has begun.
    for (std::size_t i = 0; i < slow.size(); ++i) EXPECT_TRUE(near(slow[i], 10.0 * static_cast<double>(i))) << i << ": " << slow[i];
    EXPECT_GT(start + slow.back(), step1 + 5) << "record 5 still spawns after the next step started";
}

TEST(WaveSpawner, ASlowRunEndingInThePauseDoesNotSkipTheNextStep) {
    // Level 17: step 0's rate-0.3 run of record 2 ends at about 16.7 s, in the pause after step 1;
    // every step must still add its enemies, one after the other.
    Level l;
    ASSERT_TRUE(l.load("Level17"));
    std::vector<int> addedBy(4, 0);
    int lastWave = 0, lastTotal = 0;
    for (int i = 0; i < 120 * 60 && l.spawner->nextWave != -1; ++i) {
        l.step();
        int now = l.spawner->nextWave;
        if (now != lastWave) {
            // A run that ends late must not push the step number on a second time, so the number
            // may rise by one or become -1, which marks the end.
            ASSERT_TRUE(now == lastWave + 1 || now == -1) << "step " << lastWave << " went to " << now;
            ASSERT_LT(lastWave, static_cast<int>(addedBy.size())) << "level 17 has four steps";
            // totalEnemy grows by a step's whole draw, so the difference since the last change is
            // what this step added.
            addedBy[static_cast<std::size_t>(lastWave)] = l.spawner->totalEnemy - lastTotal;
            lastWave = now;
            lastTotal = l.spawner->totalEnemy;
        }
    }
    EXPECT_EQ(l.spawner->nextWave, -1);
    // The lower draws of step 0 are 2 + 5 + 5 + 3 = 15. An upper bound is not drawn when it is
    // above the lower one, so just the (3,5) group can add one more.
    EXPECT_GE(addedBy[0], 15);
    EXPECT_EQ(addedBy[1], 12);
    EXPECT_GE(addedBy[2], 16);
}

// A run reads the rate from its record at each wait instead of keeping the one it started with. A
// number in square brackets names the record that receives the group's rate, which may be another
// than the one spawned.
TEST(WaveSpawner, RatesWrittenToARecordGovernItsRunsAlreadyGoing) {
    Level l;
    ASSERT_TRUE(l.load("Level19"));  // step 0: 6(2,3) [8]:0.5 + 3(5,6) [2]:0.3 + 2(5,6) [5]:0.8 + 3(3,5):0.8
    Trace t = run(l, 12);
    double start = t.first(State::SPAWNING);
    // Record 6 keeps its own rate 1: the split group's rate went to record 8.
    std::vector<double> hat = timesOf(l, "6EnemyHat(Clone)", start);
    ASSERT_EQ(hat.size(), 2u);
    EXPECT_TRUE(near(hat[1], 1));
    // Record 2 runs at the 0.3 the group before wrote to it.
    std::vector<double> birds = timesOf(l, "1Bird(Clone)", start);
    ASSERT_GE(birds.size(), 3u);
    EXPECT_TRUE(near(birds[1], 10.0 / 3)) << birds[1];
    // Record 3's first run waited 1 s at rate 1; every later wait uses the 0.8 the last group wrote.
    std::vector<double> brutes = timesOf(l, "4Enemy(Clone)", start);
    auto at = [&](double s) { return std::any_of(brutes.begin(), brutes.end(), [&](double b) { return near(b, s); }); };
    EXPECT_TRUE(at(1.0));
    EXPECT_TRUE(at(2.25));
    EXPECT_TRUE(at(3.5));
    EXPECT_TRUE(at(4.75));
    // Spawns at 2 and 3 s would mean the first run had kept rate 1. With 0.8 the waits are 1.25 s,
    // giving 1, 2.25, 3.5 and 4.75 s.
    EXPECT_FALSE(at(2.0));
    EXPECT_FALSE(at(3.0));
    EXPECT_EQ(l.spawner->waves[3].rate, 0.8f);
    EXPECT_EQ(l.spawner->waves[8].rate, 0.5f);
}

TEST(WaveSpawner, ExtraSpawnsHoldTheStepOpenUntilTheirTimelineEnds) {
    Level l;
    ASSERT_TRUE(l.load("Level24"));  // 5(2,3):0.3 + E; 5 s: 2(10,11):1 / 15 s: 2(10,11):1 / 20 s: 5(4,5):1
    Trace t = run(l, 60);
    double start = t.first(State::SPAWNING);
    double done = t.firstWave(1);
    ASSERT_GT(done, 0);
    std::vector<double> birds = timesOf(l, "1Bird(Clone)", start);
    std::erase_if(birds, [&](double b) { return b >= done - start; });  // step 1 spawns birds too
    ASSERT_EQ(birds.size(), 20u);
    EXPECT_TRUE(near(birds.front(), 5));
    // Each delay counts from the start of the extra run before it, not from its end: 5 s, then 5 +
    // 15 = 20 s, then 20 + 20 = 40 s.
    EXPECT_TRUE(near(birds[10], 20));
    std::vector<double> hats = timesOf(l, "5EnemyHat(Clone)", start);
    ASSERT_GE(hats.size(), 6u);
    // The first two hats belong to the main run, so index 2 is the first one of the last extra
    // run.
    EXPECT_TRUE(near(hats[2], 40)) << hats[2];
    // Empty from 7 s on between the runs, yet the step waits for the last run (4 spawns from 40 s).
    EXPECT_GT(done - start, 44 - kFrame);
    EXPECT_LE(done - start, 45 + 2 * kFrame);
    bool heldAt30 = false;
    for (const auto& p : t.points)
        if (near(p.time - start, 30)) heldAt30 = p.isSpawn && p.nextWave == 0;
    // The second group of birds ends at 29 s and the next run starts at 40 s. At 30 s nothing is
    // alive or spawning, and isSpawn alone keeps step 0 open.
    EXPECT_TRUE(heldAt30);
    int atDone = 0;
    for (const auto& p : t.points)
        if (p.time < done) atDone = p.totalEnemy;
    EXPECT_GE(atDone, 2 + 10 + 10 + 4);
    EXPECT_LE(atDone, 2 + 10 + 10 + 5);
}

TEST(WaveSpawner, ClearingTheLastStepBelowTheTotalCompletesTheLevel) {
    // The draws fall short of the total: the last cleared step ends the level through the same
    // completion as reaching the total (a gift level opens its gift first).
    struct Case {
        const char* scene;
        int steps;
        bool gift;
    } cases[] = {{"Level2", 8, false}, {"Level4", 9, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Level l;
        ASSERT_TRUE(l.load(c.scene));
        timer::totalEnemyinLevel = 1000;  // the draws never reach it
        int lastStep = 0;
        ASSERT_TRUE(l.runUntil([&] {
            // nextWave turns to -1 at the end, so the last real step number has to be kept while
            // it is still there.
            if (l.spawner->nextWave >= 0) lastStep = l.spawner->nextWave;
            return l.spawner->nextWave == -1;
        }, 900));
        EXPECT_EQ(lastStep, c.steps - 1) << "every step ran once";
        EXPECT_LT(l.spawner->totalEnemy, 1000);
        EXPECT_TRUE(l.log.contains("timer.totalEnemyinLevel : 1000  totalEnemy" + std::to_string(l.spawner->totalEnemy)));
        EXPECT_EQ(l.log.contains("Level Name : " + std::string(c.scene)), c.gift);
        // 5 s are 300 frames, and one more lets the stop take effect. Without a gift the game has
        // already stopped.
        if (c.gift) l.steps(301);  // the gift shows for 5 s
        EXPECT_EQ(engine::Time::timeScale, 0.f);
        EXPECT_TRUE(l.spawner->_lvlComp && l.spawner->_lvlComp->activeSelf());
        bool paid = false;
        for (const auto& [key, value] : l.store.entries()) paid |= key.rfind("LevelBonus", 0) == 0 && value == 1;
        EXPECT_TRUE(paid) << "the bonus is paid";
        // Nothing is tried (or logged) after the end, even with the game running again.
        engine::Time::timeScale = 1;
        std::size_t lines = l.log.lines.size();
        std::size_t spawned = l.spawned.size();
        run(l, 10);
        EXPECT_EQ(l.spawned.size(), spawned);
        EXPECT_LE(l.log.lines.size(), lines + 1) << l.log.lines.back().text;
    }
}

TEST(WaveSpawner, ReachingTheTotalCompletesTheLevel) {
    Level l;
    ASSERT_TRUE(l.load("Level2"));
    float total = timer::totalEnemyinLevel;
    ASSERT_TRUE(l.runUntil([&] { return l.spawner->nextWave == -1; }, 900));
    // A step is counted as a whole, so the level can end above its total.
    EXPECT_GE(static_cast<float>(l.spawner->totalEnemy), total);
    EXPECT_TRUE(l.log.contains("timer.totalEnemyinLevel : " + logNumber(total) + "  totalEnemy" + std::to_string(l.spawner->totalEnemy)));
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    std::size_t spawned = l.spawned.size();
    run(l, 30);
    EXPECT_EQ(l.spawned.size(), spawned);
    EXPECT_EQ(l.spawner->nextWave, -1);
}

TEST(WaveSpawner, TheRandomGiftIsAskedAtTheGiftStep) {
    Level l(3);
    ASSERT_TRUE(l.load("Level1"));  // the first four steps add 11, below every total: step 4 always runs
    l.world.createObject("RandomGift")->add<RandomGift>();
    // Level 1 draws a total of 12 to 14, which the 11 enemies of the first four steps cannot
    // reach.
    ASSERT_TRUE(l.runUntil([&] { return l.spawner->nextWave == -1; }, 300));
    auto at = [&](const std::string& text) {
        for (std::size_t i = 0; i < l.log.lines.size(); ++i)
            if (l.log.lines[i].text == text) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(at(" 4 Level "), 0);
    // A missing line gives -1, so this also fails if the gift was not asked for at all.
    EXPECT_LT(at(" 4 Level "), at("method Call"));
    EXPECT_EQ(l.log.count("method Call"), 1);
    EXPECT_GE(l.spawner->totalEnemy, 15);
    // Level 1 is a gift level: its gift opens first and the level stops 5 s later.
    EXPECT_TRUE(l.log.contains("Level Name : Level1"));
    l.steps(301);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
}

TEST(WaveSpawner, AGiftLevelOpensItsGiftOnceThenCompletesFiveSecondsLater) {
    // The store is shared by both plays and declared outside the loop, so it outlives each Level.
    // It is set before the load so that the second play starts with what the first one saved.
    engine::MemoryStore store;
    for (int play = 0; play < 2; ++play) {
        Level l;
        l.world.setStore(&store);
        ASSERT_TRUE(l.load("Level4"));
        timer::totalEnemyinLevel = 1;  // done after the first step
        auto* og = l.world.createObject("Gifts")->add<openGifts>();
        openGifts::AllGifts m16;
        m16.name = "M16";
        m16.levelName = "Level4";
        m16.index = 4;
        m16.shopIndex = 1;
        m16.shopItemsIndex = 2;
        og->allGifts.push_back(m16);
        l.world.createObject("Gift")->add<Gift>();
        ASSERT_TRUE(l.runUntil([&] { return l.spawner->nextWave == -1; }, 60));
        EXPECT_EQ(store.GetInt("LevelGifts4"), 1);
        if (play == 0) {
            EXPECT_TRUE(l.log.contains("Level Name : Level4"));
            EXPECT_TRUE(l.log.contains("Dynamite Open"));
            EXPECT_EQ(store.GetInt("OpenImageWeapons2"), 1);
            EXPECT_EQ(store.GetInt("equipWeapons2"), 2);
            EXPECT_EQ(store.GetInt("NoOfWeapons2"), 2);
            EXPECT_EQ(engine::Time::timeScale, 1.f) << "the gift shows first";
            // 299 frames are just under 5 s and the game must still run; two more pass the mark
            // and it must have stopped.
            l.steps(299);
            EXPECT_EQ(engine::Time::timeScale, 1.f);
            l.steps(2);
            EXPECT_EQ(engine::Time::timeScale, 0.f);
        } else {
            // "LevelGifts4" is already 1 from the first play, so the gift is not opened again and
            // the level stops at once.
            EXPECT_FALSE(l.log.contains("Dynamite Open"));
            EXPECT_EQ(engine::Time::timeScale, 0.f) << "a replay goes straight to the panel";
        }
    }
}

TEST(WaveSpawner, QuickMissionDrawsBelowOpenEnemyAndNeverABigOne) {
    const auto& waves0 = [] {
        Level l;
        l.load("Level0");
        std::vector<std::string> names;
        for (const auto& w : l.spawner->waves) names.push_back(w.enemy.name() + "(Clone)");
        return names;
    }();
    int redraws = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        Level l(seed);
        // The value is stored before the load so that the scene starts with it.
        l.store.SetInt("openEnemy", 8);
        ASSERT_TRUE(l.load("Level0"));
        ASSERT_TRUE(l.runUntil([&] { return l.spawner->nextWave == -1; }, 200)) << "seed " << seed;
        EXPECT_EQ(l.spawned.size(), 25u);
        // With "openEnemy" at 8 the draw covers positions 0 to 7, but 7 is a big enemy and is
        // drawn again, which leaves the first seven records.
        std::set<std::string> allowed(waves0.begin(), waves0.begin() + 7);
        for (const auto& s : l.spawned) EXPECT_TRUE(allowed.count(s.name)) << s.name << " seed " << seed;
        int indexLines = 0, numbers = 0;
        for (const auto& line : l.log.lines) {
            if (line.text.rfind("iiiiiiiiiindex  : ", 0) == 0) ++indexLines;
            // A re-draw logs a bare number, so a line made of digits alone counts as one.
            if (!line.text.empty() && line.text.find_first_not_of("0123456789") == std::string::npos) ++numbers;
        }
        EXPECT_EQ(indexLines, 1);
        EXPECT_LE(numbers, 5) << "at most one re-draw line per step";
        redraws += numbers;
    }
    EXPECT_GT(redraws, 0) << "some step drew record 7 and drew again";
    Level l;
    ASSERT_TRUE(l.load("Level0"));
    ASSERT_TRUE(l.runUntil([&] { return l.spawner->nextWave == -1; }, 200));
    EXPECT_EQ(l.countNamed("1Enemy(Clone)"), 25) << "without \"openEnemy\" every step uses record 0";
    EXPECT_TRUE(l.log.contains("iiiiiiiiiindex  : 0"));
    EXPECT_TRUE(near(l.spawned[1].time - l.spawned[0].time, 2)) << "quick runs go at rate 0.5";
}

TEST(WaveSpawner, AnOpenEnemyBeyondTheRecordsIsReportedAndKeptInRange) {
    Level l;
    l.store.SetInt("openEnemy", 40);
    ASSERT_TRUE(l.load("Level0"));
    ASSERT_TRUE(l.runUntil([&] { return l.spawner->nextWave == -1; }, 200));
    EXPECT_EQ(l.spawned.size(), 25u);
    // The limit falls back to the 22 records there are. Big enemies are still left out, even with
    // the whole range open.
    EXPECT_TRUE(l.log.contains("\"openEnemy\" is 40 but Level0 has 22 wave records: drawing below 22."));
    for (const char* big : {"7Boss(Clone)", "Cannon(Clone)", "15Boss(Clone)", "21Boss(Clone)"}) EXPECT_EQ(l.countNamed(big), 0);
}

TEST(WaveSpawner, WithoutSpawnPointsTheRunsGoOnAndSpawnNothing) {
    Level l;
    // No scene is loaded, just its name set, so the level's steps apply while the world has no
    // spawn points. One record is enough because the first steps of level 1 use record 0.
    l.world.setSceneName("Level1");
    auto* w = l.world.createObject("Spawner")->add<WaveSpawner>();
    w->waves.resize(1);
    w->waves[0].enemy = engine::loadTemplate("prefab/enemies/1Enemy");
    l.spawner = w;
    // A total far above what the steps add keeps the level from ending before step 1.
    timer::totalEnemyinLevel = 100;
    ASSERT_TRUE(l.runUntil([&] { return w->nextWave == 1; }, 20));
    EXPECT_TRUE(l.spawned.empty());
    // Enemies are counted when the step starts, so the two are in the total although none could
    // appear. The message comes once, not once per missed spawn.
    EXPECT_EQ(w->totalEnemy, 2);
    EXPECT_EQ(l.log.count("No spawn points referenced."), 1);
}

TEST(WaveSpawner, TheRemainingEnemiesBarEmptiesOnePartPerSpawn) {
    Level l;
    ASSERT_TRUE(l.load("Level15"));  // total 21; the steps add 8 + 3 + 5 + 4, then the boss
    engine::Image* fill = l.world.findByName("Fill")->get<engine::Image>();
    EXPECT_EQ(fill->fillAmount, 1.f);
    ASSERT_TRUE(l.runUntil([&] { return l.spawned.size() == 1; }, 10));
    EXPECT_FLOAT_EQ(fill->fillAmount, 20.f / 21.f);
    ASSERT_TRUE(l.runUntil([&] { return l.spawner->nextWave == -1; }, 300));
    EXPECT_EQ(l.countNamed("7Boss(Clone)"), 1);
    // The bar is enemies left divided by the total: 8 + 3 + 5 + 4 + 1 = 21 spawns bring it to
    // exactly 0.
    EXPECT_EQ(fill->fillAmount, 0.f);
    // Spawns beyond the total go below zero, unclamped.
    Level more;
    ASSERT_TRUE(more.load("Level15"));
    // Both values must change together, or the bar would start from a wrong share. The first
    // step's 8 stay below 10 and the next 3 make 11, so the bar ends at (10 - 11) / 10 = -0.1.
    timer::totalEnemyinLevel = timer::enemy = 10;
    ASSERT_TRUE(more.runUntil([&] { return more.spawner->nextWave == -1; }, 300));
    EXPECT_EQ(more.spawned.size(), 11u);  // 8, then 3 more
    EXPECT_FLOAT_EQ(more.world.findByName("Fill")->get<engine::Image>()->fillAmount, -0.1f);
}

TEST(WaveSpawner, TheCompletePanelIsHiddenWhileTheGameRuns) {
    Level l;
    ASSERT_TRUE(l.load("Level1"));
    engine::Object* panel = l.world.createObject("Panel");
    l.spawner->_lvlComp = panel;
    l.step();
    EXPECT_FALSE(panel->activeSelf());
    panel->SetActive(true);
    // The level ends by stopping time and showing the panel. If frames with time stopped also hid
    // it, the panel would vanish right after it appeared.
    engine::Time::timeScale = 0;
    l.steps(3);
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace

namespace {

TEST(WaveSpawner, TheStateDumpShowsTheLevelAndTheSpawner) {
    Level l;
    ASSERT_TRUE(l.load("Level15"));
    // The first pause lasts 5 s, so 6 s is enough to catch the frame the run starts.
    ASSERT_TRUE(l.runUntil([&] { return l.spawner->state == State::SPAWNING; }, 6));
    nlohmann::json s;
    StateSummary::fill(s);
    EXPECT_EQ(s["levelNo"], 15);
    EXPECT_EQ(s["totalEnemyinLevel"], 21.0);
    // One enemy has already spawned in this frame, so 21 - 1 = 20 are left, while totalEnemy below
    // already holds all 8 of the step.
    EXPECT_EQ(s["enemy"], 20.0);
    EXPECT_EQ(s["spawner"]["state"], "SPAWNING");
    EXPECT_EQ(s["spawner"]["nextWave"], 0);
    EXPECT_EQ(s["spawner"]["totalEnemy"], 8);
    // The run starts because the countdown has run out, so it stands at zero or slightly below,
    // depending on where the frame fell.
    EXPECT_LE(s["spawner"]["waveCountdown"].get<double>(), 0.0);
}

}  // namespace

// A whole level played headless with taps only: shots at the enemies, a pause, the panel's next-level button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "CompleteFixture.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"

using completetest::kPanel;
using completetest::LevelRun;

namespace {

/// What a player tapping at the nearest enemy earns: every enemy that leaves the battlefield
/// has been shot dead, so its points are the level's points.
struct Tally {
    struct Seen {
        engine::ObjRef ref;
        int points;
        bool bird;
    };
    std::vector<Seen> alive;
    // One flash per shot: a shot that hits an enemy at the muzzle is gone within its frame, its flash is not.
    std::vector<engine::ObjRef> shots;
    int earned = 0, groundKills = 0, birdKills = 0;

    void look(engine::World& w) {
        for (engine::Object* o : w.objects())
            if (o->name == "Flash0(Clone)" && std::find(shots.begin(), shots.end(), o->ref()) == shots.end()) shots.push_back(o->ref());
        for (EnemyM* e : w.findAll<EnemyM>()) note(e->object(), e->EnemyPoints, false);
        for (EnemyBird* b : w.findAll<EnemyBird>()) note(b->object(), b->birdPoints, true);
        for (auto it = alive.begin(); it != alive.end();) {
            if (w.resolve(it->ref)) {
                ++it;
                continue;
            }
            earned += it->points;
            (it->bird ? birdKills : groundKills) += 1;
            it = alive.erase(it);
        }
    }
    void note(engine::Object& o, int points, bool bird) {
        if (o.removing()) return;
        for (const Seen& s : alive)
            if (s.ref == o.ref()) return;
        alive.push_back({o.ref(), points, bird});
    }
};

TEST(ScriptedLevel, TapsWinLevelThreeAndTheStoreHoldsExactlyTheRewards) {
    LevelRun r(7);
    r.sweep = false;
    // A player who has come this far: the first-run defaults and level 3 released.
    for (auto [k, v] : std::initializer_list<std::pair<const char*, int>>{
             {"forAllTheFirst", 1}, {"Reapers", 5}, {"shotGunClip", 6}, {"OpenImageWeapons1", 1}, {"equipWeapons1", 1},
             {"Level", 3}, {"Volume", 1}})
        r.store.SetInt(k, v);
    ASSERT_TRUE(r.load("Level3"));
    Tally tally;
    r.afterStep = [&] { tally.look(r.world); };
    bool paused = false;
    long long frames = 0;
    while (!r.shown(kPanel) && frames < 60 * 600) {
        // Once, early on: pause with the button, see the game stand still, resume from the panel.
        if (!paused && engine::Time::time > 8) {
            paused = true;
            ASSERT_TRUE(r.tap("PanelsCanvas/PauseButton"));
            EXPECT_EQ(engine::Time::timeScale, 0.f);
            EXPECT_TRUE(r.shown("PanelsCanvas/PausePanel"));
            double t = engine::Time::time;
            r.tapWorld({5, -5});
            EXPECT_EQ(engine::Time::time, t);
            ASSERT_TRUE(r.tap("PanelsCanvas/PausePanel/ResumeButton"));
            EXPECT_EQ(engine::Time::timeScale, 1.f);
            EXPECT_FALSE(r.shown("PanelsCanvas/PausePanel"));
        }
        engine::Object* target = nullptr;
        for (const char* tag : {"enemy", "enemyBird"})
            r.world.forEachWithTag(engine::internTag(tag), [&](engine::Object* o) {
                engine::Vec2 p = o->transform.position();
                if (p.x < 15.5f && (!target || p.x < target->transform.position().x)) target = o;
            });
        if (target) r.tapWorld(target->transform.position());
        else r.step();
        frames += target ? 2 : 1;
    }
    ASSERT_TRUE(r.shown(kPanel)) << "level 3 not won after " << frames / 60 << " s";
    const int earned = tally.earned;
    ASSERT_GT(earned, 0);
    std::printf("[ scripted  ] Level3 won by taps in %.1f s of game time: %d kills, %zu shots, %d points earned\n",
                engine::Time::time, tally.groundKills + tally.birdKills, tally.shots.size(), earned);
    EXPECT_EQ(GameMaster::points, earned + 400);
    EXPECT_EQ(r.textOf(kPanel + "/EarnedLine"), "Earned  \t\t" + std::to_string(earned));

    ASSERT_TRUE(r.tap(kPanel + "/NextLevelButton"));
    EXPECT_EQ(r.world.sceneName(), "Level4");
    EXPECT_EQ(engine::Time::timeScale, 1.f);

    std::map<std::string, int> want{{"forAllTheFirst", 1}, {"Reapers", 5}, {"shotGunClip", 6}, {"OpenImageWeapons1", 1},
                                    {"equipWeapons1", 1}, {"Volume", 1},
                                    {"TotalCoins", 2 * (earned + 400)}, {"Level", 4}, {"LevelBonus4", 1}, {"SingleLevel3", 1}};
    // Every shotgun shot also counts down the stored "NoOfWeapons1", below zero.
    want["NoOfWeapons1"] = -static_cast<int>(tally.shots.size());
    if (tally.groundKills) want["KillEnemy"] = tally.groundKills;
    if (tally.birdKills) want["KillBird"] = tally.birdKills;
    std::map<std::string, int> have;
    for (const auto& [k, v] : r.store.entries()) have[k] = v;
    EXPECT_EQ(have, want);
}

}  // namespace

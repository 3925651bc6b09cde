// The player: health and loss, level-start health from defenses, body contacts, gun poses.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "game/enemies/BatArrowM1.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"
#include "game/explosives/DefenseVisibility.h"
#include "game/level/GameMaster.h"
#include "game/level/timer.h"
#include "game/player/Player.h"
#include "game/player/gunChoose.h"
#include "game/ui/down3.h"

using namespace engine;

namespace {

/// The player fragment of the level base, built on its own into a scene named "Level3".
class PlayerTest : public ::testing::Test {
protected:
    // The clock, random seed, gun index, points, freeze flag and the null audio's play list live
    // outside the fixture, so values left by one test would reach the next unless they are put
    // back here. The store is attached before a test builds anything, because health and defenses
    // are read from it on the first frame.
    void SetUp() override {
        Time::reset();
        Random::seed(3);
        gunChoose::gunIndex = 0;
        GameMaster::points = 0;
        EnemyM::isFreezeOn = false;
        world.setStore(&store);
        Audio::null()->played.clear();
    }
    // A lost level sets the time scale to 0. Putting it back keeps a test that ends during a loss,
    // or stops early on a failed check, from freezing later ones.
    void TearDown() override { Time::timeScale = 1; }

    // The twelve clips are named after their index, so a played name such as "effect11" tells
    // which entry was chosen. The build scope holds back waking until the list is full. Tests that
    // check sounds call this before load().
    void soundPlayer() {
        World::BuildScope build(world);
        Object* o = world.createObject("SoundEffects");
        o->add<AudioSource>();
        auto* d = o->add<down3>();
        for (int i = 0; i < 12; ++i) d->audioClip.push_back("effect" + std::to_string(i));
    }
    // Clip names come back in the order they were played since SetUp, so a comparison with a
    // one-element vector also proves that nothing else sounded.
    static std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const auto& p : Audio::null()->played) out.push_back(p.clip);
        return out;
    }

    /// Builds the fragment; `withDefenses` false leaves the defenses' first frame out.
    Player* load(bool withDefenses = true) {
        // Scene name and level number agree on 3, which matches the "SingleLevel_Failed3" key the
        // loss tests read.
        world.setSceneName("Level3");
        lvl = world.createObject("LevelController")->add<timer>();
        lvl->levelNo = 3;
        auto scene = ContentLoader::instance().compileText("player-test", R"({"include": ["fragments/level/player", "fragments/level/explosives"]})", false);
        ContentLoader::build(world, *scene);
        // This has to come before the step below: the defenses set the player's maximum health on
        // their first frame, and an inactive object does not get one.
        if (!withDefenses) world.findByName("Defenses")->SetActive(false);
        world.step();
        return Player::Instance;
    }
    Object* panel() const { return Player::Instance->lvlFail; }
    // Reads the fill actually drawn, not the player's numbers, so it also proves that a hit was
    // passed on to the bar. With 70 of 100 left it gives 0.7.
    float bar() const { return world.findByName("PlayerHealth")->findChild("Fill")->get<Image>()->fillAmount; }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    /// A moving thing (dynamic body, trigger box) placed on the player.
    Object* toucher(const std::string& name, const std::string& tag) {
        // The scope keeps the object asleep until its tag, position and collider are set. Without
        // gravity it stays on the player until the contact is handled in the next step. Callers
        // add a missile script afterwards, before stepping.
        World::BuildScope build(world);
        Object* o = world.createObject(name);
        o->setTag(tag);
        o->transform.setPosition(Player::Instance->transform().position());
        o->add<Rigidbody2D>()->gravityScale = 0;
        o->add<BoxCollider2D>()->isTrigger = true;
        return o;
    }

    // Members are destroyed in reverse order, so the world, which holds a pointer to the store,
    // goes before the store does.
    MemoryStore store;
    World world;
    timer* lvl = nullptr;
    CaptureSink log;
    // Declared after the log it writes to, so the redirection ends before the log is destroyed.
    ScopedSink sink{log};
};

TEST_F(PlayerTest, DamageStopsAtZeroAndTheLevelIsLostOnce) {
    Player* p = load();
    // Init() brings current health to the new maximum. Without it the 5000 from the defenses'
    // first frame would still be counted down and the 30 below would not leave 70.
    p->playerStats.Health = 100;
    p->playerStats.Init();
    GameMaster::points = 40;
    store.SetInt("TotalCoins", 7);

    p->DamageTaken(30);
    EXPECT_EQ(p->playerStats.curHealth(), 70);
    EXPECT_FLOAT_EQ(bar(), 0.7f);
    EXPECT_FALSE(panel()->activeSelf());

    // 70 - 500 would be -430, but health stops at 0. The same call opens the panel, counts the
    // failure, pays the 40 points onto the 7 stored coins (47) and stops the clock.
    p->DamageTaken(500);
    EXPECT_EQ(p->playerStats.curHealth(), 0);
    EXPECT_TRUE(panel()->activeSelf());
    EXPECT_EQ(store.GetInt("SingleLevel_Failed3"), 1);
    EXPECT_EQ(store.GetInt("TotalCoins"), 47);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_FLOAT_EQ(bar(), 0);

    // The panel stays while the game stands still and goes when it runs again.
    steps(30);
    EXPECT_TRUE(panel()->activeSelf());
    // Half speed is not enough to close the panel; it goes on the first frame at full speed.
    Time::timeScale = 0.5f;
    steps(1);
    EXPECT_TRUE(panel()->activeSelf());
    Time::timeScale = 1;
    steps(1);
    EXPECT_FALSE(panel()->activeSelf());

    // Hits at 0 after the game runs again (or in the same frame) neither count nor pay the loss again.
    p->DamageTaken(5);
    p->DamageTaken(5);
    EXPECT_EQ(p->playerStats.curHealth(), 0);
    EXPECT_EQ(store.GetInt("SingleLevel_Failed3"), 1);
    EXPECT_EQ(store.GetInt("TotalCoins"), 47);
    // A second loss would have set the time scale back to 0, so this also shows that the loss did
    // not run again.
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(PlayerTest, WithoutTheDefensesTheFirstHitEndsTheLevel) {
    // With no defense to raise it the maximum stays 0, and a single point of damage loses the
    // level. This first hit at 0 does count, unlike hits at 0 after a loss.
    Player* p = load(false);
    EXPECT_EQ(p->playerStats.Health, 0);
    p->DamageTaken(1);
    EXPECT_TRUE(panel()->activeSelf());
    EXPECT_EQ(store.GetInt("SingleLevel_Failed3"), 1);
}

TEST_F(PlayerTest, MaximumHealthComesFromTheLastOwnedDefenseInListOrder) {
    // Each owned number maps to its own maximum, with 5000 when none is owned. For {1, 3} the
    // result is 7000, not 5500, and for {4, 2} it is 8000, so the order in which the keys were
    // stored has no influence.
    struct Case {
        std::vector<int> owned;
        int health;
    } cases[] = {{{}, 5000}, {{1}, 5500}, {{1, 3}, 7000}, {{4, 2}, 8000}, {{2}, 6000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.owned));
        // Ownership is read on the first frame, so every case needs a fresh world and store.
        // Player::Instance then refers to the player built last.
        World local;
        MemoryStore s;
        local.setStore(&s);
        for (int d : c.owned) s.SetInt("OpenImageDefense" + std::to_string(d), 1);
        s.SetInt("OpenImageDefense5", 1);  // not in the list: ignored
        auto scene = ContentLoader::instance().compileText("player-test", R"({"include": ["fragments/level/player", "fragments/level/explosives"]})", false);
        ContentLoader::build(local, *scene);
        local.step();
        EXPECT_EQ(Player::Instance->playerStats.Health, c.health);
        EXPECT_EQ(Player::Instance->playerStats.curHealth(), c.health);
        for (int d = 1; d <= 4; ++d) {
            // Only owned defenses may stay visible, so each of the four objects is checked,
            // including those whose health was overruled by a later entry.
            bool owned = std::find(c.owned.begin(), c.owned.end(), d) != c.owned.end();
            EXPECT_EQ(local.findByName("Defenses")->findChild("Defense" + std::to_string(d))->activeSelf(), owned) << d;
        }
    }
}

TEST_F(PlayerTest, DefenseListOrderDecidesNotTheHighestHealth) {
    // Owned defenses listed 1 then 3 with 6000 and 5500: the later entry wins.
    store.SetInt("OpenImageDefense1", 1);
    store.SetInt("OpenImageDefense3", 1);
    Player* p = nullptr;
    {
        World::BuildScope build(world);
        p = world.createObject("Player")->add<Player>();
        auto* dv = world.createObject("Defenses")->add<DefenseVisibility>();
        // Set inside the scope so the list is complete before the first frame. The health values
        // fall along the list, which separates "last owned wins" (5500) from "highest wins"
        // (6000); in the shipped list both rules would agree.
        dv->defenseList = {{"sandbags", 1, nullptr, 6000}, {"barbed wire", 3, nullptr, 5500}};
    }
    world.step();
    EXPECT_EQ(p->playerStats.Health, 5500);
    EXPECT_EQ(p->playerStats.curHealth(), 5500);
}

TEST_F(PlayerTest, FrogTongueFollowsTheStoredFrogKey) {
    // A stored 0 hides both objects and 1 shows them, whatever their state was. Any change for 2
    // would show up, since that case is run from both starting states.
    struct Case {
        int stored;
        bool startsShown, shown;
    } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}, {2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        World local;
        MemoryStore s;
        local.setStore(&s);
        s.SetInt("OpenImageDefense2", c.stored);
        Object* line = local.createObject("LineRendrer");
        Object* tongue = local.createObject("FrogTung");
        line->SetActive(c.startsShown);
        tongue->SetActive(c.startsShown);
        auto* dv = local.createObject("Defenses")->add<DefenseVisibility>();
        dv->LineRendrer = line;
        dv->FrogTung = tongue;
        local.step();
        EXPECT_EQ(line->activeSelf(), c.shown);
        EXPECT_EQ(tongue->activeSelf(), c.shown);
    }
}

TEST_F(PlayerTest, BatMissileCostsWhatItCarriesWhateverBirdsTheSceneHolds) {
    soundPlayer();
    Player* p = load();
    ASSERT_EQ(p->playerStats.curHealth(), 5000);

    Object* bullet = toucher("BatBullet(Clone)", "BatBullet");
    bullet->add<BatArrowM1>();
    steps(1);
    // The script's default damage applies: 5000 - 20 = 4980. The missile is used up by the hit, so
    // a second step could not charge it again.
    EXPECT_EQ(p->playerStats.curHealth(), 4980);
    EXPECT_EQ(played(), std::vector<std::string>{"effect11"});
    EXPECT_EQ(world.findByName("BatBullet(Clone)"), nullptr);
    Object* hit = world.resolve(p->a);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "BatHit(Clone)");
    steps(31);  // the hit effect goes after half a second
    EXPECT_EQ(world.resolve(p->a), nullptr);

    // A crow is the first bird in the scene; the missile came from a bat captain.
    {
        World::BuildScope build(world);
        // The bird's 20 differs from the missile's 30 on purpose: 4980 - 30 = 4950, while taking
        // the damage from the first bird found would leave 4960.
        world.createObject("crow")->add<EnemyBird>()->PlayerDamage = 20;
    }
    toucher("BatBullet(Clone)", "BatBullet")->add<BatArrowM1>()->damage = 30;
    steps(1);
    EXPECT_EQ(p->playerStats.curHealth(), 4950);
}

TEST_F(PlayerTest, FireMissileCostsAHundredAndStays) {
    soundPlayer();
    Player* p = load();
    // The arrow has a body, a box, a name and a tag but no script, so the hundred points cannot
    // come from a damage field on it. Unlike the bat missile it still exists after the hit.
    Object* arrow = toucher("ShooterArrow(Clone)", "ShooterArrow");
    steps(1);
    EXPECT_EQ(p->playerStats.curHealth(), 4900);
    EXPECT_EQ(played(), std::vector<std::string>{"effect11"});
    EXPECT_EQ(world.resolve(arrow->ref()), arrow);
}

TEST_F(PlayerTest, BodyContactHurtsNamedCopiesAndSpikesHurtEveryGroundEnemy) {
    // Two sources add up: 75 for a body contact by certain named copies and 15 from the spikes.
    // "8EnemyHat(Clone)" with spikes loses 75 + 15 = 90. "8EnemyHat" without the suffix and
    // "1Enemy(Clone)" lose only the 15, and a doubled suffix loses nothing.
    struct Case {
        const char* name;
        const char* tag;
        bool spikes;
        int damage;
        int spikeLines;
    } cases[] = {
        {"8EnemyHat(Clone)", "enemy", true, 90, 1},     {"8EnemyHat(Clone)", "enemy", false, 75, 0},
        {"4Enemy(Clone)", "enemy", false, 75, 0},        {"8EnemyHat 20(Clone)", "enemy", true, 90, 1},
        {"1Enemy(Clone)", "enemy", true, 15, 1},         {"8EnemyHat", "enemy", true, 15, 1},
        {"4Enemy(Clone)(Clone)", "enemy", false, 0, 0},  {"1Enemy(Clone)", "enemy", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.spikes ? " spikes" : ""));
        World local;
        MemoryStore s;
        local.setStore(&s);
        s.SetInt("OpenImageDefense4", c.spikes ? 1 : 0);
        // A new sink per case starts the count of "OPen" at zero; the line appears once for each
        // spike hit.
        CaptureSink lines;
        ScopedSink scoped{lines};
        auto scene = ContentLoader::instance().compileText("player-test", R"({"include": ["fragments/level/player", "fragments/level/explosives"]})", false);
        ContentLoader::build(local, *scene);
        local.step();
        EnemyM* e = nullptr;
        {
            World::BuildScope build(local);
            Object* o = local.createObject(c.name);
            o->setTag(c.tag);
            o->transform.setPosition(Player::Instance->transform().position() + Vec2{0.5f, 0});
            o->add<Rigidbody2D>()->gravityScale = 0;
            o->add<BoxCollider2D>()->isTrigger = true;
            e = o->add<EnemyM>();
            // Set before the enemy wakes, so current health starts from 300 too. That is well
            // above the largest loss of 90, so the enemy survives to be read.
            e->stats.Health = 300;
        }
        local.step();  // first frame of the enemy
        local.step();  // contact
        EXPECT_EQ(e->stats.curHealth(), 300 - c.damage);
        EXPECT_EQ(lines.count("OPen"), c.spikeLines);
    }
}

TEST_F(PlayerTest, GunPicturesTakeEachGunsPose) {
    Player* p = load();
    // One row per gun index. Both pictures share the scale, but only the idle one is rotated; the
    // firing picture is expected at 0 for every gun.
    struct Pose {
        Vec2 idle;
        float rot, scale;
        Vec2 fire;
    } table[] = {{{1.68f, 0.56f}, 10.4f, 0.25f, {1.732f, 0.771f}},
                 {{1.769f, 0.554f}, 11.55f, 0.5f, {1.816f, 0.779f}},
                 {{1.6f, 0.452f}, 9.88f, 0.55f, {1.64f, 0.702f}},
                 {{1.274f, 0.542f}, 20.89f, 0.6f, {1.328f, 0.863f}}};
    for (int gun = 0; gun < 4; ++gun) {
        SCOPED_TRACE(gun);
        gunChoose::gunIndex = gun;
        // Changing the index alone moves nothing. The pose is applied by these two calls, which
        // read the index at that moment.
        p->moveG(true);
        p->shootG(true);
        const Transform& idle = p->moveGun->transform;
        const Transform& fire = p->shootGun->transform;
        EXPECT_EQ(idle.localPosition(), table[gun].idle);
        EXPECT_FLOAT_EQ(idle.localRotation(), table[gun].rot);
        EXPECT_EQ(idle.localScale(), (Vec2{table[gun].scale, table[gun].scale}));
        EXPECT_EQ(fire.localPosition(), table[gun].fire);
        EXPECT_FLOAT_EQ(fire.localRotation(), 0);
        EXPECT_EQ(fire.localScale(), (Vec2{table[gun].scale, table[gun].scale}));
    }
    // Out of range: shown and hidden only.
    gunChoose::gunIndex = 7;
    p->moveG(false);
    EXPECT_FALSE(p->moveGun->activeSelf());
    // Index 7 has no pose, so the picture keeps the one from the last pass of the loop, gun 3.
    EXPECT_EQ(p->moveGun->transform.localPosition(), table[3].idle);
}

TEST_F(PlayerTest, GunChangeDuringTheShootingAnimationEndsPosedForTheNewGun) {
    gunChoose::gunIndex = 2;  // creation poses the idle picture as the shotgun whatever the gun
    Player* p = load();
    // This is the pose of gun 0, although the index was 2 before the player was built.
    EXPECT_EQ(p->moveGun->transform.localPosition(), (Vec2{1.68f, 0.56f}));
    EXPECT_FALSE(p->shootGun->activeSelf());

    gunChoose::gunIndex = 0;
    // Swaps the idle picture for the firing one and leaves a delayed reset pending; five frames
    // later that reset has not run yet.
    p->shootAnim();
    steps(5);
    EXPECT_FALSE(p->moveGun->activeSelf());
    EXPECT_TRUE(p->shootGun->activeSelf());
    // What the gun buttons do: the new number, then the idle picture shown.
    gunChoose::gunIndex = 1;
    p->moveG(true);
    p->shootG(false);
    // Long enough for the pending reset to run. It must use the gun chosen meanwhile, so both
    // pictures end in the pose of gun 1, not of gun 0, which fired.
    steps(30);
    EXPECT_EQ(log.count("Method Call"), 1);
    EXPECT_TRUE(p->moveGun->activeSelf());
    EXPECT_FALSE(p->shootGun->activeSelf());
    EXPECT_EQ(p->moveGun->transform.localPosition(), (Vec2{1.769f, 0.554f}));
    EXPECT_EQ(p->shootGun->transform.localPosition(), (Vec2{1.816f, 0.779f}));
    EXPECT_EQ(p->anim->currentState(), "idle");
}

TEST_F(PlayerTest, ShotsInQuickSuccessionResetTheGunOnceAfterTheLast) {
    Player* p = load();
    // Shots at frames 0, 6 and 12 put the check below 18 frames after the first one.
    for (int i = 0; i < 3; ++i) {
        p->shootAnim();
        steps(6);
    }
    EXPECT_EQ(log.count("Method Call"), 0);
    EXPECT_TRUE(p->shootGun->activeSelf());
    // Now the last shot is 18 frames old and the reset has run. The first shot had reached the
    // same age without one, so each new shot replaces the pending reset instead of adding another.
    steps(12);
    EXPECT_EQ(log.count("Method Call"), 1);
    EXPECT_TRUE(p->moveGun->activeSelf());
}

}  // namespace

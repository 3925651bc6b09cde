// Ground enemy: walking and leaving, attack cycle and freeze, hat, burning, death and its pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/store/MemoryStore.h"
#include "game/enemies/EnemyM.h"
#include "game/enemies/TextOnSpotScript.h"
#include "game/explosives/Freez.h"
#include "game/level/GameMaster.h"
#include "game/player/Player.h"
#include "game/ui/down3.h"

using namespace engine;

namespace {

// Builds ground enemies by hand and drives them through direct calls and world steps of a sixtieth
// of a second. Outcomes are read from the enemy's fields, the animator's trigger history, the list
// of played clips, the log and the store. The freeze and stop flags are static and shared by all
// enemies, so they are cleared both before and after each test. The tests call destroyHat and
// DestroyEnemy themselves, in place of the animation events that end a hat's flight or a death.
struct Kind {
    int health = 100;
    float speed = 3;
    int damage = 10;
    int points = 25;
    // The built enemy has a hat object either way; this flag decides whether the hat reacts to
    // hits.
    bool isHat = false;
    int hatOff = 0;
};

class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        Random::seed(5);
        EnemyM::isFreezeOn = false;
        Freez::isOnlyFreeze = false;
        Freez::isStop = false;
        GameMaster::points = 0;
        world.setStore(&store);
        // The list of played clips is shared by all tests, so earlier sounds would otherwise be
        // counted here.
        Audio::null()->played.clear();
        World::BuildScope build(world);
        Object* sound = world.createObject("SoundPlayer");
        sound->add<AudioSource>();
        auto* d = sound->add<down3>();
        // Each clip is named after its index, so a test can tell which one was played: "effect9"
        // goes with an attack and "effect4" with the end of a death.
        for (int i = 0; i < 12; ++i) d->audioClip.push_back("effect" + std::to_string(i));
        world.createObject("GameMaster")->add<GameMaster>();
    }
    void TearDown() override {
        EnemyM::isFreezeOn = false;
        Freez::isOnlyFreeze = false;
        Freez::isStop = false;
    }

    // Health is set before Init, which makes it the current health too. The figure stands at x
    // -13, and the tests place their enemies relative to that.
    Player* player(int health = 1000) {
        World::BuildScope build(world);
        Object* o = world.createObject("Player");
        o->setTag("Player");
        o->transform.setPosition({-13, -5});
        o->add<BoxCollider2D>()->isTrigger = true;
        auto* p = o->add<Player>();
        p->playerStats.Health = health;
        p->playerStats.Init();
        return p;
    }
    /// A walker with a recording animation controller, a hat and a burn visual.
    EnemyM* enemy(Vec2 at, const Kind& k = {}, const char* name = "1Enemy(Clone)") {
        // The fields below are filled in while the build scope is open. Tests that hit the enemy
        // step the world once first, to give it its first frame.
        World::BuildScope build(world);
        Object* o = world.createObject(name);
        o->setTag("enemy");
        o->transform.setPosition(at);
        o->add<Rigidbody2D>()->gravityScale = 0;
        o->add<BoxCollider2D>()->isTrigger = true;
        o->add<Animator>();
        Object* hat = world.createObject("Hat");
        hat->setParent(o);
        Object* burn = world.createObject("Burn");
        burn->setParent(o);
        auto* e = o->add<EnemyM>();
        e->stats.Health = k.health;
        e->moveSpeed = k.speed;
        e->playerDamageAmount = k.damage;
        e->EnemyPoints = k.points;
        e->isHat = k.isHat;
        e->hatOffHealth = k.hatOff;
        e->hat = hat;
        e->burnEnemy = burn;
        return e;
    }
    Object* wall(const char* tag, Vec2 at) {
        Object* o = world.createObject(tag);
        o->setTag(tag);
        o->transform.setPosition(at);
        o->add<BoxCollider2D>()->isTrigger = true;
        return o;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    // Counts over the animator's whole history, so expected numbers grow through a test: 3 means
    // two earlier attacks and one new.
    static int triggers(EnemyM* e, const std::string& name) {
        const auto& h = e->object().get<Animator>()->triggerHistory();
        return static_cast<int>(std::count(h.begin(), h.end(), name));
    }
    static int played(const std::string& clip) {
        const auto& p = Audio::null()->played;
        return static_cast<int>(std::count_if(p.begin(), p.end(), [&](const NullAudio::Played& x) { return x.clip == clip; }));
    }
    int texts() const { return static_cast<int>(world.findAll<TextOnSpotScript>().size()); }

    MemoryStore store;
    World world;
    CaptureSink log;
    ScopedSink sink{log};
};

TEST_F(EnemyTest, WalksLeftAtItsSpeedAndLeavesPastMinusTwentyUnpaid) {
    struct Case {
        Vec2 at;
        bool halted;
        int framesToStay, framesToGo;
    } cases[] = {
        {{-18.9f, -6}, false, 2, 3},  // 0.5 a frame: -19.4, -19.9 stay; -20.4 goes
        {{-20.5f, -6}, true, 0, 1},   // halted ones go too, in their first frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x);
        Kind k;
        k.speed = 30;
        EnemyM* e = enemy(c.at, k);
        e->isMove = c.halted;
        Object* o = &e->object();
        ObjRef ref = o->ref();
        steps(c.framesToStay);
        // The halted case has no frame to survive, so there is nothing to check before its first
        // step.
        if (c.framesToStay > 0) {
            ASSERT_NE(world.resolve(ref), nullptr);
            EXPECT_FLOAT_EQ(o->transform.position().y, -6);
        }
        // Only the remaining frames: 3 - 2 = 1 for the walker, 1 - 0 = 1 for the halted one.
        steps(c.framesToGo - c.framesToStay);
        EXPECT_EQ(world.resolve(ref), nullptr);
    }
    // Walking out on the left is not a kill: no count, no points, no text and no sound.
    EXPECT_EQ(store.GetInt("KillEnemy"), 0);
    EXPECT_EQ(GameMaster::points, 0);
    EXPECT_EQ(texts(), 0);
    EXPECT_TRUE(Audio::null()->played.empty());
}

TEST_F(EnemyTest, AttacksAtContactAndEveryFourSecondsButNotWhileFrozen) {
    Player* p = player(1000);
    Kind slow;
    slow.speed = 0.5f;  // thawed, it walks on through the player: slow enough to stay on screen
    EnemyM* e = enemy({-11.5f, -5}, slow);
    int frames = 0;
    // Steps until the first damage, so the 240-frame cycle below is counted from the contact
    // itself, wherever the boxes happen to meet. At 0.5 a second the cap allows one unit of
    // walking.
    while (p->playerStats.curHealth() == 1000 && frames < 120) {
        world.step();
        ++frames;
    }
    ASSERT_EQ(p->playerStats.curHealth(), 990) << "no contact after " << frames << " frames";
    EXPECT_TRUE(e->isMove);
    EXPECT_EQ(triggers(e, "attack"), 1);
    EXPECT_EQ(played("effect9"), 1);
    Vec2 halted = e->transform().position();

    // Four seconds are 240 frames: nothing on the 239th, the second hit on the next.
    steps(239);
    EXPECT_EQ(p->playerStats.curHealth(), 990);
    steps(1);
    EXPECT_EQ(p->playerStats.curHealth(), 980);
    // Logged by the timed attack only; the attack at contact has already happened without this
    // line.
    EXPECT_EQ(log.count("isFreezeOn : False"), 1);

    e->freezeOn();
    EXPECT_TRUE(EnemyM::isFreezeOn);
    EXPECT_FALSE(e->object().get<Animator>()->enabled);
    // The cycle keeps its rhythm through the freeze, so exactly one attack falls due here, the
    // third since contact.
    steps(240);
    EXPECT_EQ(p->playerStats.curHealth(), 980);
    EXPECT_EQ(triggers(e, "attack"), 3);  // the attack plays on, without damage
    EXPECT_EQ(played("effect9"), 3);
    EXPECT_EQ(log.count("isFreezeOn : True"), 1);
    EXPECT_EQ(e->transform().position(), halted);

    e->freezeOff();
    EXPECT_FALSE(EnemyM::isFreezeOn);
    EXPECT_TRUE(e->object().get<Animator>()->enabled);
    // The fourth attack, 4 s after the one without damage. In that time this enemy walks about 2
    // units; at the default speed of 3 it would walk 12 and be removed past x -20 before it could
    // strike.
    steps(240);
    EXPECT_EQ(p->playerStats.curHealth(), 970);
}

TEST_F(EnemyTest, EachContactWithThePlayerAddsAnAttackCycle) {
    Player* p = player(1000);
    EnemyM* e = enemy({-12.5f, -5});
    // The boxes overlap from the start, so the contact and its first hit come within two frames.
    steps(2);
    ASSERT_EQ(p->playerStats.curHealth(), 990);
    // Out of reach and back in: a second contact, a second cycle beside the first.
    e->transform().setPosition({0, -5});
    steps(2);
    e->transform().setPosition({-12.5f, -5});
    steps(2);
    ASSERT_EQ(p->playerStats.curHealth(), 980);
    // The first cycle began four frames before the second, and both fall due within these 240
    // frames: 980 - 2 * 10 = 960. Leaving the player did not end the first one.
    steps(240);
    EXPECT_EQ(p->playerStats.curHealth(), 960);
}

TEST_F(EnemyTest, FreezeHoldsEveryGroundEnemyAndAnEnemySpawnedDuringItDealsNoDamage) {
    Player* p = player(1000);
    EnemyM* frozen = enemy({5, -5});
    steps(1);
    // Called on one enemy, this pins its own body and sets the flag shared by all, which is what
    // takes the damage out of the newcomer's attack.
    frozen->freezeOn();
    float x = frozen->transform().position().x;
    EXPECT_EQ(frozen->rb->constraints, FreezeAll);
    Kind fast;
    // One unit a frame: four frames are enough from x -9 to the player's x of -13, well inside the
    // ten stepped below.
    fast.speed = 60;
    enemy({-9, -5}, fast);
    steps(10);
    EXPECT_EQ(p->playerStats.curHealth(), 1000);
    EXPECT_FLOAT_EQ(frozen->transform().position().x, x);
    frozen->freezeOff();
    EXPECT_EQ(frozen->rb->constraints, None);
    steps(240);
    EXPECT_EQ(p->playerStats.curHealth(), 990);  // the newcomer's next attack after the thaw
}

// The trigger is expected when the health left is at or above hatOff. With 100 health and a
// threshold of 50, hits of 20 and 50 leave 80 and 50 and set it off, while 60 and 100 leave 40 and
// 0 and do not.
TEST_F(EnemyTest, HatFliesOffOnlyWhenTheHitLeavesTheHealthAtTheThreshold) {
    struct Case {
        int damage;
        int health;
        bool hatOff;
    } cases[] = {{20, 80, true}, {50, 50, true}, {60, 40, false}, {100, 0, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        Kind k;
        k.isHat = true;
        k.hatOff = 50;
        EnemyM* e = enemy({x += 2, 3}, k);
        // Holds the enemy in place, so that only the hit is tested.
        e->isMove = true;
        steps(1);
        e->DamageEnemy(c.damage);
        EXPECT_EQ(e->stats.curHealth(), c.health);
        EXPECT_EQ(triggers(e, "FLyHat"), c.hatOff ? 1 : 0);
    }
}

TEST_F(EnemyTest, HatIsRemovedAtTheEndOfItsAnimationAndFurtherEndsAreHarmless) {
    Kind k;
    k.isHat = true;
    k.hatOff = 50;
    EnemyM* e = enemy({0, 0}, k);
    steps(1);
    ObjRef hat = e->hat->ref();
    e->DamageEnemy(10);
    e->DamageEnemy(10);
    EXPECT_EQ(triggers(e, "FLyHat"), 2);  // the hat is never marked gone
    e->destroyHat();
    steps(1);
    EXPECT_EQ(world.resolve(hat), nullptr);
    // The hat is already gone. The call does nothing to the enemy but still writes its line, hence
    // two in the log.
    e->destroyHat();
    steps(1);
    EXPECT_EQ(log.count("Hat Destroy."), 2);
}

TEST_F(EnemyTest, FrozenHattedEnemyPlaysTheHatForOneSecondThenStandsFrozen) {
    Kind k;
    k.isHat = true;
    k.hatOff = 50;
    EnemyM* e = enemy({0, 0}, k);
    steps(1);
    Freez::isOnlyFreeze = true;
    e->freezeOn();
    auto* anim = e->object().get<Animator>();
    // Leaves 90, above the threshold, so the hat has to fly. The animator that the freeze switched
    // off is switched on for 60 frames and then off again.
    e->DamageEnemy(10);
    EXPECT_TRUE(anim->enabled);
    steps(59);
    EXPECT_TRUE(anim->enabled);
    steps(1);
    EXPECT_FALSE(anim->enabled);
}

// Each burn takes 10 at a time, first after one second and then two seconds later. Two burns of 30
// leave 100 - 60 = 40. They run side by side, but share one visual and one isRain latch, which the
// first to end switches off.
TEST_F(EnemyTest, BurnDealsThirtyOverSixSecondsAndASecondBurnAddsThirtyMore) {
    EnemyM* e = enemy({0, 0});
    e->isMove = true;
    steps(1);
    e->isRain = true;  // set by the fire source before it burns
    e->BurnEnemy();
    EXPECT_TRUE(e->burnEnemy->activeSelf());
    struct At {
        int frame, health;
    } first[] = {{59, 100}, {60, 90}, {179, 90}, {180, 80}};
    int frame = 0;
    for (const At& a : first) {
        // The table holds frames counted from the first burn, so only the difference is stepped:
        // 59, 1, 119 and 1.
        steps(a.frame - frame);
        frame = a.frame;
        EXPECT_EQ(e->stats.curHealth(), a.health) << "frame " << a.frame;
    }
    e->BurnEnemy();  // a source that does not use the latch
    steps(359 - frame);
    EXPECT_TRUE(e->burnEnemy->activeSelf());
    EXPECT_TRUE(e->isRain);
    steps(1);
    EXPECT_FALSE(e->burnEnemy->activeSelf());  // 6 s after the first burn, while the second goes on
    EXPECT_FALSE(e->isRain);
    // The second burn began at frame 180 and also lasts 360 frames, so it is over at 540; this
    // runs on to 720.
    steps(360);
    EXPECT_EQ(e->stats.curHealth(), 40);
}

TEST_F(EnemyTest, HitsOnADyingEnemySpawnATextEachButTheKillIsPaidOnce) {
    Kind k;
    k.health = 30;
    k.points = 25;
    EnemyM* e = enemy({0, 0}, k);
    e->isMove = true;
    steps(1);
    e->DamageEnemy(30);
    e->DamageEnemy(10);
    e->DamageEnemy(10);
    // Health stops at 0 and does not go below it, though 50 damage was dealt to 30 health.
    EXPECT_EQ(e->stats.curHealth(), 0);
    EXPECT_EQ(triggers(e, "Death"), 3);
    auto shown = world.findAll<TextOnSpotScript>();
    ASSERT_EQ(shown.size(), 3u);
    for (TextOnSpotScript* t : shown) {
        EXPECT_EQ(t->DisplayPoints, 25);
        EXPECT_EQ(t->object().transform.position(), (Vec2{0, 0}));
    }
    // The texts already show 25 each, but nothing is paid before the death ends.
    EXPECT_EQ(GameMaster::points, 0);

    ObjRef ref = e->object().ref();
    e->DestroyEnemy();
    // The object is removed only in the next step, so the pointer is still valid here. Points,
    // kill count and sound must all stay at one.
    e->DestroyEnemy();  // a second end event in the same frame
    EXPECT_EQ(GameMaster::points, 25);
    EXPECT_EQ(store.GetInt("KillEnemy"), 1);
    EXPECT_EQ(played("effect4"), 1);
    steps(1);
    EXPECT_EQ(world.resolve(ref), nullptr);
}

TEST_F(EnemyTest, StopBarrierHaltsBatteryWalksOnAndTheCountdownEndSetsAllWalking) {
    world.createObject("Freez")->add<Freez>();
    Freez::isStop = true;
    wall("stop", {-5, -5});
    EnemyM* e = enemy({-3, -5});
    // Unhindered, 60 frames at speed 3 would take it from x -3 to -6, beyond the barrier at -5.
    steps(60);
    EXPECT_TRUE(e->isMove);
    EXPECT_EQ(triggers(e, "attack"), 1);
    EXPECT_EQ(log.count("Enemy collide with stop"), 1);
    float x = e->transform().position().x;
    steps(30);
    EXPECT_FLOAT_EQ(e->transform().position().x, x);

    // Sets the enemy walking again and plays one more attack, while the barrier is still there.
    e->AttackOnStopExplosive();
    EXPECT_FALSE(e->isMove);
    EXPECT_EQ(triggers(e, "attack"), 2);
    steps(1);
    EXPECT_LT(e->transform().position().x, x);

    // Halted by hand, so that the contact with the battery is what gets it walking.
    e->isMove = true;
    wall("Battery", e->transform().position());
    steps(2);
    EXPECT_FALSE(e->isMove);
    EXPECT_EQ(log.count("Battery"), 1);
}

}  // namespace

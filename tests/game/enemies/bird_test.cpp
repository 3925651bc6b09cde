// Flying enemies: damage, bubble, death order, the shared kill latch, burning, freezing, contacts.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "game/enemies/EnemyFire.h"
#include "game/ui/down3.h"
#include "tests/game/enemies/bird_support.h"

using namespace engine;

namespace {

// Checks what happens to a flying enemy from its first hit to its removal, and how freezing,
// burning and barriers affect it. A killing hit pays points at once, while removal, the kill count
// and the remains follow on the next frame, so the tests look both before and after a
// world.step(). The static latch EnemyBird::isEach is shared by all birds and must be clear again
// once a paid bird has gone. The freeze flags are shared too, and a thaw reaches every fire bird
// in the world, not just the one that thaws.
class BirdTest : public birdtest::BirdWorld {
protected:
    void SetUp() override {
        // The base set-up comes first: it zeroes the points and attaches the store before the
        // score keeper is built.
        BirdWorld::SetUp();
        keeper();
    }
    // Read from the store and not from a field, so this sees only kills that have been written
    // there.
    int kills() { return store.GetInt("KillBird"); }
    int birdsLeft() { return static_cast<int>(world.findAll<EnemyBird>().size()); }
};

TEST_F(BirdTest, BirdsKilledInOneFrameEachPayAndCountOnce) {
    EnemyBird* a = bird({4, 3});
    EnemyBird* b = bird({6, 3}, [](EnemyBird& e, Object&) { e.birdPoints = 40; });
    world.step();
    // Both birds die before any frame runs, so the second is hit while the first is still waiting
    // for removal. The shared latch must not cost the second bird its pay: 15 + 40 = 55.
    a->DamageEnemyBird(100);
    b->DamageEnemyBird(100);
    // Paid at the hit, each bird its own points.
    EXPECT_EQ(GameMaster::points, 15 + 40);
    EXPECT_EQ(countNamed("TextOnSpot(Clone)"), 2);
    EXPECT_EQ(kills(), 0);
    world.step();
    EXPECT_EQ(birdsLeft(), 0);
    EXPECT_EQ(kills(), 2);
    // A later bird, hit after the latch is released, pays as well and brings the total to 70.
    EXPECT_FALSE(EnemyBird::isEach);

    EnemyBird* c = bird();
    world.step();
    c->DamageEnemyBird(100);
    EXPECT_EQ(GameMaster::points, 15 + 40 + 15);
}

TEST_F(BirdTest, MoreHitsInTheDyingFramePayCountAndLeaveRemainsOnce) {
    Template feathers = marker("Feathers");
    EnemyBird* b = bird({3, 2}, [&](EnemyBird& e, Object&) { e.birdDead = feathers; });
    world.step();
    // This hit takes the health from 100 to 0 and pays. The bird stays in the world until the next
    // step, so the two hits below still reach it and must not pay, count or spawn anything again.
    b->DamageEnemyBird(100);
    b->DamageEnemyBird(25);  // already at 0
    b->DamageEnemyBird(5);   // its burn, say
    EXPECT_EQ(GameMaster::points, 15);
    EXPECT_EQ(countNamed("TextOnSpot(Clone)"), 1);
    world.step();
    EXPECT_EQ(birdsLeft(), 0);
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(countNamed("Feathers(Clone)"), 1);
    Object* remains = world.findByName("Feathers(Clone)");
    ASSERT_NE(remains, nullptr);
    EXPECT_EQ(remains->transform.position(), (Vec2{3, 2}));
    // The remains are short-lived: half a second after the removal frame they must be gone.
    until(Time::time + 0.5);
    EXPECT_EQ(countNamed("Feathers(Clone)"), 0);
}

TEST_F(BirdTest, BubblePopsOnEveryHitThatLeavesTheHealthAtOrAboveItsThreshold) {
    build("Sound", [](Object& o) {
        o.add<AudioSource>();
        auto* d = o.add<down3>();
        // Twelve clips are needed so that index 10 exists; the pop is recognised below by the name
        // "effect10".
        for (int i = 0; i < 12; ++i) d->audioClip.push_back("effect" + std::to_string(i));
    });
    Template pop = marker("Pop");
    Object* bubble = nullptr;
    EnemyBird* b = bird({2, 4}, [&](EnemyBird& e, Object& o) {
        bubble = world.createObject("Bubble");
        bubble->setParent(&o);
        e.Bubble = bubble;
        e.isBubble = true;
        e.bubbleOffHealth = 60;
        e.popSprite = pop;
    });
    world.step();
    struct Hit {
        int damage, health;
        bool pops;
    } hits[] = {{25, 75, true}, {15, 60, true}, {25, 35, false}};
    // Health starts at 100 and the threshold is 60. The hits leave 75, then 60, which still pops
    // because the threshold itself counts, then 35, which does not. The second pop happens
    // although the bubble object has already gone.
    int pops = 0;
    for (const Hit& h : hits) {
        b->DamageEnemyBird(h.damage);
        EXPECT_EQ(b->stats.curHealth(), h.health);
        pops += h.pops;
        EXPECT_EQ(log.count("Bubble Destroy."), pops) << "after the hit to " << h.health;
        EXPECT_EQ(countNamed("Pop(Clone)"), h.pops ? 1 : 0) << "after the hit to " << h.health;
        int effect10 = 0;
        until(Time::time + 0.8);  // the pop's sound comes 0.2 s later; its effect lives 0.8 s
        // The list of played clips is cleared only in set-up, so it holds the whole test's sounds
        // and is compared with the running total of pops. The sprite count above is for the
        // current hit alone, since earlier sprites have expired.
        for (auto& p : Audio::null()->played) effect10 += p.clip == "effect10";
        EXPECT_EQ(effect10, pops) << "after the hit to " << h.health;
        EXPECT_EQ(countNamed("Pop(Clone)"), 0);
    }
    EXPECT_EQ(countNamed("Bubble"), 0);  // gone 0.2 s after the first pop
}

TEST_F(BirdTest, BubbleIsLeftAloneByAHitThatCrossesTheThresholdAtOnce) {
    EnemyBird* b = bird({2, 4}, [&](EnemyBird& e, Object&) {
        e.isBubble = true;
        e.bubbleOffHealth = 60;
    });
    world.step();
    // From 100 to 50 in one hit: the health is already below 60 when the threshold is tested, so
    // there is no pop.
    b->DamageEnemyBird(50);
    EXPECT_EQ(log.count("Bubble Destroy."), 0);
}

TEST_F(BirdTest, ThawRestartsOneCycleOfEveryFireBirdPerThawingBird) {
    auto fireBird = [&](Vec2 at) {
        EnemyBird* b = bird(at, [](EnemyBird&, Object& o) {
            o.add<Animator>();
            o.add<EnemyFire>();
        });
        return b;
    };
    EnemyBird* f1 = fireBird({2, 3});
    EnemyBird* f2 = fireBird({6, 3});
    EnemyBird* crow = bird({9, 4});
    world.step();
    // The crow has no EnemyFire, yet it is frozen and thawed with the others because its thaw also
    // starts cycles on both fire birds.
    for (EnemyBird* b : {f1, f2, crow}) b->freezeOnBird();
    EXPECT_EQ(f1->rb->constraints, FreezeAll);
    EXPECT_TRUE(log.contains("Bird Freeze"));
    auto attacks = [](EnemyBird* b) {
        int n = 0;
        for (auto& t : b->object().get<Animator>()->triggerHistory()) n += t == "attack";
        return n;
    };
    // The first waits last at most 7 s, so by 8.5 s both cycles have run out under the freeze
    // without an attack and without renewing themselves. Attacks counted later can only come from
    // the thaw.
    until(8.5);  // the first cycles all end while the birds are frozen
    EXPECT_EQ(attacks(f1), 0);
    EXPECT_EQ(attacks(f2), 0);

    for (EnemyBird* b : {f1, f2, crow}) b->freezeOffBird();
    EXPECT_FALSE(TravelForFireToPlayer::isTravel);
    EXPECT_FALSE(travel2::isBirdFridge);
    EXPECT_EQ(f1->rb->constraints, FreezeRotation);
    // Three thaws start three cycles on each fire bird, and each cycle runs on the bird that
    // thawed. Removing the crow before its waits end leaves two per fire bird, hence the 2 below.
    world.destroy(&crow->object());  // the cycles started on the crow go with it
    until(8.5 + 8);
    EXPECT_EQ(attacks(f1), 2);
    EXPECT_EQ(attacks(f2), 2);
}

TEST_F(BirdTest, ThawWithAllThreeBirdsAliveGivesEachShooterThreeCycles) {
    std::vector<EnemyBird*> birds;
    for (float x : {2.f, 5.f, 8.f})
        birds.push_back(bird({x, 3}, [](EnemyBird&, Object& o) {
            o.add<Animator>();
            o.add<EnemyFire>();
        }));
    world.step();
    for (EnemyBird* b : birds) b->freezeOnBird();
    until(8.5);
    // Three birds thaw and each restarts all three shooters, so every shooter has three cycles
    // waiting and attacks three times. ShootAnima() is not called here, so no cycle leads to
    // another.
    for (EnemyBird* b : birds) b->freezeOffBird();
    until(8.5 + 8);
    for (EnemyBird* b : birds) {
        int n = 0;
        for (auto& t : b->object().get<Animator>()->triggerHistory()) n += t == "attack";
        EXPECT_EQ(n, 3);
    }
}

TEST_F(BirdTest, BurnDealsSixHitsOfFiveOverTwentyOneSecondsAfterTheFlameIsGone) {
    Object* flame = nullptr;
    EnemyBird* b = bird({4, 4}, [&](EnemyBird& e, Object& o) {
        // The flame is a child set before the bird wakes; it is found switched off after the first
        // frame and is switched on by the burn.
        flame = world.createObject("Flame");
        flame->setParent(&o);
        e.burnEnemy = flame;
    });
    world.step();
    EXPECT_FALSE(flame->activeSelf());
    const double t0 = Time::time;
    b->isRainBird = true;  // the particle source sets its latch before burning
    b->BurnEnemyBird();
    EXPECT_TRUE(flame->activeSelf());
    EXPECT_TRUE(log.contains("AcidRain Call"));
    // The samples fit hits about 1, 3, 6, 10, 15 and 21 s after the start, each gap a second
    // longer than the last. Six hits of 5 take the health from 100 to 70. The flame and the latch
    // both go off with the third hit at 6 s, while the damage carries on.
    struct Check {
        double at;
        int health;
        bool flame, latch;
    } checks[] = {{0.9, 100, true, true},  {1.05, 95, true, true},  {3.05, 90, true, true},   {5.9, 90, true, true},
                  {6.05, 85, false, false}, {10.05, 80, false, false}, {15.05, 75, false, false}, {20.9, 75, false, false},
                  {21.05, 70, false, false}, {30, 70, false, false}};
    for (const Check& c : checks) {
        until(t0 + c.at);
        EXPECT_EQ(b->stats.curHealth(), c.health) << "at " << c.at << " s";
        EXPECT_EQ(flame->activeSelf(), c.flame) << "at " << c.at << " s";
        EXPECT_EQ(b->isRainBird, c.latch) << "at " << c.at << " s";
    }
}

TEST_F(BirdTest, BurnWithoutAFlameDoesNothing) {
    EnemyBird* b = bird();
    world.step();
    b->BurnEnemyBird();
    // 25 s is longer than the whole 21 s of a burn, so a hit from a burn that had started anyway
    // would show up.
    until(25);
    EXPECT_EQ(b->stats.curHealth(), 100);
    EXPECT_FALSE(log.contains("AcidRain Call"));
}

TEST_F(BirdTest, EnemyMarkedBirdPaysButCountsNoKillAndLeavesNoRemains) {
    Template feathers = marker("Feathers");
    EnemyBird* b = bird({1, 1}, [&](EnemyBird& e, Object&) {
        e.isEnemy = true;
        e.birdDead = feathers;
        e.birdPoints = 35;
    });
    world.step();
    // With isEnemy set, the death still pays 35 points and removes the bird, but skips the kill
    // count and the remains. The latch has to be released on this path as well.
    b->DamageEnemyBird(200);
    world.step();
    EXPECT_EQ(GameMaster::points, 35);
    EXPECT_EQ(birdsLeft(), 0);
    EXPECT_EQ(kills(), 0);
    EXPECT_EQ(countNamed("Feathers(Clone)"), 0);
    EXPECT_FALSE(EnemyBird::isEach);
}

TEST_F(BirdTest, BirdLeavingPastMinusTwentyGoesWithoutPointsOrCount) {
    EnemyBird* b = bird({-19.5f, 2});
    world.step();
    EXPECT_EQ(birdsLeft(), 1);
    // The limit lies at x = -20: the bird lives through a frame at -19.5 and is removed in the
    // first frame that finds it at -20.5. It goes without a hit, so nothing is paid.
    b->transform().setPosition({-20.5f, 2});
    world.step();
    EXPECT_EQ(birdsLeft(), 0);
    EXPECT_EQ(GameMaster::points, 0);
    EXPECT_EQ(kills(), 0);
}

TEST_F(BirdTest, PaidBirdRemovedBeforeItsRemovalRoutineReleasesTheLatch) {
    EnemyBird* a = bird();
    world.step();
    a->DamageEnemyBird(100);
    // The latch is static and would outlive the bird that set it, so removal from outside must
    // release it too. The second bird then pays as usual: 15 + 15 = 30.
    world.destroy(&a->object());  // gone before its removal routine runs (a scene load does the same)
    world.step();
    EXPECT_FALSE(EnemyBird::isEach);
    EnemyBird* b = bird();
    world.step();
    b->DamageEnemyBird(100);
    EXPECT_EQ(GameMaster::points, 30);
}

TEST_F(BirdTest, StopBarrierTouchIsNotedOnlyWhileTheBarrierStandsUntouched) {
    build("Freez", [](Object& o) { o.add<Freez>(); });
    auto barrier = [&](Vec2 at, const char* tag) {
        build("Barrier", [&](Object& o) {
            o.setTag(tag);
            o.transform.setPosition(at);
            o.add<BoxCollider2D>()->isTrigger = true;
        });
    };
    barrier({0, 0}, "stop");
    barrier({10, 0}, "myMolotov");
    bird({0, 0});
    bird({10, 0});
    // Each barrier has a bird on it from the start. The "myMolotov" contact is logged whatever
    // isStop holds, while the "stop" contact is logged only when the flag is set.
    world.step();  // isStop clear: the barrier is only passed
    EXPECT_FALSE(log.contains("Enemy collide with stop"));
    EXPECT_EQ(log.count("**********************************************************************myMolotov"), 1);

    Freez::isStop = true;
    // The first bird still sits on the same barrier, so a count of one shows that only one contact
    // is noted after the flag goes up, not one per overlapping bird.
    bird({0, 0});
    world.step();
    EXPECT_EQ(log.count("Enemy collide with stop"), 1);
    EXPECT_EQ(birdsLeft(), 3);  // birds do not halt or fall at a barrier
}

}  // namespace

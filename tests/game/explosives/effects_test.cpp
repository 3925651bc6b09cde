// What a dropped freeze and stop barrier do on their own afterwards, with real enemy templates.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/explosives/ExplosivesFixture.h"

using namespace engine;

namespace explosives_test {
namespace {

// Drops freezes and barriers among real enemies and then follows game time, comparing enemy state,
// barrier sprites, log lines and shared static flags shortly before and after each deadline. The
// helpers wait for a log line to fix the starting moment and then step to offsets from it. A
// freeze ends 5 s after its drop; a barrier's countdown begins with its first touch and ends 10 s
// later. Further tests let the two effects overlap, kill the enemies they hold, or change the
// scene halfway.
class ExplosiveEffectsTest : public ExplosivesTest {
protected:
    // isMove is true while an enemy stands still. It is also set by a halt at a barrier, so the
    // locked body and the stopped animator are needed to tell a freeze apart.
    static bool frozen(Object* walker) {
        auto* e = walker->get<EnemyM>();
        return e->isMove && walker->get<Rigidbody2D>()->constraints == FreezeAll && !walker->get<Animator>()->enabled;
    }
    // This is not the opposite of frozen: an enemy halted at a barrier with its animator running
    // is neither.
    static bool walking(Object* walker) {
        auto* e = walker->get<EnemyM>();
        return !e->isMove && walker->get<Animator>()->enabled && walker->get<Rigidbody2D>()->constraints != FreezeAll;
    }
    /// Steps until the log has `line` (at most `seconds`); the game time then.
    double until(const std::string& line, double seconds = 10) {
        // The deadline is fixed before the first step. If it passes, the expectation fails but the
        // current time is still returned, so callers go on with a late time. A line already in the
        // log returns at once without a step.
        const double end = Time::time + seconds;
        while (!log.contains(line) && Time::time < end) world.step();
        EXPECT_TRUE(log.contains(line)) << line;
        return Time::time;
    }
    /// Steps until `t` of game time.
    void runTo(double t) {
        while (Time::time < t) world.step();
    }
    // The barrier shows its progress only through the sprite name, from stop_barrier_0 to
    // stop_barrier_2.
    std::string look(Object* barrier) const { return barrier->get<SpriteRenderer>()->sprite.name; }
};

TEST_F(ExplosiveEffectsTest, AFreezeHoldsWhatExistsForFiveSeconds) {
    loadLevel();
    Object* walker = spawn("1Enemy", {6, -5.5f});
    Object* bird = spawn("1Bird", {4, 3});
    steps(2);
    drag(3, {5, -4});
    // Game time is taken right after the drop, and the checks below keep 0.05 s, or three frames,
    // away from the 5 s mark on each side.
    const double t0 = Time::time;
    ASSERT_TRUE(frozen(walker));
    EXPECT_TRUE(EnemyM::isFreezeOn);
    EXPECT_TRUE(travel2::isBirdFridge && TravelForFireToPlayer::isTravel);
    EXPECT_EQ(bird->get<Rigidbody2D>()->constraints, FreezeAll);
    const Vec2 held = walker->transform.position();

    runTo(t0 + 2);
    Object* late = spawn("1Enemy", {8, -5.5f});
    run(1);
    EXPECT_TRUE(walking(late)) << "an enemy spawned during the freeze walks";
    // It started at x = 8, so it has covered more than one unit in its second of life while the
    // others stood still.
    EXPECT_LT(late->transform.position().x, 7.f);
    EXPECT_TRUE(EnemyM::isFreezeOn) << "yet it shares the no-damage flag";

    runTo(t0 + 4.95);
    EXPECT_TRUE(frozen(walker));
    EXPECT_NEAR(walker->transform.position().x, held.x, 1e-3);
    EXPECT_NE(clone("FreezeBurst"), nullptr);
    EXPECT_NE(clone("FreezeAfter"), nullptr);
    EXPECT_FALSE(log.contains("FreezeTrue"));

    runTo(t0 + 5.05);
    EXPECT_TRUE(log.contains("FreezeTrue"));
    // The thaw has to clear both the flags that block a new freeze and those that hold birds and
    // enemy damage.
    EXPECT_FALSE(Freez::isOnlyFreeze || Freez::isAgainFreeze || EnemyM::isFreezeOn);
    EXPECT_FALSE(travel2::isBirdFridge || TravelForFireToPlayer::isTravel);
    EXPECT_TRUE(walking(walker));
    EXPECT_TRUE(walking(late)) << "the thaw leaves it walking";
    EXPECT_EQ(clone("FreezeBurst"), nullptr);
    EXPECT_EQ(clone("FreezeAfter"), nullptr);
    run(1);
    EXPECT_LT(walker->transform.position().x, held.x - 0.5f);

    // The stock goes from 2 to 1 only if the thaw has cleared the flag that refuses a freeze while
    // one holds.
    drag(3, kRoad);
    EXPECT_EQ(stock(3), 1) << "a new freeze once the first has ended";
}

// The freeze flags are shared by all enemies of a kind, so clearing them must not depend on a
// frozen enemy that is still alive. Here the walker and the bird both die one second in, and the
// freeze still has to end on time.
TEST_F(ExplosiveEffectsTest, AFreezeWhoseFrozenAllDieStillEndsForTheWholeFlock) {
    loadLevel();
    Object* walker = spawn("1Enemy", {6, -5.5f});
    Object* bird = spawn("1Bird", {4, 3});
    steps(2);
    drag(3, {5, -4});
    ASSERT_TRUE(EnemyM::isFreezeOn && travel2::isBirdFridge && TravelForFireToPlayer::isTravel);
    run(1);
    walker->get<EnemyM>()->DamageEnemy(100000);
    bird->get<EnemyBird>()->DamageEnemyBird(100000);
    // Together with the second before the kills this makes 6 s, past the end of the freeze.
    run(5);
    EXPECT_TRUE(log.contains("FreezeTrue"));
    EXPECT_FALSE(EnemyM::isFreezeOn) << "ground enemies hurt the player again";
    EXPECT_FALSE(travel2::isBirdFridge || TravelForFireToPlayer::isTravel) << "birds fly again";
    // A fresh bird tests the flag in practice: if the shared flag were still set, it would hang
    // where it spawned.
    Object* later = spawn("1Bird", {14, 3});
    steps(2);
    const Vec2 from = later->transform.position();
    run(1);
    EXPECT_GT((later->transform.position() - from).length(), 0.5f) << "a bird spawned after the freeze flies";
}

TEST_F(ExplosiveEffectsTest, NoEffectOfALevelLeftRunningReachesTheNextLevel) {
    // Each way of leaving mid-effect (pause, then Retry, Levels or Home) loads another scene while the
    // routines that would clear the flags end with the level.
    struct Case {
        const char* what;
        int type;
        Vec2 at;
    } cases[] = {{"freeze", 3, kRoad}, {"airstrike", 7, kRoad}, {"stop barrier", 6, {0, -5.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadLevel();
        Object* walker = spawn("1Enemy", {2.5f, -5.5f});
        spawn("1Bird", {4, 3});
        steps(2);
        drag(c.type, c.at);
        EXPECT_EQ(stock(c.type), 2);
        // A barrier starts counting only when touched, so this case waits for the walker to reach
        // it. Otherwise there would be no running countdown to interrupt.
        if (c.type == 6) until("Enemy collide with stop", 5);
        if (c.type == 3) {
            EXPECT_TRUE(frozen(walker));
        }
        // One second in, all three effects are still running: the freeze lasts 5 s, the flight
        // about 10.9 s and the countdown 10 s.
        run(1);
        ASSERT_TRUE(Freez::isOnlyFreeze || Freez::isOnlyAirStrike || Freez::isOnlyStop);
        load("Level4", [this] { showButtons(); });
        // The earlier Freez went with its scene, so the helpers need the one from the new level.
        freez = world.find<Freez>();
        EXPECT_FALSE(Freez::isOnlyFreeze || Freez::isAgainFreeze || Freez::isOnlyAirStrike || Freez::isAirstrike);
        EXPECT_FALSE(Freez::isStop || Freez::isOnlyStop);
        EXPECT_FALSE(EnemyM::isFreezeOn || travel2::isBirdFridge || TravelForFireToPlayer::isTravel);
        EXPECT_EQ(Freez::kind, -1);
        // Acid rain, and the same explosive, work at once in the new level.
        drag(4, kRoad);
        EXPECT_EQ(stock(4), 2) << "acid rain is free";
        drag(c.type, c.at);
        // The stock carries over between levels, so the second drop takes it from 2 to 1. A flag
        // left set would have refused the drop and kept it at 2.
        EXPECT_EQ(stock(c.type), 1) << "dropped in the next level";
    }
}

TEST_F(ExplosiveEffectsTest, TheBarrierCracksAndFallsTenSecondsAfterItsFirstTouch) {
    loadLevel();
    drag(6, {0, -5.5f});
    Object* barrier = clone("StopBarrier");
    ASSERT_NE(barrier, nullptr);
    Object* first = spawn("1Enemy", {2.5f, -5.5f});
    Object* second = spawn("1Enemy", {5, -5.5f});
    const double t = until("Enemy collide with stop");
    // The first touch trades isStop, a barrier waiting to be touched, for isOnlyStop, a countdown
    // in progress.
    EXPECT_FALSE(Freez::isStop);
    EXPECT_TRUE(Freez::isOnlyStop);
    EXPECT_TRUE(first->get<EnemyM>()->isMove) << "halted at the barrier";

    drag(4, kRoad);
    EXPECT_EQ(stock(4), 3) << "no acid rain while the barrier counts down";

    // The pairs of times enclose the three changes: first crack at 2 s, second at 5 s, removal at
    // 10 s after the touch.
    struct Step {
        double at;
        const char* look;  // null: gone
    } timeline[] = {{1.9, "stop_barrier_0"}, {2.1, "stop_barrier_1"}, {4.9, "stop_barrier_1"},
                    {5.1, "stop_barrier_2"}, {9.9, "stop_barrier_2"}, {10.1, nullptr}};
    // The barrier is destroyed during the loop, so each step resolves the reference again.
    const ObjRef ref = barrier->ref();
    for (const Step& s : timeline) {
        SCOPED_TRACE("t + " + std::to_string(s.at));
        runTo(t + s.at);
        Object* b = world.resolve(ref);
        if (!s.look) {
            EXPECT_EQ(b, nullptr);
            continue;
        }
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(look(b), s.look);
        EXPECT_TRUE(first->get<EnemyM>()->isMove);
        // The second enemy starts 2.5 units farther back and is checked only once it has had time
        // to arrive.
        if (s.at > 5) {
            EXPECT_TRUE(second->get<EnemyM>()->isMove) << "a later touch only halts";
        }
    }
    // Two enemies touched the barrier but the line appears once, so the later touch did not
    // restart the countdown.
    EXPECT_EQ(log.count("Enemy collide with stop"), 1);
    EXPECT_EQ(log.count("Destroy Stop..................."), 2);
    EXPECT_FALSE(Freez::isOnlyStop);
    EXPECT_FALSE(first->get<EnemyM>()->isMove) << "released: one attack, then on";
    EXPECT_FALSE(second->get<EnemyM>()->isMove);
    drag(4, kRoad);
    EXPECT_EQ(stock(4), 2) << "acid rain again";
}

TEST_F(ExplosiveEffectsTest, AThawSendsEnemiesHaltedAtABarrierOnThroughIt) {
    loadLevel();
    drag(6, {0, -5.5f});
    const ObjRef barrier = clone("StopBarrier")->ref();
    Object* walker = spawn("1Enemy", {2.5f, -5.5f});
    const double t = until("Enemy collide with stop");
    drag(3, {6, -4});
    // The freeze was dropped a little after the touch, so at t + 5 its own 5 s are not quite over.
    runTo(t + 5);
    EXPECT_TRUE(walker->get<EnemyM>()->isMove) << "still frozen";
    runTo(t + 8);
    EXPECT_TRUE(walking(walker));
    // Three seconds later the walker is well to the left of the barrier at x = 0. The thaw clears
    // isMove, which is also what held the enemy there, while the countdown still has 2 s to go.
    EXPECT_LT(walker->transform.position().x, -1.5f) << "walked on through the standing barrier";
    EXPECT_NE(world.resolve(barrier), nullptr);
}

TEST_F(ExplosiveEffectsTest, ASecondBarrierTakesTheCountdownAndTheFirstStandsForGood) {
    loadLevel();
    drag(6, {1, -5.5f});
    const ObjRef firstBarrier = clone("StopBarrier")->ref();
    drag(6, {-6, -5.5f});
    EXPECT_EQ(stock(6), 1);
    // stopBarrier() gives the last one placed, here the barrier at x = -6, although the enemy
    // coming from the right meets the one at x = 1 first.
    Object* second = freez->stopBarrier();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->ref(), firstBarrier);
    const ObjRef secondBarrier = second->ref();
    spawn("1Enemy", {3.5f, -5.5f});
    const double t = until("Enemy collide with stop");
    runTo(t + 5.1);
    EXPECT_EQ(look(world.resolve(secondBarrier)), "stop_barrier_2") << "the countdown shows on the last one placed";
    // The touched barrier keeps its first sprite, since the cracks and the removal are applied to
    // the other one.
    EXPECT_EQ(look(world.resolve(firstBarrier)), "stop_barrier_0");
    runTo(t + 10.1);
    EXPECT_EQ(world.resolve(secondBarrier), nullptr);
    ASSERT_NE(world.resolve(firstBarrier), nullptr);
    EXPECT_FALSE(Freez::isOnlyStop);
    // With the countdown over, another enemy shows what the remaining barrier still does: it
    // halts, but the log count stays at 1.
    Object* later = spawn("1Enemy", {4, -5.5f});
    run(4);
    EXPECT_TRUE(later->get<EnemyM>()->isMove) << "the first barrier still halts";
    EXPECT_EQ(log.count("Enemy collide with stop"), 1) << "and starts no countdown";
}

TEST_F(ExplosiveEffectsTest, ABarrierFallsOnTimeWhenTheBirdThatTouchedItFirstIsShotDown) {
    loadLevel();
    drag(6, {2, 2});
    const ObjRef barrier = clone("StopBarrier")->ref();
    // The bird is placed right on the barrier, so the touch comes almost at once and one second is
    // enough to wait for it.
    EnemyBird* bird = birdAt({2, 2}, 100);
    const double t = until("Enemy collide with stop", 1);
    // The bird dies between the first crack at 2 s and the second at 5 s, so the second crack can
    // only come from a countdown that outlives it.
    runTo(t + 4);
    bird->DamageEnemyBird(1000);
    runTo(t + 9.9);
    Object* b = world.resolve(barrier);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(look(b), "stop_barrier_2") << "the countdown went on without its first toucher";
    runTo(t + 10.1);
    EXPECT_EQ(world.resolve(barrier), nullptr);
    EXPECT_FALSE(Freez::isOnlyStop);
    drag(4, kRoad);
    EXPECT_EQ(stock(4), 2) << "acid rain is free again";
}

}  // namespace
}  // namespace explosives_test

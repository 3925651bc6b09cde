// Enemy shooters: the fire point, the fire-bird cycle, the bat timer by scene, the airstrike gun.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/render/Animator.h"
#include "game/enemies/AirFireUpdate.h"
#include "game/enemies/BatUpdate.h"
#include "game/enemies/EnemyFire.h"
#include "game/enemies/ShooterUpdate.h"
#include "tests/game/enemies/bird_support.h"

using namespace engine;

namespace {

// Builds enemy guns in a small simulated world and checks when and from where they fire. A test
// adds a gun through shooter(), drives frames with world.step() or until(), and then counts
// missile clones by name or reads the captured log. The missile is an empty named object, so shots
// pile up in the world and can be counted later. Freeze flags, the bat's wait bound and the
// airstrike flag are statics shared by all guns; the base fixture resets them around each test,
// and the tests set them by hand at the moment that matters.
class ShooterTest : public birdtest::BirdWorld {
protected:
    /// A shooter object of type S with a "firePoint" child at `muzzle` (local), turned `turn` degrees.
    template <class S>
    S* shooter(Vec2 at, bool withFirePoint = true, Vec2 muzzle = {-0.5f, 0}, float turn = 0) {
        S* s = nullptr;
        // Everything in this lambda runs inside the build scope, so the fire point child and
        // Bullet are already in place when the component wakes. Adding the child after build()
        // would be too late for a gun that looks for it on waking.
        build("Shooter", [&](Object& o) {
            o.transform.setPosition(at);
            if (withFirePoint) {
                Object* fp = world.createObject("firePoint");
                fp->setParent(&o, false);
                fp->transform.setLocalPosition(muzzle);
                fp->transform.setLocalRotation(turn);
            }
            s = o.add<S>();
            s->Bullet = missile;
        });
        return s;
    }
    // Spawned copies carry the "(Clone)" suffix, so the template's own name does not match.
    // Missiles already marked for removal are left out by countNamed.
    int shots() const { return countNamed("Missile(Clone)"); }

    Template missile = marker("Missile");
};

TEST_F(ShooterTest, ShotLeavesFromTheFirePointTurnedAsItIs) {
    // The gun itself is not turned, so local and world offsets agree: x is 4 - 0.5 = 3.5 and y is
    // 2 + 0.25 = 2.25. The 20 degrees can only come from the fire point.
    auto* gun = shooter<ShooterUpdate>({4, 2}, true, {-0.5f, 0.25f}, 20);
    gun->Shoot();
    Object* m = world.findByName("Missile(Clone)");
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->transform.position().x, 3.5f, 1e-5f);
    EXPECT_NEAR(m->transform.position().y, 2.25f, 1e-5f);
    EXPECT_NEAR(m->transform.rotation(), 20.f, 1e-4f);
}

TEST_F(ShooterTest, ShooterWithoutFirePointSaysSoOnceAndNeverShoots) {
    auto* gun = shooter<BatUpdate>({4, 2}, false);
    // The message is already there before any frame has run, so it comes from waking and not from
    // Shoot(). The second count below proves that the two Shoot() calls add no further line.
    EXPECT_EQ(log.count("No firePoint? WHAT?!"), 1);
    gun->Shoot();
    gun->Shoot();
    EXPECT_EQ(shots(), 0);
    EXPECT_EQ(log.count("No firePoint? WHAT?!"), 1);
}

TEST_F(ShooterTest, FireBirdAttacksWithinSevenSecondsAndShootsFromItsAnimation) {
    auto* gun = shooter<ShooterUpdate>({6, 3});
    gun->object().add<Animator>();
    EnemyFire* fire = gun->object().add<EnemyFire>();
    Animator* anim = gun->object().get<Animator>();
    // The first wait is at most 7 s; the extra 0.05 s leaves room for whole-frame stepping.
    // Exactly one trigger is expected because a further attack is scheduled only once ShootAnima()
    // has run.
    until(7.05);
    ASSERT_EQ(anim->triggerHistory().size(), 1u);
    EXPECT_EQ(anim->triggerHistory()[0], "attack");

    fire->ShootAnima();  // the attack animation's event
    EXPECT_EQ(shots(), 1);
    until(7.05 + 9.05);  // the next attack comes 0 to 9 s later
    EXPECT_EQ(anim->triggerHistory().size(), 2u);
}

TEST_F(ShooterTest, AttackEndingWhileBirdsAreFrozenStopsTheCycleUntilAThaw) {
    auto* gun = shooter<ShooterUpdate>({6, 3});
    gun->object().add<Animator>();
    EnemyFire* fire = gun->object().add<EnemyFire>();
    Animator* anim = gun->object().get<Animator>();
    until(7.05);
    ASSERT_EQ(anim->triggerHistory().size(), 1u);
    // The flag is up only during the ShootAnima() call and is cleared straight after. The 30 quiet
    // seconds that follow therefore show that the cycle ended at that call, rather than merely
    // being held back by the flag.
    TravelForFireToPlayer::isTravel = true;
    fire->ShootAnima();
    EXPECT_EQ(shots(), 0);
    TravelForFireToPlayer::isTravel = false;
    until(7.05 + 30);
    EXPECT_EQ(anim->triggerHistory().size(), 1u);  // no cycle left to restart it
}

TEST_F(ShooterTest, CycleStartedOnAnotherObjectOutlivingTheShooterLeavesItAlone) {
    auto* gun = shooter<ShooterUpdate>({6, 3});
    EnemyFire* fire = gun->object().add<EnemyFire>();
    Object* other = build("Crow", [](Object&) {});
    // A routine belongs to the component that starts it, so starting EnemyFiring from this helper
    // on the crow keeps it running after the shooter is destroyed. It must then cope with its
    // EnemyFire being gone.
    struct Starter : Component {
        void go(EnemyFire* f) { startRoutine(f->EnemyFiring(1)); }
    };
    auto* starter = other->add<Starter>();
    world.step();
    starter->go(fire);
    world.destroy(&gun->object());
    until(3);  // the routine wakes with its shooter gone: nothing to touch (the sanitizers watch this)
    EXPECT_EQ(world.findAll<EnemyFire>().size(), 0u);
}

/// Whole-second gaps between shots of one bat over a long run.
std::set<int> batGaps(World& world, double seconds) {
    std::set<int> gaps;
    auto count = [&] {
        int n = 0;
        for (Object* o : world.objects()) n += o->name == "Missile(Clone)";
        return n;
    };
    // A negative value means no shot has been seen yet, so the first shot only sets the reference
    // time and gives no gap.
    double last = -1;
    // Counting starts from zero, so missiles left over from an earlier run would be taken for a
    // shot on the first frame. The caller has to clear them between runs.
    int seen = 0;
    const double end = Time::time + seconds;
    while (Time::time < end) {
        world.step();
        int now = count();
        if (now > seen) {
            // Waits are whole seconds but shots land on frame boundaries, so rounding removes the
            // extra frame: a 3 s wait seen as 3.02 s counts as 3, and a wait of 0, one frame long,
            // counts as 0.
            if (last >= 0) gaps.insert(static_cast<int>(std::lround(Time::time - last)));
            last = Time::time;
            seen = now;
        }
    }
    return gaps;
}

TEST_F(ShooterTest, BatWaitBetweenShotsIsSetByTheScene) {
    struct Case {
        const char* scene;
        int speed;
        const char* line;
    } cases[] = {{"Level0", 8, "if  i : 0"},      {"Level15", 8, "if  i : 15"}, {"Level16", 4, "else if  i : 16"},
                 {"Level60", 4, "else if  i : 60"}, {"QuickPlay", 4, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        world.setSceneName(c.scene);
        // The bound is static and the first wait is drawn before the scene's value is applied, so
        // it is set in advance to keep even that first gap in the expected range.
        BatFire::batFireSpeed = c.speed;  // as an earlier bat of this scene left it
        auto* gun = shooter<BatUpdate>({8, 2});
        gun->object().add<BatFire>();
        world.step();
        EXPECT_EQ(BatFire::batFireSpeed, c.speed);
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line));
        }
        // With a bound of 8 the waits average about 3.5 s, which gives over a hundred gaps in 400
        // s, enough for each value to turn up. The fixed seed makes the result repeatable.
        std::set<int> gaps = batGaps(world, 400);
        std::set<int> want;
        // The bound itself is excluded: a speed of 4 gives gaps of 0, 1, 2 and 3 seconds.
        for (int s = 0; s < c.speed; ++s) want.insert(s);
        EXPECT_EQ(gaps, want);
        // The bat goes first, so that it cannot fire again while its missiles are being swept away
        // for the next case.
        world.destroy(&gun->object());
        world.step();
        for (Object* o : world.objects())
            if (o->name == "Missile(Clone)") world.destroy(o);
        world.step();
    }
}

TEST_F(ShooterTest, BatBoundIsKeptOutsideLevelsAndTheFirstWaitUsesTheOldBound) {
    world.setSceneName("Menu");
    BatFire::batFireSpeed = 0;  // nothing has set it in this run
    auto* gun = shooter<BatUpdate>({8, 2});
    gun->object().add<BatFire>();
    world.step();
    world.step();
    EXPECT_EQ(BatFire::batFireSpeed, 0);
    EXPECT_GE(shots(), 1);  // a wait of 0: the bat fires every frame

    world.destroy(&gun->object());
    world.step();
    world.setSceneName("Level16");
    BatFire::batFireSpeed = 0;
    auto* second = shooter<BatUpdate>({8, 2});
    second->object().add<BatFire>();
    // The first bat's missiles are still in the world, so the second bat's shot is measured
    // against this count.
    const int before = shots();
    world.step();  // first frame: the first wait is drawn with the old bound 0
    EXPECT_EQ(BatFire::batFireSpeed, 4);
    world.step();
    // Only one shot can have come by now: the first wait was 0, and whatever wait the new bound of
    // 4 gives, the next shot needs at least another frame.
    EXPECT_EQ(shots(), before + 1);
}

TEST_F(ShooterTest, SceneNamesThatAreNoLevelKeepTheBound) {
    // Level numbers run from 0 to 60 without leading zeros or a sign. Any other name yields -1,
    // which stands for no bound of its own.
    for (const char* name : {"LevelPage", "Level", "Level61", "Level07", "Level-1", "Shop New", ""}) {
        EXPECT_EQ(BatFire::speedForScene(name), -1) << '"' << name << '"';
    }
    EXPECT_EQ(BatFire::speedForScene("Level9"), 8);
    EXPECT_EQ(BatFire::speedForScene("Level51"), 4);
}

TEST_F(ShooterTest, BatHoldsFireWhileBirdsAreFrozenAndResumesAfter) {
    world.setSceneName("Level16");
    BatFire::batFireSpeed = 4;
    auto* gun = shooter<BatUpdate>({8, 2});
    gun->object().add<BatFire>();
    world.step();
    travel2::isBirdFridge = true;
    until(30);
    EXPECT_EQ(shots(), 0);
    travel2::isBirdFridge = false;
    // With a bound of 4 the longest wait is 3 s, so a shot must fall within the 4.05 s after the
    // thaw. Nothing here restarts the bat; its cycle keeps running through the freeze, unlike that
    // of EnemyFire.
    until(34.05);
    EXPECT_GE(shots(), 1);
}

TEST_F(ShooterTest, AirstrikeGunStartsOnTheDropAndFiresEveryHalfSecond) {
    auto* gun = shooter<AirFireUpdate>({-15.58f, 2});
    world.step();
    until(2);
    EXPECT_EQ(shots(), 0);
    Freez::isAirstrike = true;
    world.step();
    const double started = Time::time;
    // The gun clears the shared flag in the same frame in which it sees it, so one drop starts one
    // run of fire.
    EXPECT_FALSE(Freez::isAirstrike);
    EXPECT_EQ(log.count("True............................."), 1);
    until(started + 0.45);
    EXPECT_EQ(shots(), 0);
    // Shots fall at 0.5, 1.0 and so on up to 5.0 s after the start, which makes ten; the extra
    // 0.01 s lets the tenth one in.
    until(started + 5.01);
    EXPECT_EQ(shots(), 10);
    EXPECT_EQ(log.count("Bat Fire................."), 10);
    world.destroy(&gun->object());
    // Three more seconds would bring about six more shots if the firing outlived its gun.
    until(started + 8);
    EXPECT_EQ(shots(), 10);
}

}  // namespace

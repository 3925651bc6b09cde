// Firing: the fire test and its permission, the interval, empty guns, pause, the reload tick, gun changes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/CameraShake.h"
#include "engine/ui/UIRect.h"
#include "game/player/FreezCollider.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace engine;

namespace weapons_test {
namespace {

// Taps the battlefield of a real level and checks when a tap becomes a shot, when it only aims,
// and when the reload clock refills clips. A press must find the permission
// WeaponsUpdate::underPanel granted by what lies under the pointer, then pass the interval, and
// then find a clip. The first accepted tap also starts the reload clock. Shots are counted as
// objects in flight, and angleTo gives the expected gun direction in degrees.
float angleTo(Vec2 from, Vec2 to) { return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f; }

class FiringTest : public WeaponsLevelTest {
protected:
    /// Taps `n` times, `period` seconds apart; returns how many shots each tap spawned.
    std::vector<int> tapsEvery(double period, int n, Vec2 at = kField) {
        std::vector<int> fired;
        for (int i = 0; i < n; ++i) {
            int before = spawnedShots();
            tap(at);
            fired.push_back(spawnedShots() - before);
            // A tap takes two frames itself, so they come off the wait to keep the presses exactly
            // `period` apart; nothing is waited after the last one.
            if (i + 1 < n) run(period - 2 * Time::fixedDelta);
        }
        return fired;
    }
    /// Shots spawned so far (shots aimed right fly on, so none is removed in these tests).
    int spawnedShots() const { return shotsInFlight(); }
    int shotgunCount() { return clips->record(0)->counterClip; }

    /// Runs until `seconds` after now, noting the game time of each shotgun refill.
    std::vector<double> refillTimes(double seconds) {
        std::vector<double> at;
        double start = Time::time;
        int last = shotgunCount();
        while (Time::time < start + seconds) {
            world.step();
            // Any change of the count is noted, so no shot may be fired meanwhile. Times are read
            // after the frame, which makes them up to a frame late.
            if (shotgunCount() != last) at.push_back(Time::time - start);
            last = shotgunCount();
        }
        return at;
    }
    /// One accepted tap, then an empty shotgun: from here every reload tick refills one clip.
    void startTicksWithEmptyShotgun() {
        // This tap starts the reload clock; the remaining clips are then removed directly, without
        // shots or waiting.
        tap(kField);
        ASSERT_TRUE(weapons->started());
        while (shotgunCount() > 0) clips->decreaseClip();
        ASSERT_EQ(row("GunClip"), "......");
    }
};

TEST_F(FiringTest, TapsInsideTheIntervalOnlyAimAndTheIntervalCountsFromTheLastPassingTap) {
    load();
    weapons->fireRate = 2;
    weapons->delayToFire = {1, 1, 1, 1};  // 0.5 s
    // Taps fall at 0, 0.3, 0.6, 0.9, 1.2 and 1.5 s. The one at 0.3 is too early, but 0.6 is more
    // than 0.5 s after the tap that passed. If refused taps restarted the interval, just the first
    // would fire.
    EXPECT_EQ(tapsEvery(0.3, 6), (std::vector<int>{1, 0, 1, 0, 1, 0}));
}

TEST_F(FiringTest, APressOnTheBattlefieldFiresInItsOwnFrame) {
    load();
    press(kField);
    // No release has been sent yet, so the press alone must cause the shot.
    world.step();
    EXPECT_EQ(spawnedShots(), 1);
    EXPECT_FALSE(WeaponsUpdate::underPanel) << "an accepted tap uses up the permission";
    EXPECT_EQ(WeaponsUpdate::mousePosArrow.x, kField.x);
    EXPECT_EQ(count("Flash0(Clone)"), 1);
    EXPECT_EQ(world.find<CameraShake>()->shakesStarted, 1);
    run(0.25);
    EXPECT_EQ(count("Flash0(Clone)"), 0) << "the flash lasts 0.2 s";
}

TEST_F(FiringTest, AClickPressedAndReleasedWithinOneFrameStillFires) {
    load();
    // Both events are queued before one step, so they arrive in the same frame.
    press(kField);
    release(kField);
    world.step();
    EXPECT_EQ(spawnedShots(), 1) << "the press counts as held in its frame, so the drop zone grants the shot";
    world.step();
    EXPECT_FALSE(world.input().pointerHeld()) << "and the release counts from the next frame";
}

TEST_F(FiringTest, APressOnAnInterfaceButtonOverTheBattlefieldIsNoShot) {
    load();
    for (const char* path : {"PanelsCanvas/PauseButton"}) {
        Object* b = byName(path);
        ASSERT_NE(b, nullptr) << path;
        Vec2 c = b->get<UIRect>()->screenRect().center();
        // Without the drop zone beneath the button, a missing shot would prove nothing.
        ASSERT_TRUE(world.physics().overlapPoint(Input::screenToWorld(c))) << path << " lies over the drop zone";
        world.input().push({InputEvent::Down, c});
        world.step();
        EXPECT_EQ(spawnedShots(), 0) << path;
        // The release completes the click and so triggers the button's own action.
        world.input().push({InputEvent::Up, c});
        world.step();
        Time::timeScale = 1;  // the pause button's click paused the level
    }
}

TEST_F(FiringTest, ATapWithoutClipsAimsRestartsTheIntervalAndSpawnsNothing) {
    load();
    // Takes the clips away without a shot, so the interval is not yet running.
    clips->record(0)->counterClip = 0;
    const Vec2 up{-6, 3};
    tap(up);
    Object* pivot = byName("GunPivot");
    EXPECT_NEAR(pivot->transform.rotation(), angleTo(pivot->transform.position(), up), 0.01f);
    EXPECT_EQ(spawnedShots(), 0);
    EXPECT_TRUE(weapons->started()) << "the tap was accepted";
    // With clips back, only the interval can hold up the next tap.
    clips->record(0)->counterClip = 6;
    run(0.3 - 2 * Time::fixedDelta);
    tap(kField);
    EXPECT_EQ(spawnedShots(), 0) << "the empty tap restarted the 0.5 s interval";
    // The presses are 0.3 s apart: the second comes too soon, the third is 0.6 s after the empty
    // tap and passes.
    run(0.3 - 2 * Time::fixedDelta);
    tap(kField);
    EXPECT_EQ(spawnedShots(), 1);
}

TEST_F(FiringTest, NothingFiresWhileThePauseHoldsButTheGunStillTurns) {
    load();
    Time::timeScale = 0;
    const Vec2 at{4, 2};
    tap(at);
    EXPECT_EQ(spawnedShots(), 0);
    // A tap refused by the pause does not start the reload clock either.
    EXPECT_FALSE(weapons->started());
    Object* pivot = byName("GunPivot");
    EXPECT_NEAR(pivot->transform.rotation(), angleTo(pivot->transform.position(), at), 0.01f) << "GunRotation turns on every press";
    Time::timeScale = 1;
    tap(kField);
    EXPECT_EQ(spawnedShots(), 1);
}

// The drop zone under the pointer grants the permission even when another collider lies over it,
// and clears isFreezPanel. An empty spot withdraws the permission. A collider away from the zone
// leaves it as it was, which is why that spot appears twice, once with each starting value.
TEST_F(FiringTest, TheDropZoneTestGrantsThePermissionByWhatIsUnderTheHeldPointer) {
    load();
    Object* other = world.createObject("Fence");
    other->transform.setPosition({0, 0});  // over the drop zone
    other->add<BoxCollider2D>()->isTrigger = true;
    Object* sign = world.createObject("Sign");
    sign->transform.setPosition({0, 7});  // in the HUD strip, above the drop zone
    sign->add<BoxCollider2D>()->isTrigger = true;
    enemyAt({8, -5});
    steps(1);
    struct Case {
        const char* what;
        Vec2 at;
        bool before, after, panelCleared;
    } cases[] = {
        {"the battlefield", {-4, -6}, false, true, true},
        {"an enemy", {8, -5}, false, true, true},
        {"nothing (the HUD strip)", {0, 8}, true, false, false},
        {"another collider over the drop zone grants it", {0, 0}, false, true, true},
        {"another collider off the drop zone keeps it", {0, 7}, true, true, false},
        {"another collider off the drop zone keeps it cleared", {0, 7}, false, false, false},
    };
    for (const Case& c : cases) {
        WeaponsUpdate::underPanel = c.before;
        Freez::isFreezPanel = true;
        Time::timeScale = 0;  // no shot uses up the permission
        press(c.at);
        world.step();
        EXPECT_EQ(WeaponsUpdate::underPanel, c.after) << c.what;
        EXPECT_EQ(!Freez::isFreezPanel, c.panelCleared) << c.what;
        // Ends the hold, so the next case begins with a new press.
        release(c.at);
        world.step();
    }
}

// The real level's colliders that lie over the battlefield: a tap there fires.
TEST_F(FiringTest, ATapOverTheFrogsReachOrTheRollingCannonFires) {
    // Set before load(), so the level comes up with the frog's reach active.
    store.SetInt("OpenImageDefense2", 1);  // the frog
    load();
    Object* reach = byName("Defenses/FrogReach");
    ASSERT_NE(reach, nullptr);
    ASSERT_TRUE(reach->activeInHierarchy());
    Object* cannon = ContentLoader::spawn(world, ContentLoader::instance().templ("prefab/enemies/Cannon"), {9, -6}, 0);
    ASSERT_NE(cannon, nullptr);
    steps(1);
    struct Case {
        const char* what;
        Object* on;  // null: the point itself
        Vec2 at;
    } cases[] = {{"the sky inside the frog's reach", nullptr, {2, 3}}, {"the rolling cannon", cannon, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Outlasts the firing interval of the previous case. The cannon may roll meanwhile, so its
        // position is read afterwards.
        run(1);
        const Vec2 at = c.on ? c.on->transform.position() : c.at;
        ASSERT_NE(world.physics().overlapPoint(at), nullptr);
        EXPECT_NE(world.physics().overlapPoint(at)->object().tag(), "FreezCollider") << "the case needs a collider over the zone";
        const int before = spawnedShots();
        tap(at);
        EXPECT_EQ(spawnedShots(), before + 1);
    }
}

TEST_F(FiringTest, TheReloadTickWaitsForTheFirstAcceptedTapThenRefillsEveryTwoSeconds) {
    load();
    // Leaves one clip missing; with a full row a tick would go unnoticed.
    clips->decreaseClip();
    EXPECT_TRUE(refillTimes(5).empty()) << "no tick before the level's first accepted tap";
    startTicksWithEmptyShotgun();
    // Counting starts two frames after the press, so this window ends 7.5 s after it: refills at
    // 3, 5 and 7 fit in, the one at 9 does not.
    std::vector<double> at = refillTimes(7.5 - 2 * Time::fixedDelta);
    ASSERT_EQ(at.size(), 3u);
    const double expected[] = {3, 5, 7};  // after the tap
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], expected[i], 0.05) << "refill " << i;
    EXPECT_EQ(row("GunClip"), "...###");
}

TEST_F(FiringTest, ABoostShortensTheTickToPointSevenAndItsEndWaitsForTheClockToReachThree) {
    load();
    startTicksWithEmptyShotgun();
    WeaponsUpdate::reloadClip = 1;  // a boost starts right after the tap
    // Refills are due about 1, 1.7 and 2.4 s after the tap; the extra half frame keeps rounding
    // from cutting off the third.
    std::vector<double> at = refillTimes(2.4 + Time::fixedDelta / 2);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 1, 0.04) << "the clock crosses 1 first";
    EXPECT_NEAR(at[1] - at[0], 0.7, 0.02);
    EXPECT_NEAR(at[2] - at[1], 0.7, 0.02);
    // The boost ends 0.4 s after the last refill: the clock stands near 0.7 and must climb to 3.
    run(0.4);
    WeaponsUpdate::reloadClip = 3;
    // From 0.7 the clock needs 2.3 s to reach 3. The refill after that would come 2 s later, at
    // 4.3 s, outside this window.
    std::vector<double> after = refillTimes(3);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0], 2.3, 0.05);
}

TEST_F(FiringTest, ALevelStartsWithTheShotgunAndTheNormalReloadWhateverTheLastLevelLeft) {
    // Set after SetUp has reset the statics, so the values can be put right only by loading the
    // level.
    gunChoose::gunIndex = 3;
    gunChoose::isShotgun = false;
    WeaponsUpdate::reloadClip = 1;
    load();
    EXPECT_EQ(gunChoose::gunIndex, 0);
    EXPECT_TRUE(gunChoose::isShotgun);
    EXPECT_EQ(WeaponsUpdate::reloadClip, 3);
    EXPECT_EQ(textOf("WeaponsCanvas/ClipCount"), "") << "the shotgun row shows no row count";
}

TEST_F(FiringTest, GunButtonsChangeTheGunClearThePermissionAndShowTheGunPicture) {
    for (int g = 2; g <= 4; ++g) store.SetInt("NoOfWeapons" + std::to_string(g), 10);  // an empty gun falls back
    load();
    struct Case {
        const char* button;
        int gun;
        bool shotgun;
    } cases[] = {{"GunButton1", 1, false}, {"GunButton2", 2, false}, {"GunButton3", 3, false}, {"GunButton0", 0, true}};
    // The shotgun's button comes last, so it too has to change the gun, from 3 back to 0.
    for (const Case& c : cases) {
        // Granted beforehand, so the check shows that the click withdrew it.
        WeaponsUpdate::underPanel = true;
        click(std::string("WeaponsCanvas/") + c.button);
        EXPECT_EQ(gunChoose::gunIndex, c.gun) << c.button;
        EXPECT_EQ(gunChoose::isShotgun, c.shotgun) << c.button;
        EXPECT_FALSE(WeaponsUpdate::underPanel) << c.button;
        EXPECT_EQ(spawnedShots(), 0) << c.button << ": a tap on a button does not fire";
    }
}

// Uses a bare world instead of the fixture, whose level would supply both parts. The component has
// to report each of them once and get through its first frame without them.
TEST(WeaponsUpdateErrors, MissingFirePointAndCameraShakeAreReported) {
    Time::reset();
    CaptureSink log;
    ScopedSink sink{log};
    World world;
    world.createObject("Pivot")->add<WeaponsUpdate>();
    world.step();
    EXPECT_EQ(log.count("No firePoint? WHAT?!"), 1);
    EXPECT_EQ(log.count("No CameraShake script found on GM object."), 1);
}

}  // namespace
}  // namespace weapons_test

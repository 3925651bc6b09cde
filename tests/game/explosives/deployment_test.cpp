// Dragging explosives from the level's buttons: what each drop starts, what it costs, and the
// drags that cost nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/audio/Audio.h"
#include "game/explosives/Freez.h"
#include "game/explosives/Testing.h"
#include "game/player/PointerAim.h"
#include "game/player/WeaponsUpdate.h"
#include "tests/game/explosives/ExplosivesFixture.h"

using namespace engine;

namespace explosives_test {
namespace {

using DeploymentTest = ExplosivesTest;

// Drives the level's explosive buttons through simulated pointer input and then reads the results
// from the Freez flags, the clones in the world, the log, the sounds and the stored stock. A press
// picks an explosive up and spawns a drag icon, a move carries it off the button panel, and a
// release either drops it, which costs one, or cancels it. The flags are static and shared by
// successive levels, so table-driven cases reset them before loading. Later tests follow a dropped
// oil can and airstrike until they are gone.
TEST_F(DeploymentTest, EachDropUsesOneAndStartsItsTypesAction) {
    struct Case {
        int type;
        const char* effect;  // the clone that stands after the drop
        bool atDrop;         // placed at the release point (else at its own place)
        std::function<void()> check;
    };
    const Vec2 drop{3, -5};
    // The checks capture by reference and run inside the loop below, so they see the level loaded
    // for their own case.
    const Case cases[] = {
        {1, "ThrownDynamite", false,
         [&] {
             EXPECT_TRUE(log.contains("Drop"));
             EXPECT_FALSE(Freez::isDynamite) << "thrown at the release that dropped it";
             EXPECT_EQ(count("DynamiteDrop(Clone)"), 0);
             // The throw target takes the release point's x, although the thrown clone itself
             // starts elsewhere.
             EXPECT_NEAR(Testing::pos.x, drop.x, 1e-3);
         }},
        {2, "ThrownMolotov", false,
         [&] {
             EXPECT_FALSE(Freez::isMolotov);
             EXPECT_EQ(count("MolotovDrop(Clone)"), 0);
         }},
        {3, "FreezeBurst", true,
         [&] {
             EXPECT_TRUE(Freez::isOnlyFreeze);
             EXPECT_TRUE(Freez::isAgainFreeze);
             EXPECT_EQ(count("FreezeAfter(Clone)"), 1);
             EXPECT_EQ(timesPlayed("effect6"), 1);
         }},
        {4, "AcidRain", false,
         [&] {
             EXPECT_EQ(count("RainSplashes(Clone)"), 1);
             EXPECT_EQ(timesPlayed("effect7"), 1);
         }},
        {5, "OilCan", true, [&] { EXPECT_EQ(clone("OilCan")->tag(), "oilCan"); }},
        {6, "StopBarrier", true,
         [&] {
             EXPECT_TRUE(Freez::isStop);
             EXPECT_TRUE(Freez::isOnlyStop);
             EXPECT_EQ(freez->stopBarrier(), clone("StopBarrier"));
         }},
        {7, "AirstrikePlane", false,
         [&] {
             EXPECT_TRUE(Freez::isOnlyAirStrike);
             EXPECT_TRUE(log.contains("True.............................")) << "the plane's gun took the airstrike flag";
             EXPECT_FALSE(Freez::isAirstrike);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        // Flags left by the previous type would block this one: a freeze still marked as running,
        // for example, refuses another freeze.
        resetExplosiveFlags();
        loadLevel(3);
        // Sounds and log lines gathered so far are dropped, so a count of 1 in a check belongs to
        // this drop alone.
        if (NullAudio* a = Audio::null()) a->played.clear();
        log.lines.clear();
        press(c.type);
        // Types count from 1 and kind from 0, so type 3 is picked up as kind 2; -1 means that
        // nothing is held.
        EXPECT_EQ(Freez::kind, c.type - 1);
        ASSERT_NE(freez->dragIcon(), nullptr);
        move(c.type, drop, 5);
        // The release reads this flag: false makes it a drop, true a cancel.
        EXPECT_FALSE(Freez::isFreezPanel) << "the pointer reached the battlefield";
        releaseAt(drop);
        EXPECT_EQ(stock(c.type), 2);
        EXPECT_EQ(countShown(c.type), "2");
        EXPECT_EQ(freez->dragIcon(), nullptr) << "the icon goes with the drop";
        // The release that drops an explosive must not also count as a tap that fires the gun.
        EXPECT_FALSE(WeaponsUpdate::underPanel) << "a drop grants no shot";
        EXPECT_EQ(shotsInFlight(), 0);
        Object* effect = clone(c.effect);
        ASSERT_NE(effect, nullptr) << c.effect;
        if (c.atDrop) {
            EXPECT_NEAR(effect->transform.position().x, drop.x, 1e-3);
            EXPECT_NEAR(effect->transform.position().y, drop.y, 1e-3);
        }
        c.check();
        // Each of the seven types has its own stock, so a drop that charged the wrong type would
        // show up here.
        for (int other = 1; other <= 7; ++other) {
            if (other == c.type) continue;
            EXPECT_EQ(stock(other), 3) << "type " << other;
        }
    }
    // The loop ends with type 7, so its plane is still in the world. The tolerance covers the few
    // frames flown since the drop, at 3 units a second or 0.05 a frame.
    EXPECT_NEAR(clone("AirstrikePlane")->transform.position().x, -15.58f, 0.2f);
}

TEST_F(DeploymentTest, DragsThatCostNothing) {
    struct Case {
        const char* what;
        int type;
        int stocked;
        std::function<void()> before;
        bool cancel;          // let go over the buttons instead of the battlefield
        bool icon;            // the press spawns a drag icon
        const char* effect;   // must not appear
    };
    const Case cases[] = {
        {"let go over the buttons", 1, 3, [] {}, true, true, "ThrownDynamite"},
        {"none in stock", 2, 0, [] {}, false, false, "ThrownMolotov"},
        {"a freeze while a freeze holds", 3, 3, [] { Freez::isOnlyFreeze = true; }, false, false, "FreezeBurst"},
        {"acid rain while a barrier counts down", 4, 3, [] { Freez::isOnlyStop = true; }, false, false, "AcidRain"},
        {"an airstrike while a plane flies", 7, 3, [] { Freez::isOnlyAirStrike = true; }, false, false, "AirstrikePlane"},
    };
    // The cases cover two ways of costing nothing: a press that is accepted but let go over the
    // buttons, and a press that is refused outright because of empty stock or a running effect.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetExplosiveFlags();
        loadLevel(c.stocked);
        // The blocking flag is set after the load because loading a level clears the flags of
        // running effects.
        c.before();
        if (c.cancel) {
            dragAndCancel(c.type);
        } else {
            press(c.type);
            EXPECT_EQ(freez->dragIcon() != nullptr, c.icon);
            EXPECT_EQ(Freez::kind, -1) << "nothing was picked up";
            // The refused press is still followed by a full move and release over the road, which
            // shows that a release with nothing held drops nothing.
            move(c.type, kRoad, 5);
            releaseAt(kRoad);
        }
        EXPECT_EQ(stock(c.type), c.stocked);
        EXPECT_EQ(countShown(c.type), std::to_string(c.stocked));
        EXPECT_EQ(clone(c.effect), nullptr);
        // Neither throw may stay armed, or a later release could throw an explosive that was not
        // paid for.
        EXPECT_FALSE(Freez::isDynamite || Freez::isMolotov);
        if (c.cancel) {
            EXPECT_TRUE(Freez::isFreezPanel);
            ASSERT_NE(freez->dragIcon(), nullptr) << "the cancelled icon glides home first";
            // The two runs stop at about 1.9 s and 2.1 s, on either side of the 2 s removal.
            run(1.9);
            EXPECT_NE(freez->dragIcon(), nullptr);
            run(0.2);
            EXPECT_EQ(freez->dragIcon(), nullptr) << "removed 2 s after the release";
        }
    }
}

// Follows one icon through both of its motions. Home is read right after the press, before the
// pointer moves, so it can serve as the reference for the glide back.
TEST_F(DeploymentTest, TheIconFollowsTheHeldPointerAndGlidesHomeWhenCancelled) {
    loadLevel();
    press(5);
    Object* icon = freez->dragIcon();
    ASSERT_NE(icon, nullptr);
    const Vec2 home = icon->transform.position();
    const Vec2 buttonPoint = pointerWorldPoint(world);
    EXPECT_NEAR(Vec2::distance(home, buttonPoint), 0, 0.2f) << "the icon appears under the pointer";
    // Hold still at a point above the buttons: each frame covers a tenth of the way.
    const Vec2 held = buttonPoint + Vec2{2, -0.5f};
    world.input().push({InputEvent::Move, worldToScreenPoint(held)});
    // The first frame only brings the new pointer position into play. The next one is measured,
    // starting from a known place: with the pointer 2 units away in x, the icon moves 0.2.
    world.step();
    Vec2 before = icon->transform.position();
    world.step();
    Vec2 after = icon->transform.position();
    EXPECT_NEAR(after.x, before.x + 0.1f * (held.x - before.x), 1e-3);
    EXPECT_NEAR(after.y, before.y + 0.1f * (held.y - before.y), 1e-3);
    // If the held point had left the panel, the release would be a drop and there would be no
    // glide to measure.
    ASSERT_TRUE(Freez::isFreezPanel) << "still over the button row";
    releaseAt(held);
    // About one second is enough for the glide and ends before the icon's removal at 2 s, so the
    // pointer to it is still good.
    steps(60);
    EXPECT_NEAR(Vec2::distance(icon->transform.position(), home), 0, 0.05f) << "glided back to the button";
}

// Each case damages the loaded content in memory and calls the press and drop handlers directly,
// since a type such as 9 has no button on screen to drag from.
TEST_F(DeploymentTest, ContentMistakesAreReportedAndCostNothing) {
    struct Case {
        const char* what;
        int type;
        std::function<void(Freez&)> breakIt;
        const char* error;
    };
    const Case cases[] = {
        {"no oil can template", 5, [](Freez& f) { f.freeze[4] = {}; },
         "Freez: no effect template for explosive type 5 (freeze[4]); nothing is used"},
        {"too few templates", 7, [](Freez& f) { f.freeze.resize(3); },
         "Freez: no effect template for explosive type 7 (freeze[6]); nothing is used"},
        {"a button of type 9", 9,
         [this](Freez& f) {
             Freez::Explosives odd;
             odd.name = "Odd";
             odd.type = 9;
             f.explo.push_back(odd);
             // The odd type gets stock as well, so an empty stock cannot be the reason why nothing
             // is used.
             store.SetInt("NoOfExplosives9", 3);
         },
         "Freez: the button \"Odd\" has type 9; explosive types are 1 to 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetExplosiveFlags();
        loadLevel();
        c.breakIt(*freez);
        log.lines.clear();
        freez->InstanFreeze(c.type);
        Freez::isFreezPanel = false;  // as if the pointer had reached the battlefield
        freez->freezParticle(c.type);
        EXPECT_TRUE(log.contains(c.error));
        EXPECT_EQ(stock(c.type), 3);
        // Two more frames run with the mistake in place, to show that the refused drop leaves
        // nothing behind that breaks a step.
        steps(2);
    }
}

TEST_F(DeploymentTest, AnOilCanStandsUntilAShotGoesThroughIt) {
    loadLevel();
    const Vec2 can{0, -4.4f};  // level with the gun
    drag(5, can);
    // The reference is kept instead of a pointer because the can is destroyed later; resolving it
    // then gives null.
    ObjRef placed = clone("OilCan")->ref();
    run(3);
    ASSERT_NE(world.resolve(placed), nullptr) << "the can stays without a hit";
    // The tap has the can's own height, so the shot flies level and passes through the can on its
    // way to x = 9.
    tap({9, -4.4f});
    run(1.5);
    EXPECT_EQ(world.resolve(placed), nullptr);
    EXPECT_TRUE(log.contains("Oil Can"));
    EXPECT_EQ(timesPlayed("effect8"), 1);
}

TEST_F(DeploymentTest, NoSecondAirstrikeUntilThePlaneHasLeft) {
    loadLevel();
    drag(7, kRoad);
    ObjRef plane = clone("AirstrikePlane")->ref();
    run(2);
    EXPECT_GT(count("AirstrikeBullet(Clone)"), 0) << "the plane's gun fires";
    // This drag is refused while the plane flies, so the stock stays at 2, the value left by the
    // first drop.
    drag(7, kRoad);
    EXPECT_EQ(stock(7), 2);
    // The flight takes 32.58 / 3, about 10.9 s. With the 2 s already run this reaches 11.5 s, past
    // the plane's exit.
    run(9.5);  // (17 + 15.58) / 3 s after the drop
    EXPECT_EQ(world.resolve(plane), nullptr);
    EXPECT_FALSE(Freez::isOnlyAirStrike);
    drag(7, kRoad);
    EXPECT_EQ(stock(7), 1);
    EXPECT_NE(clone("AirstrikePlane"), nullptr);
}

}  // namespace
}  // namespace explosives_test

// Battery lines: one per ground enemy while the flag is set, their growth, and the flag's 7 s life.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/explosives/BatteryRendrer.h"
#include "tests/game/explosives/ExplosivesFixture.h"

using namespace engine;

namespace explosives_test {
namespace {

using BatteryLinesTest = ExplosivesTest;

// Checks the battery lines from two sides. A full level counts the line clones as enemies arrive
// before, during and after the flag's life, while bare objects, each an origin and an end that
// carries the line, measure how far one line is drawn after a given number of frames.
TEST_F(BatteryLinesTest, OneLinePerGroundEnemyOnlyWhileTheFlagIsSet) {
    loadLevel();
    ASSERT_NE(world.find<BatteryRendrer>(), nullptr);
    for (float x : {2.f, 5.f}) spawn("1Enemy", {x, -5.5f});
    steps(10);
    EXPECT_EQ(count("BatteryLine(Clone)"), 0) << "dormant";
    Freez::isBattery = true;
    freez->startRoutine(freez->battery());
    steps(10);
    EXPECT_EQ(count("BatteryLine(Clone)"), 2);
    spawn("1Enemy", {7, -5.5f});
    steps(2);
    EXPECT_EQ(count("BatteryLine(Clone)"), 3) << "a newcomer gets its own, nobody a second";
    // The 12 frames since the start are about 0.2 s, so this stops near 6.9 s and the next run
    // near 7.1 s, on either side of the 7 s limit.
    run(6.7);
    EXPECT_TRUE(Freez::isBattery);
    run(0.2);
    EXPECT_FALSE(Freez::isBattery) << "cleared 7 s after it started";
    spawn("1Enemy", {9, -5.5f});
    steps(2);
    EXPECT_EQ(count("BatteryLine(Clone)"), 3);
}

TEST_F(BatteryLinesTest, ALineGrowsASixtiethOfItsLengthPerFrame) {
    // Each frame adds length/60, so a 3-unit line reaches 1.5 after 30 frames and then holds at 3.
    // The 0.5-unit line settles after about 31 steps of 1/120, at 0.258.
    struct Case {
        float length;
        int frames;
        float drawn;
    } cases[] = {{3, 30, 1.5f}, {3, 60, 3}, {3, 200, 3}, {0.5f, 200, 0.258f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " after " + std::to_string(c.frames) + " frames");
        Object* origin = world.createObject("Origin");
        origin->transform.setPosition({1, 1});
        Object* end = world.createObject("Line");
        end->transform.setPosition({1 + c.length, 1});
        auto* l = end->add<LineRenderer>();
        end->add<Battery>()->origin = origin;
        steps(c.frames);
        EXPECT_EQ(l->GetPosition(0), (Vec2{1, 1}));
        EXPECT_NEAR(Vec2::distance(l->GetPosition(0), l->GetPosition(1)), c.drawn, 0.02f);
        EXPECT_TRUE(Battery::isOne);
        world.destroy(origin);
        world.destroy(end);
    }
}

}  // namespace
}  // namespace explosives_test

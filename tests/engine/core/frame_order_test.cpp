// Frame steps in (type order, creation order), whenever components start; overridden hooks only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Components log their labels here as they step, and the tests compare the log with the expected
// order. The log is shared by the whole file, so SetUp clears it, and tests clear it again just
// before the frame they examine.
std::vector<std::string> calls;

struct Steps : Component {
    std::string label;
    void update() override { calls.push_back(label); }
    void fixedUpdate() override { calls.push_back(label + "!"); }
};

struct OnlyUpdate : Component {
    int updates = 0;
    void update() override { ++updates; }
};

struct OnlyFixed : Component {
    int fixed = 0;
    void fixedUpdate() override { ++fixed; }
};

class FrameOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        calls.clear();
        // Lower numbers step first. FrameOrderPlain gets no number and is expected between -5 and
        // 10.
        World::setUpdateOrder("FrameOrderEarly", -5);
        World::setUpdateOrder("FrameOrderLate", 10);
    }
    // The type name is passed separately, so one class can stand in for three types with different
    // orders.
    Steps* add(const char* label, const char* type) {
        auto c = std::make_unique<Steps>();
        c->label = label;
        return static_cast<Steps*>(world.createObject(label)->addComponent(std::move(c), type));
    }
    World world;
};

TEST_F(FrameOrderTest, LaterStartsJoinInTypeThenCreationOrder) {
    add("a", "FrameOrderLate");
    add("b", "FrameOrderPlain");
    world.step();
    add("c", "FrameOrderEarly");
    add("d", "FrameOrderLate");
    add("e", "FrameOrderPlain");
    world.step();
    add("f", "FrameOrderEarly");
    calls.clear();
    world.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "f", "b", "e", "a", "d", "c!", "f!", "b!", "e!", "a!", "d!"}));

    // One frame passes for the removal to take effect before the log is cleared.
    world.destroy(world.findByName("e"));
    world.step();
    calls.clear();
    world.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "f", "b", "a", "d", "c!", "f!", "b!", "a!", "d!"}));
}

TEST_F(FrameOrderTest, EachHookRunsWhereItIsOverridden) {
    Object* o = world.createObject("both");
    auto* u = o->add<OnlyUpdate>();
    auto* f = o->add<OnlyFixed>();
    for (int i = 0; i < 5; ++i) world.step();
    // Updates run in all 5 + 1 + 1 = 7 frames; fixed steps miss this one, leaving 6.
    Time::timeScale = 0;  // no physics step: no fixed steps
    world.step();
    Time::timeScale = 1;
    world.step();
    EXPECT_EQ(u->updates, 7);
    EXPECT_EQ(f->fixed, 6);
}

}  // namespace

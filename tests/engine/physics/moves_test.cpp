// Triggers moved by setting positions: contacts on the frame of first overlap, bodies where transforms are.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

/// Moves its object by a fixed step each frame, turning back after `turnAfter` frames.
struct Stepper : Component {
    Vec2 perFrame{};
    int turnAfter = -1;
    int frames = 0;
    void update() override {
        if (frames++ == turnAfter) perFrame = {-perFrame.x, -perFrame.y};
        transform().setPosition(transform().position() + perFrame);
    }
};

struct FirstHit : Component {
    long long frame = -1;
    int count = 0;
    void onTriggerEnter(Collider2D&) override {
        if (frame < 0) frame = Time::frameCount;
        ++count;
    }
};

// Whether two unit boxes at these centres overlap as Box2D's sensors judge it.
bool boxesOverlap(Vec2 a, Vec2 b) {
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2Transform xa({a.x, a.y}, b2Rot(0)), xb({b.x, b.y}, b2Rot(0));
    return b2TestOverlap(&box, 0, &box, 0, xa, xb);
}

class MovesTest : public ::testing::Test {
protected:
    void SetUp() override { Time::reset(); }
    Object* trigger(World& w, const char* name, Vec2 at, bool withBody) {
        World::BuildScope build(w);  // fields first, then awake
        Object* o = w.createObject(name);
        o->transform.setPosition(at);
        if (withBody) o->add<Rigidbody2D>()->gravityScale = 0;
        o->add<BoxCollider2D>()->isTrigger = true;
        return o;
    }
};

TEST_F(MovesTest, ContactArrivesOnTheFrameOfFirstOverlap) {
    // Slow steps (swept ahead inside Box2D's step), the largest swept step, fast steps, diagonals,
    // a mover that turns back just short of the target, and a target with a body of its own.
    struct Case {
        const char* name;
        Vec2 perFrame;
        int turnAfter;
        bool targetHasBody;
    } cases[] = {
        {"slow", {0.02f, 0}, -1, false},       {"swept limit", {0.075f, 0}, -1, false}, {"fast", {0.3f, 0}, -1, false},
        {"diagonal", {0.04f, 0.013f}, -1, false}, {"turns back", {0.05f, 0}, 35, false}, {"slow onto body", {0.02f, 0}, -1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Time::reset();
        World world;
        Object* mover = trigger(world, "mover", {-3.5f, -0.2f}, false);
        auto* stepper = mover->add<Stepper>();
        stepper->perFrame = k.perFrame;
        stepper->turnAfter = k.turnAfter;
        auto* hit = mover->add<FirstHit>();
        trigger(world, "target", {0, 0}, k.targetHasBody);

        long long expected = -1;
        for (int i = 0; i < 150; ++i) {
            world.step();
            if (expected < 0 && boxesOverlap(mover->transform.position(), {0, 0})) expected = Time::frameCount;
        }
        EXPECT_EQ(hit->frame, expected);
        if (k.turnAfter >= 0) {
            EXPECT_EQ(expected, -1) << "the case should stop short";
        }
        EXPECT_LE(hit->count, 1);
    }
}

TEST_F(MovesTest, PointQueriesFindCollidersWhereTheTransformIsBetweenFrames) {
    World world;
    Object* mover = trigger(world, "mover", {0, 0}, false);
    auto* stepper = mover->add<Stepper>();
    stepper->perFrame = {0.05f, 0};
    auto* collider = mover->get<BoxCollider2D>();
    auto check = [&] {
        float x = mover->transform.position().x;
        EXPECT_TRUE(collider->overlapPoint({x + 0.49f, 0}));
        EXPECT_FALSE(collider->overlapPoint({x + 0.53f, 0})) << "a point just ahead of the box";
        EXPECT_EQ(world.physics().overlapPoint({x + 0.53f, 0}), nullptr);
        EXPECT_EQ(world.physics().overlapPoint({x - 0.49f, 0}), collider);
    };
    for (int i = 0; i < 20; ++i) {
        world.step();
        check();
    }
    stepper->perFrame = {};  // stops: the collider must not drift on
    Time::timeScale = 0;     // first through frames without a physics step
    for (int i = 0; i < 3; ++i) {
        world.step();
        check();
    }
    Time::timeScale = 1;
    for (int i = 0; i < 5; ++i) {
        world.step();
        check();
    }
    EXPECT_FLOAT_EQ(mover->transform.position().x, 20 * 0.05f);
}

TEST_F(MovesTest, RemovedCollidersLeaveTheOthersSynced) {
    World world;
    std::vector<Object*> movers;
    for (int i = 0; i < 5; ++i) {
        Object* o = trigger(world, ("mover" + std::to_string(i)).c_str(), {-3, 3.f * static_cast<float>(i)}, false);
        o->add<Stepper>()->perFrame = {0.05f, 0};
        movers.push_back(o);
    }
    auto* hit = movers[4]->add<FirstHit>();
    trigger(world, "target", {0, 12}, false);
    world.step();
    world.destroy(movers[1]);
    world.destroy(movers[3]);
    // A collider that goes in the frame it came, before it ever reached Box2D.
    world.destroy(trigger(world, "brief", {0, 12}, false));
    world.step();
    for (int i = 0; i < 60; ++i) world.step();
    EXPECT_EQ(world.findByName("mover1"), nullptr);
    EXPECT_NE(hit->frame, -1);
    EXPECT_EQ(hit->count, 1);
    EXPECT_NEAR(movers[4]->transform.position().x, -3 + 62 * 0.05f, 1e-4);
    EXPECT_EQ(world.physics().overlapPoint(movers[2]->transform.position())->object().name, "mover2");
}

}  // namespace

// Trigger and collision contacts, removal inside handlers, point queries.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Steps a small physics world and checks which trigger and collision callbacks arrive. Most tests
// build objects through box(), attach a Hits recorder that stores the other object's name for each
// callback, step the world and compare the lists. The clock and its time scale are static, so
// SetUp resets them before each test. Colliders and bodies get their first settings while a
// BuildScope is open, and stepping starts after it has closed.
struct Hits : Component {
    std::vector<std::string> triggers, collisions;
    bool removeOnHit = false;
    int* hitCount = nullptr;  // outlives the component when it removes itself
    void onTriggerEnter(Collider2D& other) override {
        triggers.push_back(other.object().name);
        if (hitCount) ++*hitCount;
        // Counted before the removal is requested, and more calls may follow in the same step: the
        // removal test expects two hits from one shot.
        if (removeOnHit) world().destroy(&object());
    }
    void onCollisionEnter(const Collision2D& c) override { collisions.push_back(c.object()->name); }
};

/// Moves its object by setting the position every frame.
struct Mover : Component {
    Vec2 perFrame{};
    void update() override { transform().setPosition(transform().position() + perFrame); }
};

class ContactsTest : public ::testing::Test {
protected:
    void SetUp() override { Time::reset(); }
    // Without withBody the type argument has no effect. The scope closes on return, so callers
    // change the object afterwards, for instance through setGravityScale.
    Object* box(const char* name, Vec2 at, bool trigger, bool withBody, BodyType type = BodyType::Dynamic) {
        World::BuildScope build(world);
        Object* o = world.createObject(name);
        o->transform.setPosition(at);
        if (withBody) {
            auto* rb = o->add<Rigidbody2D>();
            rb->bodyType = type;
            // With gravity off, a box with a body stays where it was placed unless a test turns
            // gravity on again.
            rb->gravityScale = 0;
        }
        o->add<BoxCollider2D>()->isTrigger = trigger;
        return o;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    World world;
};

TEST_F(ContactsTest, PositionMovedTriggerMeetsDynamicBody) {
    // Table: how the moving object is made, and whether the standing one has a body.
    struct Case {
        bool moverHasBody;
        BodyType standing;
    } cases[] = {{false, BodyType::Dynamic}, {true, BodyType::Dynamic}, {false, BodyType::Kinematic}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.moverHasBody);
        // Each row gets its own world and a fresh clock, so objects left from one row cannot touch
        // those of the next.
        World local;
        Time::reset();
        Object* shot;
        Object* enemy;
        {
            World::BuildScope build(local);
            shot = local.createObject("shot");
            shot->transform.setPosition({-5, 0});
            if (k.moverHasBody) shot->add<Rigidbody2D>()->gravityScale = 0;
            shot->add<BoxCollider2D>()->isTrigger = true;
            // From x = -5 at 0.25 a frame, the shot reaches the enemy at 0 after about 20 frames
            // and is near 10 after 60, so it passes right through.
            shot->add<Mover>()->perFrame = {0.25f, 0};
            enemy = local.createObject("enemy");
            auto* rb = enemy->add<Rigidbody2D>();
            rb->bodyType = k.standing;
            rb->gravityScale = 0;
            enemy->add<BoxCollider2D>()->isTrigger = true;
        }
        auto* hitsShot = shot->add<Hits>();
        auto* hitsEnemy = enemy->add<Hits>();
        for (int i = 0; i < 60; ++i) local.step();
        // The boxes overlap for several frames, yet the exact one-name lists allow a single enter
        // on each side.
        EXPECT_EQ(hitsShot->triggers, std::vector<std::string>{"enemy"});
        EXPECT_EQ(hitsEnemy->triggers, std::vector<std::string>{"shot"});
    }
}

TEST_F(ContactsTest, RemovalInsideTriggerHandlerIsSafe) {
    Object* shot = box("shot", {0, 0}, true, false);
    auto* h = shot->add<Hits>();
    h->removeOnHit = true;
    int shotHits = 0;
    h->hitCount = &shotHits;
    // At 0.6 to either side, both unit boxes overlap the shot at 0 but stand 1.2 apart, so they
    // miss each other and their single hit can only come from the shot.
    Object* a = box("a", {0.6f, 0}, true, true);
    Object* b = box("b", {-0.6f, 0}, true, true);
    auto* ha = a->add<Hits>();
    auto* hb = b->add<Hits>();
    steps(1);
    // Both contacts of the step arrive even though the shot asked to go at the first.
    EXPECT_EQ(shotHits, 2);
    EXPECT_EQ(ha->triggers.size(), 1u);
    EXPECT_EQ(hb->triggers.size(), 1u);
    // The removal asked for in the handler must have taken effect by the end of these steps.
    steps(2);
    EXPECT_EQ(world.findByName("shot"), nullptr);
}

TEST_F(ContactsTest, SolidBodiesCollide) {
    Object* ground = box("ground", {0, -2}, false, false);
    // Scaled to 10 by 1 around y = -2, the ground has its top at -1.5, so a unit crate comes to
    // rest with its centre at -1.
    ground->transform.setLocalScale({10, 1});
    Object* crate = box("crate", {0, 0}, false, true);
    crate->get<Rigidbody2D>()->setGravityScale(1);
    auto* h = crate->add<Hits>();
    steps(60);
    EXPECT_EQ(h->collisions, std::vector<std::string>{"ground"});
    EXPECT_NEAR(crate->transform.position().y, -1.0f, 0.05f);
}

TEST_F(ContactsTest, TimeScaleZeroStopsPhysics) {
    Object* crate = box("crate", {0, 0}, false, true);
    crate->get<Rigidbody2D>()->setGravityScale(1);
    steps(10);
    float y = crate->transform.position().y;
    Time::timeScale = 0;
    steps(30);
    // Exact equality is meant: the crate was already falling, so even one physics step at time
    // scale zero would move it.
    EXPECT_EQ(crate->transform.position().y, y);
    Time::timeScale = 1;
    steps(1);
    EXPECT_LT(crate->transform.position().y, y);
}

TEST_F(ContactsTest, PointQueryReturnsTopmostCollider) {
    // The zone covers -5 to 5 on both axes, so (1, 1) lies in both boxes, (-4, -4) in the zone
    // alone and (20, 0) in neither.
    box("zone", {0, 0}, true, false)->transform.setLocalScale({10, 10});
    box("enemy", {1, 1}, true, true);
    steps(1);
    Collider2D* c = world.physics().overlapPoint({1, 1});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->object().name, "enemy");
    EXPECT_EQ(world.physics().overlapPoint({-4, -4})->object().name, "zone");
    EXPECT_EQ(world.physics().overlapPoint({20, 0}), nullptr);
}

TEST_F(ContactsTest, FilteringSkipsSameCategory) {
    Object* a = box("a", {0, 0}, true, true);
    Object* b = box("b", {0.1f, 0}, true, true);
    for (Object* o : {a, b}) {
        // Category 2 and mask 4 share no bit (2 & 4 is 0), so the pair is rejected although the
        // boxes overlap almost entirely. Both values are set before the first step.
        o->get<BoxCollider2D>()->category = 2;
        o->get<BoxCollider2D>()->mask = 4;
    }
    auto* h = a->add<Hits>();
    steps(3);
    EXPECT_TRUE(h->triggers.empty());
}

}  // namespace

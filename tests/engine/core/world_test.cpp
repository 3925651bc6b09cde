// Frame loop, routines, removal and scene loads of the world.
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/store/MemoryStore.h"

using namespace engine;

namespace {

// Small components count their hook calls or note how far a routine has come, while the tests
// advance the world frame by frame and read those numbers. Time is global, so SetUp resets it
// before each test, and steps() is the usual way to let frames pass. Durations work out at 60
// frames to the second, which is where the frame counts around each wait or delay come from.
struct Counter : Component {
    int updates = 0, starts = 0, awakes = 0;
    // Points to a counter owned by the test, because the component itself is gone by the time the
    // count is read.
    int* destroyed = nullptr;
    void awake() override { ++awakes; }
    void start() override { ++starts; }
    void update() override { ++updates; }
    void onDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

struct Waiter : Component {
    int stage = 0;
    long long resumedFrame = -1;
    // The stage tells which side of the wait the routine is on, and resumedFrame records the frame
    // in which it went on. It does nothing until passed to startRoutine.
    Routine waitThen(double s) {
        stage = 1;
        co_await wait(s);
        stage = 2;
        resumedFrame = Time::frameCount;
    }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { Time::reset(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    World world;
};

TEST_F(WorldTest, FirstFrameThenFrameSteps) {
    auto* c = world.createObject("a")->add<Counter>();
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->starts, 0);
    steps(3);
    // start() is held back until the first frame and then runs in the same frame as the first
    // update, hence one start and three updates after three steps.
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 3);
}

TEST_F(WorldTest, InactiveObjectsWakeWhenShown) {
    Object* o = world.createObject("panel");
    o->SetActive(false);
    auto* c = o->add<Counter>();
    steps(2);
    // A component added to an inactive object gets no hooks at all. awake() then runs inside
    // SetActive(true), without waiting for a frame, and start() follows in the next step.
    EXPECT_EQ(c->awakes, 0);
    o->SetActive(true);
    EXPECT_EQ(c->awakes, 1);
    steps(1);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 1);
}

TEST_F(WorldTest, RoutineWaitsInGameTimeAndFreezesAtTimeScaleZero) {
    auto* w = world.createObject("w")->add<Waiter>();
    w->startRoutine(w->waitThen(1.0));
    EXPECT_EQ(w->stage, 1);  // runs at once up to its first wait
    steps(30);
    Time::timeScale = 0;
    steps(100);
    EXPECT_EQ(w->stage, 1);
    auto* c = world.createObject("c")->add<Counter>();
    steps(1);
    EXPECT_EQ(c->updates, 1);  // frame steps go on at time scale 0
    Time::timeScale = 1;
    // One second is 60 frames. The 30 before the freeze and these 29 make 59, so the routine still
    // waits; the next step is the 60th. The 101 frames at time scale 0 count for nothing.
    steps(29);
    EXPECT_EQ(w->stage, 1);
    steps(1);
    EXPECT_EQ(w->stage, 2);
}

TEST_F(WorldTest, WaitZeroResumesNextFrame) {
    auto* w = world.createObject("w")->add<Waiter>();
    steps(1);
    long long started = Time::frameCount;
    w->startRoutine(w->waitThen(0));
    steps(1);
    EXPECT_EQ(w->resumedFrame, started + 1);
}

TEST_F(WorldTest, RoutineEndsWithItsOwner) {
    Object* o = world.createObject("w");
    auto* w = o->add<Waiter>();
    w->startRoutine(w->waitThen(0.5));
    EXPECT_EQ(world.routineCount(), 1u);
    world.destroy(o);
    // The half second is far from over after one frame, so the routine disappears because its
    // owner was removed, not because it finished.
    steps(1);
    EXPECT_EQ(world.routineCount(), 0u);
    EXPECT_EQ(world.findByName("w"), nullptr);
}

TEST_F(WorldTest, DelayedRemovalAndHandles) {
    Object* o = world.createObject("fx");
    int destroyed = 0;
    o->add<Counter>()->destroyed = &destroyed;
    Object* child = world.createObject("child");
    child->setParent(o);
    ObjRef ref = o->ref(), childRef = child->ref();
    world.destroy(o, 0.2);
    // 0.2 seconds are 12 frames: after 11 the object still resolves, and the twelfth removes it
    // together with its child.
    steps(11);
    EXPECT_NE(world.resolve(ref), nullptr);
    steps(1);
    EXPECT_EQ(world.resolve(ref), nullptr);
    EXPECT_EQ(world.resolve(childRef), nullptr);
    EXPECT_EQ(destroyed, 1);
    // A reused slot never answers for the old handle.
    Object* fresh = world.createObject("fresh");
    EXPECT_NE(fresh->ref(), ref);
    EXPECT_EQ(world.resolve(ref), nullptr);
}

TEST_F(WorldTest, FindByTagInCreationOrder) {
    for (const char* n : {"a", "b", "c"}) world.createObject(n)->setTag("enemy");
    world.createObject("p")->setTag("Player");
    // Hidden objects are left out of the tag search, so b is missing although it has the tag.
    world.findByName("b")->SetActive(false);
    auto found = world.findWithTag("enemy");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->name, "a");
    EXPECT_EQ(found[1]->name, "c");
}

TEST_F(WorldTest, SceneLoadKeepsKeptObjectsAndDropsOthers) {
    int built = 0;
    world.setSceneSource([](const std::string& n) { return n == "Next"; },
                         [&](World& w, const std::string&) {
                             ++built;
                             w.createObject("fromScene");
                         });
    Object* keep = world.createObject("music");
    // Only the parent is marked; its child survives the load by belonging to it.
    keep->keepOnLoad = true;
    Object* kid = world.createObject("kid");
    kid->setParent(keep);
    world.createObject("dropped");
    world.loadScene("Next");
    EXPECT_NE(world.findByName("dropped"), nullptr);  // loads at the end of the frame
    steps(1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(world.sceneName(), "Next");
    EXPECT_EQ(world.findByName("dropped"), nullptr);
    EXPECT_NE(world.findByName("music"), nullptr);
    EXPECT_NE(world.findByName("kid"), nullptr);
    EXPECT_NE(world.findByName("fromScene"), nullptr);
}

// The store's checkpoint (slow: it may sync files) runs once per scene load, after the old
// scene's last writes and before the new scene's first, and never during a frame.
TEST_F(WorldTest, StoreIsCheckpointedBetweenScenes) {
    // Passes values on to a MemoryStore and logs writes and checkpoints in one list, so their
    // relative order can be compared. The events pointer must be set before the first write.
    struct Store : ProgressStore {
        MemoryStore values;
        std::vector<std::string>* events = nullptr;
        int GetInt(const std::string& k) const override { return values.GetInt(k); }
        void SetInt(const std::string& k, int v) override {
            events->push_back("set " + k);
            values.SetInt(k, v);
        }
        bool HasKey(const std::string& k) const override { return values.HasKey(k); }
        std::vector<std::pair<std::string, int>> entries() const override { return values.entries(); }
        void checkpoint() override { events->push_back("checkpoint"); }
    };
    struct WritesOnDestroy : Component {
        void onDestroy() override { world().store().SetInt("old", 1); }
    };
    struct WritesOnAwake : Component {
        void awake() override { world().store().SetInt("new", 1); }
    };
    std::vector<std::string> events;
    Store store;
    store.events = &events;
    world.setStore(&store);
    world.setSceneSource([](const std::string& n) { return n == "Next"; },
                         [](World& w, const std::string&) { w.createObject("fromScene")->add<WritesOnAwake>(); });
    world.createObject("old")->add<WritesOnDestroy>();
    steps(3);
    EXPECT_TRUE(events.empty());
    world.loadScene("Next");
    steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"set old", "checkpoint", "set new"}));
    world.loadScene("Missing");
    steps(2);
    // A load of an unknown scene is dropped before the checkpoint, so the list stays at three
    // entries.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(WorldTest, MissingSceneKeepsTheCurrentOne) {
    world.setSceneSource([](const std::string&) { return false; }, [](World&, const std::string&) {});
    world.setSceneName("Level60");
    world.createObject("stays");
    world.loadScene("Level61");
    steps(1);
    EXPECT_EQ(world.sceneName(), "Level60");
    EXPECT_NE(world.findByName("stays"), nullptr);
}

TEST_F(WorldTest, TransformFollowsParent) {
    Object* p = world.createObject("p");
    Object* c = world.createObject("c");
    c->setParent(p);
    c->transform.setLocalPosition({1, 0});
    p->transform.setPosition({2, 3});
    p->transform.setRotation(90);
    // The parent's quarter turn takes the local (1, 0) to (0, 1), and adding its position (2, 3)
    // gives (2, 4). Setting a world position afterwards has to undo both.
    Vec2 w = c->transform.position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    c->transform.setPosition({0, 0});
    EXPECT_NEAR(c->transform.position().x, 0, 1e-5);
    EXPECT_NEAR(c->transform.position().y, 0, 1e-5);
}

}  // namespace

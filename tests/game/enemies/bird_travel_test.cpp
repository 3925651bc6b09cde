// Waypoint travellers: lane patrols, walking past the last waypoint, random flights, freezes.
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/FlightPaths.h"
#include "tests/game/enemies/bird_support.h"

using namespace engine;

namespace {

// Flies birds between waypoints and checks which ones they head for and when they hold still. A
// test picks a seed where the start point matters, builds a bird with traveller(), and records its
// targets frame by frame with route(). Lane travellers take their lane from the start point they
// draw, so the seed must be set just before the bird is built. Each kind of traveller obeys its
// own static freeze flag. Birds given no arrays fall back on the level's FlightPaths, or stay put
// if there is none.
class TravelTest : public birdtest::BirdWorld {
protected:
    void SetUp() override {
        BirdWorld::SetUp();
        // Three lanes of two waypoints each, and their start points off the right edge.
        const Vec2 wp[] = {{10, 6}, {4, 5}, {10, 3}, {4, 2}, {10, 0}, {4, -1}};
        // Lane n patrols waypoints 2n and 2n + 1, so the six points make lanes 0 to 2. The first
        // three starts lie level with each lane's first waypoint; the fourth, at height 8, has no
        // lane.
        for (Vec2 p : wp) waypoints.push_back(point("Waypoint", p));
        for (float y : {6.f, 3.f, 0.f, 8.f}) starts.push_back(point("Start", {17, y}));
    }
    Object* point(const char* name, Vec2 at) {
        Object* o = world.createObject(name);
        o->transform.setPosition(at);
        return o;
    }
    /// A seed whose first draw of range(0, n) is `want`: the traveller's start point.
    static std::uint64_t seedDrawing(int n, int want) {
        // Seeds are tried in turn until one fits, so `want` must be a value that range(0, n) can
        // give, or the loop never ends. The test itself uses up the first draw, so the caller must
        // seed again with the result.
        for (std::uint64_t s = 1;; ++s) {
            Random::seed(s);
            if (Random::range(0, n) == want) return s;
        }
    }
    template <class T>
    T* traveller(std::vector<Object*> pts, std::vector<Object*> st, float speed = 30) {
        T* t = nullptr;
        // The arrays and the speed are set inside the build scope, because the bird chooses its
        // start point from them once it is running.
        build("Bird", [&](Object& o) {
            o.setTag("enemyBird");
            o.add<Rigidbody2D>()->gravityScale = 0;
            o.add<BoxCollider2D>()->isTrigger = true;
            t = o.add<T>();
            t->spawnPoints = std::move(pts);
            t->startingSpawn = std::move(st);
            t->moveSpeed = speed;
        });
        return t;
    }
    /// The waypoints flown to, in order, over `frames` frames.
    template <class T>
    std::vector<int> route(T* t, int frames) {
        std::vector<int> seq;
        for (int i = 0; i < frames; ++i) {
            world.step();
            // Only changes of target are recorded. Choosing the same waypoint twice in a row shows
            // up as one entry.
            if (seq.empty() || seq.back() != t->currentWaypoint()) seq.push_back(t->currentWaypoint());
        }
        return seq;
    }
    /// Within one frame's flight of `p` (the first frame both places and moves the bird).
    static bool near(Vec2 at, Vec2 p, float speed) { return Vec2::distance(at, p) <= speed / 60.f + 1e-4f; }
    std::vector<Object*> waypoints, starts;
};

TEST_F(TravelTest, LaneOneTravellerPatrolsWaypointsTwoAndThreeAndStopsWhileFrozen) {
    Random::seed(seedDrawing(3, 1));
    auto* t = traveller<TravelForFireToPlayer>(waypoints, {starts[0], starts[1], starts[2]});
    world.step();
    EXPECT_EQ(t->lane(), 1);
    EXPECT_TRUE(near(t->transform().position(), {17, 3}, 30));
    // 150 frames at 0.5 units each cover 75 units: 7 to reach the lane, then about eleven legs of
    // 6. Ten recorded targets therefore leave some room for frames lost at the turns.
    std::vector<int> seq = route(t, 150);  // 7 units to the lane, then 6 a leg, at 30 units a second
    ASSERT_GE(seq.size(), 10u);
    for (std::size_t i = 0; i < seq.size(); ++i) EXPECT_EQ(seq[i], i % 2 ? 3 : 2) << "leg " << i;

    TravelForFireToPlayer::isTravel = true;
    // The position is taken before any frame runs under the flag, so even a single frame of drift
    // after freezing would fail the test.
    Vec2 held = t->transform().position();
    world.step();
    steps(120);
    EXPECT_EQ(t->transform().position(), held);
    TravelForFireToPlayer::isTravel = false;
    world.step();
    EXPECT_NE(t->transform().position(), held);
}

TEST_F(TravelTest, TravellerStartedOutsideTheLanesWalksUpAndJumpsAtRandomPastTheEnd) {
    // Index 3 of the four starts would need waypoints 6 and 7, which do not exist. The bird
    // instead walks through 0 to 5 in order and then picks at random, so after the sixth entry
    // only the range is checked.
    Random::seed(seedDrawing(4, 3));
    auto* t = traveller<TravelForFireToPlayer>(waypoints, starts, 200);
    world.step();
    EXPECT_EQ(t->lane(), 3);
    std::vector<int> seq = route(t, 600);
    ASSERT_GE(seq.size(), 8u);
    EXPECT_EQ(std::vector<int>(seq.begin(), seq.begin() + 6), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (int w : seq) {
        EXPECT_GE(w, 0);
        EXPECT_LT(w, 6);
    }
}

TEST_F(TravelTest, LaneBeyondTheWaypointArrayIsCorrectedToAValidOne) {
    // Lane 2 would patrol waypoints 4 and 5; this bird has only four.
    Random::seed(seedDrawing(3, 2));
    auto* t = traveller<TravelForFireToPlayer>({waypoints[0], waypoints[1], waypoints[2], waypoints[3]}, {starts[0], starts[1], starts[2]});
    // Which lane the bird ends up in is left open; what matters is that the target stays within 0
    // to 3 in each of the 300 frames, as it is used to index the array.
    for (int w : route(t, 300)) {
        EXPECT_GE(w, 0);
        EXPECT_LT(w, 4);
    }
}

TEST_F(TravelTest, RandomTravellerFliesBetweenValidWaypointsAndHoldsWhileFrozen) {
    // No particular seed is chosen, so any of the four starts is accepted, each within one frame's
    // flight of 1 unit.
    auto* t = traveller<travel2>(waypoints, starts, 60);
    world.step();
    bool onStart = false;
    for (Object* s : starts) onStart |= near(t->transform().position(), s->transform.position(), 60);
    EXPECT_TRUE(onStart);
    std::vector<int> seq = route(t, 600);
    EXPECT_GE(seq.size(), 5u);
    for (int w : seq) {
        EXPECT_GE(w, 0);
        EXPECT_LT(w, 6);
    }
    // This traveller listens to isBirdFridge, not to the isTravel flag that stops the lane
    // travellers.
    travel2::isBirdFridge = true;
    Vec2 held = t->transform().position();
    steps(60);
    EXPECT_EQ(t->transform().position(), held);
}

TEST_F(TravelTest, TravellersWithoutArraysTakeTheLevelsFlightPaths) {
    build("FlightPaths", [&](Object& o) {
        auto* p = o.add<FlightPaths>();
        // The lists for lane and random travellers are separate, and a single start in each makes
        // the draw certain. Getting the wrong list would put the bird at height 8 instead of 3, or
        // the other way round.
        p->laneSpawnPoints = waypoints;
        p->laneStartingSpawn = {starts[1]};
        p->randomSpawnPoints = {waypoints[5]};
        p->randomStartingSpawn = {starts[3]};
    });
    auto* lane = traveller<TravelForFireToPlayer>({}, {});
    auto* random = traveller<travel2>({}, {});
    world.step();
    EXPECT_TRUE(near(lane->transform().position(), {17, 3}, 30));
    EXPECT_TRUE(near(random->transform().position(), {17, 8}, 30));
    // The random traveller has one waypoint, about 15.8 units from its start. At 30 units a second
    // it arrives in just over half a second, and it must then rest exactly there for the remainder
    // of the 120 frames.
    steps(120);
    EXPECT_EQ(random->transform().position(), (Vec2{4, -1}));
}

TEST_F(TravelTest, TravellerWithNothingToFlyStaysAndSaysWhy) {
    // No FlightPaths object exists in this world, so the fallback finds nothing either. Both birds
    // must keep the positions set here and not jump to a start point, and each logs its own
    // reason.
    auto* t = traveller<TravelForFireToPlayer>({}, {});
    t->transform().setPosition({12, 1});
    auto* r = traveller<travel2>({}, {});
    r->transform().setPosition({13, 1});
    steps(30);
    EXPECT_EQ(t->transform().position(), (Vec2{12, 1}));
    EXPECT_EQ(r->transform().position(), (Vec2{13, 1}));
    EXPECT_TRUE(log.contains("Bird: TravelForFireToPlayer has no waypoints; it stays where it is"));
    EXPECT_TRUE(log.contains("Bird: travel2 has no waypoints; it stays where it is"));
}

}  // namespace

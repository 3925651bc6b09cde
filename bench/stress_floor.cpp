// The stress workload on Box2D alone: the floor that shows what our engine layer costs.
#include "bench/StressParams.h"
#include "bench/StressRun.h"

#include <box2d/box2d.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace stress {

namespace {

// An enemy or a bird. The position lives here and is copied to the body with SetTransform; it is
// never read back from Box2D.
struct Target {
    b2Body* body = nullptr;
    float x = 0, y = 0;
    int health = kHealth;
    int waypoint = -1;  // birds only
};

// One pool slot, reused after its shot is gone. A spent shot stays alive until the frame has gone
// through its contacts.
struct Shot {
    b2Body* body = nullptr;
    float x = 0, y = 0;
    bool alive = false;
    bool spent = false;
};

// Fixture user data: targets are 1 + index, shots are -(1 + pool slot).
struct Hit {
    // Both are plain indices, into the pool and the target list, already decoded from the fixture
    // user data.
    int shot;
    int target;
};

// Only records contacts. Box2D locks the world during a step, so bodies can't be moved or
// destroyed from this callback; frame() acts on the list afterwards.
class Listener : public b2ContactListener {
public:
    std::vector<Hit> hits;
    void BeginContact(b2Contact* c) override {
        // Casting back to a signed type recovers the sign that tells shots from targets. Slot 4 is
        // stored as -5 and decoded as 5 - 1 = 4; target 4 is stored as 5.
        auto a = static_cast<std::intptr_t>(c->GetFixtureA()->GetUserData().pointer);
        auto b = static_cast<std::intptr_t>(c->GetFixtureB()->GetUserData().pointer);
        // Box2D may report the two fixtures in either order, so both are tried. Two values of the
        // same sign match neither test.
        if (a < 0 && b > 0) hits.push_back({static_cast<int>(-a - 1), static_cast<int>(b - 1)});
        if (b < 0 && a > 0) hits.push_back({static_cast<int>(-b - 1), static_cast<int>(a - 1)});
    }
};

// Runs the workload without engine objects. Each frame() moves everything, steps Box2D, then acts
// on the contacts that the listener gathered.
class Floor {
public:
    explicit Floor(int n) : world_({0, -9.81f}), draws_(kSeed) {
        world_.SetContactListener(&listener_);
        for (int i = 0; i < kWaypoints; ++i) {
            float x = draws_.range(kWaypointMinX, kWaypointMaxX);
            float y = draws_.range(kWaypointMinY, kWaypointMaxY);
            waypoints_[i] = {x, y};
        }
        targets_.reserve(static_cast<std::size_t>(n + n / 4));
        // Enemies go in first and birds after them. frame() relies on this split at enemies_ to
        // choose how a target moves.
        for (int i = 0; i < n; ++i) {
            float x = draws_.range(kEnemyStartMinX, kEnemyStartMaxX);
            float y = draws_.range(kEnemyMinY, kEnemyMaxY);
            addTarget(x, y, kEnemyW, kEnemyH, -1);
        }
        enemies_ = n;
        for (int i = 0; i < n / 4; ++i) {
            float x = draws_.range(kBirdStartMinX, kBirdStartMaxX);
            float y = draws_.range(kWaypointMinY, kWaypointMaxY);
            int w = draws_.range(0, kWaypoints);
            addTarget(x, y, kBirdSize, kBirdSize, w);
        }
    }

    /// Microseconds spent moving and spawning, in Box2D's step, and acting on contacts.
    struct Phases {
        double move = 0, step = 0, contacts = 0;
        Box2DTimes box2d;
    };
    // Switched on after the warm-up, so phases covers the timed frames only.
    bool profiling = false;
    Phases phases;

    void frame() {
        using Clock = std::chrono::steady_clock;
        // Without profiling no clock is read inside the frame, and t1 and t2 are just copies.
        Clock::time_point t0 = profiling ? Clock::now() : Clock::time_point{};
        for (int i = 0; i < kShotsPerFrame; ++i) spawnShot(kShotX, draws_.range(kShotMinY, kShotMaxY));
        for (int i = 0; i < enemies_; ++i) {
            Target& e = targets_[static_cast<std::size_t>(i)];
            e.x -= kEnemySpeed * kDt;
            if (e.x < kEnemyWrapX) e.x = kRespawnX;
            e.body->SetTransform({e.x, e.y}, 0);
        }
        for (std::size_t i = static_cast<std::size_t>(enemies_); i < targets_.size(); ++i) {
            Target& b = targets_[i];
            const b2Vec2& w = waypoints_[b.waypoint];
            // On arrival a new waypoint is drawn, from the same generator that places the shots.
            if (flyTowards(b.x, b.y, w.x, w.y, kBirdSpeed * kDt)) b.waypoint = draws_.range(0, kWaypoints);
            b.body->SetTransform({b.x, b.y}, 0);
        }
        // Shots spawned this frame start moving next frame.
        std::size_t moving = order_.size() - kShotsPerFrame;
        // New shots sit at the end of order_, so leaving off the last kShotsPerFrame skips exactly
        // those: with 4 a frame and 100 in the list, the first 96 move.
        for (std::size_t i = 0; i < moving; ++i) {
            Shot& s = pool_[static_cast<std::size_t>(order_[i])];
            s.x += kShotStep;
            if (s.x > kShotEndX) {
                // removeShot leaves order_ alone, so this loop can go on by index.
                removeShot(order_[i]);
                continue;
            }
            s.body->SetTransform({s.x, s.y}, 0);
        }
        // Must run before the next spawn: a freed slot still listed here would appear twice once
        // it was reused.
        compact();

        // Cleared before each step so that no contact is acted on twice.
        listener_.hits.clear();
        Clock::time_point t1 = profiling ? Clock::now() : t0;
        world_.Step(kDt, 8, 3);
        Clock::time_point t2 = profiling ? Clock::now() : t1;

        for (const Hit& h : listener_.hits) {
            Shot& s = pool_[static_cast<std::size_t>(h.shot)];
            // A shot touching several targets appears several times in the list; only its first
            // entry counts.
            if (!s.alive || s.spent) continue;
            s.spent = true;
            ++hits_;
            Target& t = targets_[static_cast<std::size_t>(h.target)];
            t.health -= kDamage;
            if (t.health <= 0) {
                t.health = kHealth;
                // The stored position changes along with the body, since the next frame moves the
                // target from here.
                t.x = kRespawnX;
                t.body->SetTransform({t.x, t.y}, 0);
            }
        }
        // Removal waits until all hits are handled, because they refer to shots by slot.
        for (int slot : order_)
            if (pool_[static_cast<std::size_t>(slot)].spent) removeShot(slot);
        compact();
        if (profiling) {
            auto us = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); };
            phases.move += us(t0, t1);
            phases.step += us(t1, t2);
            phases.contacts += us(t2, Clock::now());
            const b2Profile& p = world_.GetProfile();
            phases.box2d.step += p.step;
            phases.box2d.collide += p.collide;
            phases.box2d.solve += p.solve;
            phases.box2d.broadphase += p.broadphase;
            phases.box2d.toi += p.solveTOI;
        }
    }

    long long hits() const { return hits_; }
    int shotsAlive() const { return static_cast<int>(order_.size()); }

private:
    // Makes a sensor box that takes part in contacts but is never pushed. The body is dynamic
    // because Box2D creates no contacts between two bodies that are both non-dynamic, and gravity
    // is scaled to zero so it doesn't fall.
    b2Body* makeBody(float x, float y, float w, float h, std::uint16_t category, std::uint16_t mask, std::intptr_t user) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x, y);
        def.gravityScale = 0;
        def.fixedRotation = true;
        def.allowSleep = false;  // moved by SetTransform only: a sleeping body reports nothing
        b2Body* body = world_.CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox takes half extents, so a width of 1 is passed as 0.5.
        box.SetAsBox(w * 0.5f, h * 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = true;
        fd.density = 1;
        fd.filter.categoryBits = category;
        fd.filter.maskBits = mask;
        fd.userData.pointer = static_cast<uintptr_t>(user);
        // CreateFixture copies the shape, so the local box may go out of scope.
        body->CreateFixture(&fd);
        return body;
    }

    void addTarget(float x, float y, float w, float h, int waypoint) {
        Target t;
        t.x = x;
        t.y = y;
        t.waypoint = waypoint;
        // Uses the size before push_back, which is the index this target is about to get, plus 1
        // so that it is never zero.
        t.body = makeBody(x, y, w, h, kTargetCategory, kShotCategory, static_cast<std::intptr_t>(targets_.size()) + 1);
        targets_.push_back(t);
    }

    void spawnShot(float x, float y) {
        int slot;
        // Takes the most recently freed slot, and grows the pool only when none is free.
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<int>(pool_.size());
            pool_.emplace_back();
        }
        // Taken after the pool may have grown, since growing can move its elements and would leave
        // an earlier reference dangling.
        Shot& s = pool_[static_cast<std::size_t>(slot)];
        // Clears what the slot's previous shot left, above all its spent flag.
        s = Shot{};
        s.x = x;
        s.y = y;
        s.alive = true;
        s.body = makeBody(x, y, kShotSize, kShotSize, kShotCategory, kTargetCategory, -static_cast<std::intptr_t>(slot) - 1);
        order_.push_back(slot);
    }

    void removeShot(int slot) {
        Shot& s = pool_[static_cast<std::size_t>(slot)];
        // A second removal does nothing; otherwise the body would be destroyed twice and the slot
        // handed out twice.
        if (!s.alive) return;
        world_.DestroyBody(s.body);
        s.body = nullptr;
        s.alive = false;
        free_.push_back(slot);
    }

    // Drops removed shots from the creation-order list.
    void compact() {
        std::erase_if(order_, [this](int slot) { return !pool_[static_cast<std::size_t>(slot)].alive; });
    }

    b2World world_;
    Listener listener_;
    Draws draws_;
    b2Vec2 waypoints_[kWaypoints];
    std::vector<Target> targets_;
    int enemies_ = 0;
    std::vector<Shot> pool_;
    std::vector<int> free_;
    std::vector<int> order_;  // live shots in creation order
    long long hits_ = 0;
};

}  // namespace

// Box2D's solve time includes its broadphase time, so that is subtracted to leave the islands, and
// the search before the step is what remains of the total. With step 600, collide 200, solve 300,
// broadphase 60 and toi 40 over 600 frames, the entries are about 100, 333, 400, 100 and 67, which
// add up to 1000 microseconds per frame.
void Box2DTimes::addTo(std::vector<std::pair<std::string, double>>& phases, int frames) const {
    const double k = 1000.0 / frames;  // milliseconds in total to microseconds per frame
    phases.push_back({"box2d_pairs_before", (step - collide - solve - toi) * k});
    phases.push_back({"box2d_collide", collide * k});
    phases.push_back({"box2d_islands", (solve - broadphase) * k});
    phases.push_back({"box2d_sync_pairs_after", broadphase * k});
    phases.push_back({"box2d_toi", toi * k});
}

Result runFloor(int n, int warmup, int frames, bool profile) {
    // All spawning happens here, before the clock starts.
    auto floor = std::make_unique<Floor>(n);
    for (int i = 0; i < warmup; ++i) floor->frame();
    floor->profiling = profile;
    // Hits of the warm-up are subtracted, as in runEngine.
    const long long hitsBefore = floor->hits();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) floor->frame();
    auto end = std::chrono::steady_clock::now();
    Result r;
    r.n = n;
    r.frames = frames;
    r.usecPerFrame = std::chrono::duration<double, std::micro>(end - start).count() / frames;
    r.hits = floor->hits() - hitsBefore;
    r.shotsAliveEnd = floor->shotsAlive();
    if (profile) {
        const double k = 1.0 / frames;
        r.phases = {{"move_and_spawn", floor->phases.move * k}, {"box2d_step", floor->phases.step * k}, {"contacts", floor->phases.contacts * k}};
        // Appended after the floor's own phases; these split up box2d_step and are not extra time.
        floor->phases.box2d.addTo(r.phases, frames);
    }
    return r;
}

}  // namespace stress

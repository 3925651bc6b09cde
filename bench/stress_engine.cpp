// The stress workload as game code would write it: components, trigger colliders, templates, contacts.
#include "bench/StressParams.h"
#include "bench/StressRun.h"

#include <chrono>
#include <memory>
#include <string>

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

namespace stress {

namespace {

/// Something a shot can hit: loses health and goes back to the right edge when it runs out.
class StressTarget : public engine::Component {
public:
    int health = kHealth;
    // A target that runs out is refilled and moved, not destroyed, so the number of targets stays
    // constant through a run. Damage beyond the remaining health is dropped, and the height is
    // kept.
    void damage(int amount) {
        health -= amount;
        if (health > 0) return;
        health = kHealth;
        transform().setPosition({kRespawnX, transform().position().y});
    }
};

/// A ground enemy walking left; past the left edge it comes back at the right.
class StressEnemy : public StressTarget {
public:
    void update() override {
        engine::Vec2 p = transform().position();
        p.x -= kEnemySpeed * engine::Time::deltaTime;
        // Wrapping sets the exact respawn position and discards the overshoot.
        if (p.x < kEnemyWrapX) p.x = kRespawnX;
        transform().setPosition(p);
    }
};

/// A bird flying between the shared waypoints.
class StressBird : public StressTarget {
public:
    // Shared by all birds and filled by runEngine, which must happen before the first step because
    // update reads it.
    static inline engine::Vec2 waypoints[kWaypoints];
    int waypoint = 0;
    void update() override {
        engine::Vec2 p = transform().position();
        const engine::Vec2 w = waypoints[waypoint];
        // flyTowards advances p and reports arrival. Only then is a new waypoint drawn, and it may
        // be the same one again. The value indexes waypoints, so it must stay below kWaypoints.
        if (flyTowards(p.x, p.y, w.x, w.y, kBirdSpeed * engine::Time::deltaTime)) waypoint = engine::Random::range(0, kWaypoints);
        transform().setPosition(p);
    }
};

/// A shot flying right one unit a frame; spent on its first target.
class StressShot : public engine::Component {
public:
    // Static because shots are destroyed while the count must last. runEngine zeroes it and later
    // subtracts the hits of the warm-up.
    static inline long long hits = 0;
    // Set once the shot has hit something or left the field; from then on its contacts are
    // ignored.
    bool spent = false;
    void update() override {
        engine::Vec2 p = transform().position();
        p.x += kShotStep;
        transform().setPosition(p);
        if (p.x > kShotEndX) {
            spent = true;
            world().destroy(&object());
        }
    }
    // A shot that touches two targets in the same step gets two calls; the first marks it spent
    // and the second returns, so it counts one hit and damages one target.
    void onTriggerEnter(engine::Collider2D& other) override {
        if (spent) return;
        // Enemies and birds share this base class, so the shot need not know which it struck.
        // Anything else leaves the shot unspent and flying.
        auto* target = other.object().get<StressTarget>();
        if (!target) return;
        spent = true;
        ++hits;
        target->damage(kDamage);
        world().destroy(&object());
    }
};

/// Spawns the shots of a frame at the left edge.
class StressSpawner : public engine::Component {
public:
    engine::Template shot;
    void update() override {
        // Takes one random draw per shot, from the same generator the birds use for their
        // waypoints, so changing the number of shots changes the birds' paths too.
        for (int i = 0; i < kShotsPerFrame; ++i) engine::Instantiate(shot, {kShotX, engine::Random::range(kShotMinY, kShotMaxY)});
    }
};

// The templates name these three classes as component types in their JSON. StressSpawner needs no
// entry, since runEngine adds it directly.
EDGEGUARD_COMPONENT(StressEnemy);
EDGEGUARD_COMPONENT(StressBird);
EDGEGUARD_COMPONENT(StressShot);

// Assembles the JSON text of an object with one behaviour and one trigger box. The strings are
// inserted without escaping, so they must hold no quotes or backslashes. Sizes are printed with
// six decimals: 0.5 becomes 0.500000.
std::string boxTemplate(const char* name, const char* component, const char* tag, float w, float h, int category, int mask) {
    return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag + R"(", "components": [{"type": ")" + component +
           R"("}, {"type": "BoxCollider2D", "isTrigger": true, "size": [)" + std::to_string(w) + ", " + std::to_string(h) +
           R"(], "category": )" + std::to_string(category) + R"(, "mask": )" + std::to_string(mask) + "}]}";
}

}  // namespace

// Clock, random generator and hit count are global state, so they are reset before anything draws
// or steps; otherwise a second run in the same process would start from what the first left
// behind.
Result runEngine(int n, int warmup, int frames, bool profile) {
    engine::Time::reset();
    engine::Random::seed(kSeed);
    StressShot::hits = 0;
    auto world = std::make_unique<engine::World>();
    engine::ContentLoader loader(engine::ContentLoader::defaultRoot());
    // Category and mask are crossed between targets and shots, so targets meet shots but not each
    // other.
    engine::Template enemy{loader.compileText("stress/Enemy.json",
                                              boxTemplate("Enemy", "StressEnemy", "enemy", kEnemyW, kEnemyH, kTargetCategory, kShotCategory), true)};
    engine::Template bird{loader.compileText("stress/Bird.json",
                                             boxTemplate("Bird", "StressBird", "bird", kBirdSize, kBirdSize, kTargetCategory, kShotCategory), true)};
    engine::Template shot{loader.compileText("stress/Shot.json",
                                             boxTemplate("Shot", "StressShot", "shot", kShotSize, kShotSize, kShotCategory, kTargetCategory), true)};

    world->createObject("Spawner")->add<StressSpawner>()->shot = shot;
    // Waypoints, then enemies, then birds, with x before y: Floor's constructor draws in the same
    // order. Change both together.
    for (auto& w : StressBird::waypoints) {
        float x = engine::Random::range(kWaypointMinX, kWaypointMaxX);
        float y = engine::Random::range(kWaypointMinY, kWaypointMaxY);
        w = {x, y};
    }
    for (int i = 0; i < n; ++i) {
        float x = engine::Random::range(kEnemyStartMinX, kEnemyStartMaxX);
        float y = engine::Random::range(kEnemyMinY, kEnemyMaxY);
        engine::Instantiate(enemy, {x, y});
    }
    // Integer division: 500 enemies bring 125 birds, and fewer than 4 bring none.
    for (int i = 0; i < n / 4; ++i) {
        float x = engine::Random::range(kBirdStartMinX, kBirdStartMaxX);
        float y = engine::Random::range(kWaypointMinY, kWaypointMaxY);
        int w = engine::Random::range(0, kWaypoints);
        engine::Instantiate(bird, {x, y})->get<StressBird>()->waypoint = w;
    }

    // Lets shots in flight build up before timing starts; the hits made so far are remembered and
    // subtracted below.
    for (int i = 0; i < warmup; ++i) world->step();
    const long long hitsBefore = StressShot::hits;
    world->profiling = profile;
    Box2DTimes box2d;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        world->step();
        if (profile) {
            // Box2D keeps the profile of its latest step only, so it has to be added up frame by
            // frame.
            const b2Profile& p = world->physics().b2().GetProfile();
            box2d.step += p.step;
            box2d.collide += p.collide;
            box2d.solve += p.solve;
            box2d.broadphase += p.broadphase;
            box2d.toi += p.solveTOI;
        }
    }
    auto end = std::chrono::steady_clock::now();

    Result r;
    r.n = n;
    r.frames = frames;
    // Divides by the frame count, so frames must be above zero.
    r.usecPerFrame = std::chrono::duration<double, std::micro>(end - start).count() / frames;
    r.hits = StressShot::hits - hitsBefore;
    // Counts by the tag that the shot template gives its objects.
    world->forEachWithTag(engine::internTag("shot"), [&](engine::Object*) { ++r.shotsAliveEnd; });
    if (profile) {
        const engine::FrameProfile& f = world->profile();
        const engine::PhysicsWorld::StepProfile& ps = world->physics().stepProfile();
        // The profiles hold sums over the timed frames; this factor makes averages, so 6000 over
        // 600 frames becomes 10.
        const double k = 1.0 / frames;
        r.phases = {{"input", f.input * k},           {"first_frames", f.firstFrames * k}, {"frame_steps", f.frameSteps * k},
                    {"routines", f.routines * k},     {"physics_attach", ps.attach * k},   {"physics_sync", ps.sync * k},
                    {"physics_box2d", ps.box2d * k},  {"physics_pull", ps.pull * k},       {"fixed_steps", f.fixedSteps * k},
                    {"contacts", f.contacts * k},     {"removals", f.removals * k},        {"scene_load", f.sceneLoad * k}};
        // These entries break physics_box2d down further, so adding up the whole list would count
        // that time twice.
        box2d.addTo(r.phases, frames);
    }
    return r;
}

}  // namespace stress

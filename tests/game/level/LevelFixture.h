// A level scene loaded from the real content, stepped frame by frame, with its spawns recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "game/level/WaveSpawner.h"
#include "game/level/timer.h"

namespace leveltest {

/// One spawned enemy: when (frame and game time) and what (clone name).
struct Spawned {
    long long frame;
    double time;
    std::string name;
    engine::Vec2 position;
};

/// Owns a world on the real content with an in-memory store. `step()` records every new object
/// tagged "enemy", "enemyBird" or "Cannon" and, while `sweep` is set, removes it (the player who
/// kills everything at once).
class Level {
public:
    explicit Level(std::uint64_t seed = 1) {
        engine::Time::reset();
        engine::Random::seed(seed);
        timer::totalEnemyinLevel = 0;
        timer::enemy = 0;
        world.setStore(&store);
        engine::ContentLoader::instance().attach(world);
    }

    bool load(const std::string& scene) {
        if (!world.loadSceneNow(scene)) return false;
        spawner = world.find<WaveSpawner>();
        return spawner != nullptr;
    }

    void step() {
        world.step();
        for (const char* tag : {"enemy", "enemyBird", "Cannon"})
            world.forEachWithTag(engine::internTag(tag), [&](engine::Object* o) {
                bool seen = false;
                for (const engine::ObjRef& r : seen_)
                    if (r == o->ref()) seen = true;
                if (!seen) {
                    seen_.push_back(o->ref());
                    spawned.push_back({engine::Time::frameCount, engine::Time::time, o->name, o->transform.position()});
                }
                if (sweep) world.destroy(o);
            });
        if (sweep) seen_.clear();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    /// Steps until `done` holds or `maxSeconds` of game time have passed; true if it held.
    template <class Pred>
    bool runUntil(Pred done, double maxSeconds) {
        long long cap = static_cast<long long>(maxSeconds * 60) + 1;
        for (long long i = 0; i < cap; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    int countNamed(const std::string& name) const {
        int n = 0;
        for (const Spawned& s : spawned) n += s.name == name;
        return n;
    }

    engine::MemoryStore store;
    engine::World world;
    engine::CaptureSink log;
    engine::ScopedSink sink{log};
    WaveSpawner* spawner = nullptr;
    std::vector<Spawned> spawned;
    bool sweep = true;

private:
    std::vector<engine::ObjRef> seen_;
};

}  // namespace leveltest

// Cost of one logic frame of a busy battle: 150 enemies, 40 shots in flight and acid rain falling.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/Loader.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/MemoryStore.h"
#include "game/enemies/EnemyM.h"
#include "game/level/WaveSpawner.h"
#include "game/player/WeaponsUpdate.h"
#include "game/player/gunChoose.h"

namespace {

constexpr int kEnemies = 150;
constexpr int kShots = 40;

// "Level3" with its spawner stopped, 150 raiders halted on the road, crossbow bolts flying through
// them (kept at 40 by re-firing the ones that leave the screen) and, if asked, the acid rain.
struct Battle {
    explicit Battle(bool withRain) {
        engine::Time::reset();
        engine::Random::seed(3);
        store.SetInt("shotGunClip", 6);
        world.setStore(&store);
        engine::ContentLoader::instance().attach(world);
        world.loadSceneNow("Level3");
        if (auto* spawner = world.find<WaveSpawner>()) spawner->enabled = false;
        world.step();
        engine::Template raider = engine::loadTemplate("prefab/enemies/1Enemy");
        for (int i = 0; i < kEnemies; ++i) {
            engine::Vec2 at{-8.f + static_cast<float>(i % 50) * 0.45f, -5.2f - static_cast<float>(i / 50) * 0.8f};
            engine::Object* o = engine::Instantiate(raider, at, 0);
            auto* e = o->get<EnemyM>();
            e->stats.Health = 1 << 30;
            e->isMove = true;  // halted: they stay in the bolts' way
            enemies.push_back(o->ref());
        }
        shot = engine::loadTemplate("prefab/shots/Shot3");
        gunChoose::gunIndex = 3;  // bolts pass through: every enemy keeps being hit
        WeaponsUpdate::mousePosArrow = {-14, 0};
        for (int i = 0; i < kShots; ++i) fire(i, -12.f + static_cast<float>(i % 29));
        if (withRain) rain = engine::Instantiate(engine::loadTemplate("prefab/effects/AcidRain"));
        for (int i = 0; i < 120; ++i) step();  // the rain reaches the ground
    }
    void fire(std::size_t i, float x) {
        engine::Object* o = engine::Instantiate(shot, {x, -4.6f - static_cast<float>(i % 6) * 0.5f}, 0);
        if (i < shots.size()) shots[i] = o->ref();
        else shots.push_back(o->ref());
    }
    void step() {
        world.step();
        for (std::size_t i = 0; i < shots.size(); ++i) {
            engine::Object* o = world.resolve(shots[i]);
            if (o && o->transform.position().x < 17) continue;
            if (o) world.destroy(o);
            fire(i, -12);
        }
        // The null audio backend remembers every hit's sound; a device would just play it.
        if (engine::NullAudio* a = engine::Audio::null()) a->played.clear();
    }
    int alive() const {
        int n = 0;
        for (engine::ObjRef r : enemies) n += world.resolve(r) != nullptr;
        return n;
    }
    int drops() const { return rain ? static_cast<int>(rain->get<engine::ParticleSystem>()->particles().size()) : 0; }

    engine::MemoryStore store;
    engine::World world;
    engine::Template shot;
    engine::Object* rain = nullptr;
    std::vector<engine::ObjRef> enemies, shots;
};

// Argument 1: with the acid rain falling (the budget case: at most 2 ms a frame); 0: without, for its share.
void BM_BusyBattleFrame(benchmark::State& state) {
    Battle b(state.range(0) != 0);
    long long contacts = b.world.physics().dispatchedCount;
    for (auto _ : state) b.step();
    state.counters["enemies"] = b.alive();
    state.counters["shots"] = static_cast<double>(b.shots.size());
    state.counters["drops"] = b.drops();
    state.counters["contacts_per_frame"] =
        benchmark::Counter(static_cast<double>(b.world.physics().dispatchedCount - contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BusyBattleFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

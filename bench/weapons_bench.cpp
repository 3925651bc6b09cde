// Cost of one logic frame of a busy battle: 150 enemies, 40 shots in flight and acid rain falling.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/content/Loader.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/MemoryStore.h"
#include "game/enemies/EnemyM.h"
#include "game/player/WeaponsUpdate.h"
#include "game/player/gunChoose.h"

namespace {

constexpr int kEnemies = 150;
constexpr int kShots = 40;

// The weapons' part of a level with its enemies standing on the road, crossbow bolts flying
// through them (kept at 40 by re-firing the ones that leave the screen) and the rain running.
struct Battle {
    explicit Battle(bool withRain) {
        engine::Time::reset();
        engine::Random::seed(3);
        world.setStore(&store);
        store.SetInt("shotGunClip", 6);
        engine::ContentLoader& loader = engine::ContentLoader::instance();
        loader.attach(world);
        auto recipe = loader.compileText("weapons_bench.json", R"({"include": ["fragments/level/weapons"]})", false);
        engine::ContentLoader::build(world, *recipe);
        world.step();
        for (int i = 0; i < kEnemies; ++i) addEnemy(i);
        shot = engine::loadTemplate("prefab/shots/Shot3");
        gunChoose::gunIndex = 3;  // bolts pass through: every enemy keeps being hit
        WeaponsUpdate::mousePosArrow = {-14, 0};
        for (int i = 0; i < kShots; ++i) fire(i, -12.f + static_cast<float>(i % 29));
        if (withRain) rain = engine::Instantiate(engine::loadTemplate("prefab/effects/AcidRain"));
        for (int i = 0; i < 120; ++i) step();  // the rain reaches the ground
    }
    void addEnemy(int i) {
        engine::Object* o = world.createObject("Enemy");
        o->setTag("enemy");
        o->transform.setPosition({-8.f + static_cast<float>(i % 50) * 0.45f, -5.2f - static_cast<float>(i / 50) * 0.8f});
        o->add<engine::Rigidbody2D>()->setGravityScale(0);
        auto* box = o->add<engine::BoxCollider2D>();
        box->size = {1.2f, 2};
        box->isTrigger = true;
        auto* e = o->add<EnemyM>();
        e->stats.Health = 1 << 30;
        enemies.push_back(o->ref());
    }
    void fire(int i, float x) {
        engine::Object* o = engine::Instantiate(shot, {x, -4.6f - static_cast<float>(i % 6) * 0.5f}, 0);
        shots.push_back(o->ref());
    }
    void step() {
        world.step();
        for (std::size_t i = 0; i < shots.size(); ++i) {
            engine::Object* o = world.resolve(shots[i]);
            if (o && o->transform.position().x < 17) continue;
            if (o) world.destroy(o);
            engine::Object* n = engine::Instantiate(shot, {-12, -4.6f - static_cast<float>(i % 6) * 0.5f}, 0);
            shots[i] = n->ref();
        }
    }
    int particles() const { return rain ? static_cast<int>(rain->get<engine::ParticleSystem>()->particles().size()) : 0; }

    engine::MemoryStore store;
    engine::World world;
    engine::Template shot;
    engine::Object* rain = nullptr;
    std::vector<engine::ObjRef> enemies, shots;
};

// Argument: 1 with the acid rain falling (the budget case: at most 2 ms), 0 without, to see its share.
void BM_BusyBattleFrame(benchmark::State& state) {
    Battle b(state.range(0) != 0);
    for (auto _ : state) b.step();
    int alive = 0;
    for (engine::ObjRef r : b.enemies) alive += b.world.resolve(r) != nullptr;
    state.counters["enemies"] = alive;
    state.counters["shots"] = static_cast<double>(b.shots.size());
    state.counters["drops"] = b.particles();
    state.counters["contacts/frame"] = benchmark::Counter(static_cast<double>(b.world.physics().dispatchedCount),
                                                          benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BusyBattleFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

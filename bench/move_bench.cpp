// Frame cost of objects that a component moves by setting its position, each with a trigger collider.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace {

/// Circles its home point, one small step a frame.
class Circler : public engine::Component {
public:
    engine::Vec2 home{};
    float phase = 0;
    float speed = 1;  // radians per second
    void update() override {
        phase += speed * engine::Time::deltaTime;
        transform().setPosition(home + engine::Vec2{0.4f * std::cos(phase), 0.4f * std::sin(phase)});
    }
};

// Homes on a grid of 1.8-unit cells: the same density at every count, so neighbours touch now and then.
void BM_MoveByPosition(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    constexpr int kWarmup = 60, kFrames = 600;
    for (auto _ : state) {
        engine::Time::reset();
        engine::Random::seed(12345);
        auto world = std::make_unique<engine::World>();
        const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        for (int i = 0; i < n; ++i) {
            engine::Object* o = world->createObject("Mover");
            auto* c = o->add<Circler>();
            c->home = {1.8f * static_cast<float>(i % columns), 1.8f * static_cast<float>(i / columns)};
            c->phase = engine::Random::range(0.f, 6.28318f);
            c->speed = engine::Random::range(1.f, 4.f);
            o->transform.setPosition(c->home);
            o->add<engine::BoxCollider2D>()->isTrigger = true;
        }
        for (int i = 0; i < kWarmup; ++i) world->step();
        std::vector<double> micros;
        micros.reserve(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            auto start = std::chrono::steady_clock::now();
            world->step();
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(micros.begin(), micros.end());
        const double median = micros[micros.size() / 2];
        state.SetIterationTime(median * 1e-6);
        state.counters["frames"] = kFrames;
        state.counters["median_usec_per_frame"] = median;
        state.counters["usec_per_object"] = median / n;
    }
}
BENCHMARK(BM_MoveByPosition)->Arg(200)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

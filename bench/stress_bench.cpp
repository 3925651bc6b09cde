// The stress workload and its Box2D floor as benchmarks: one timed run per repetition.
#include "bench/StressParams.h"
#include "bench/StressRun.h"

#include <benchmark/benchmark.h>

namespace {

// Turns the average back into the total timed span in seconds, which manual timing expects: 500
// microseconds over 600 frames gives 0.3.
void report(benchmark::State& state, const stress::Result& r) {
    state.SetIterationTime(r.usecPerFrame * r.frames * 1e-6);
    state.counters["N"] = r.n;
    state.counters["frames"] = r.frames;
    state.counters["usec_per_frame"] = r.usecPerFrame;
    state.counters["hits"] = static_cast<double>(r.hits);
    state.counters["shots_alive_end"] = r.shotsAliveEnd;
    // Without profiling the phases are empty and this adds no counters.
    for (const auto& [name, usec] : r.phases) state.counters[name + "_us"] = usec;
}

void BM_Stress(benchmark::State& state) {
    for (auto _ : state) report(state, stress::runEngine(static_cast<int>(state.range(0)), stress::kWarmupFrames, stress::kTimedFrames));
}
// Manual time makes the reported figure cover the timed frames only, leaving out spawning and
// warm-up. One iteration suits report, which overwrites the counters on each call.
BENCHMARK(BM_Stress)->Arg(100)->Arg(500)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Takes the same sizes and frame counts as BM_Stress, so the two can be compared row by row.
void BM_StressFloor(benchmark::State& state) {
    for (auto _ : state) report(state, stress::runFloor(static_cast<int>(state.range(0)), stress::kWarmupFrames, stress::kTimedFrames));
}
BENCHMARK(BM_StressFloor)->Arg(100)->Arg(500)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// Where a frame goes: each phase timed (a separate run, since timing costs a little).
void BM_StressPhases(benchmark::State& state) {
    for (auto _ : state) report(state, stress::runEngine(static_cast<int>(state.range(0)), stress::kWarmupFrames, stress::kTimedFrames, true));
}
BENCHMARK(BM_StressPhases)->Arg(100)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor splits its frame into different phases from the engine, so the counter names differ
// from those of BM_StressPhases.
void BM_StressFloorPhases(benchmark::State& state) {
    for (auto _ : state) report(state, stress::runFloor(static_cast<int>(state.range(0)), stress::kWarmupFrames, stress::kTimedFrames, true));
}
BENCHMARK(BM_StressFloorPhases)->Arg(100)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

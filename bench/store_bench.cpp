// Costs of the file store on the game thread: a committed write, a cached read, a checkpoint.
#include "engine/store/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A store in a fresh folder under /tmp, removed afterwards.
struct BenchStore {
    BenchStore() {
        char pattern[] = "/tmp/edgeguard-store-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        dir = pattern;
        store = std::make_unique<engine::SqliteStore>(dir + "/progress.db",
                                                      [](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    std::unique_ptr<engine::SqliteStore> store;
};

std::vector<std::string> keys(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("NoOfWeapons" + std::to_string(i));
    return out;
}

// Per-call latencies in microseconds, as percentiles of the sorted samples.
void reportLatencies(benchmark::State& state, std::vector<double> micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

// A SetInt that changes the value, so every call commits; 100 keys as the game's counters.
void BM_SetInt(benchmark::State& state) {
    BenchStore bench;
    const auto names = keys(100);
    int value = 0;
    for (int i = 0; i < 50; ++i) bench.store->SetInt(names[i % 100], ++value);  // warm-up
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const std::string& key = names[static_cast<size_t>(value % 100)];
        const auto start = Clock::now();
        bench.store->SetInt(key, ++value);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    reportLatencies(state, std::move(micros));
}
BENCHMARK(BM_SetInt)->Iterations(3000)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// A GetInt of a present key among 300, as many as the game ever stores.
void BM_GetInt(benchmark::State& state) {
    BenchStore bench;
    const auto names = keys(300);
    for (size_t i = 0; i < names.size(); ++i) bench.store->SetInt(names[i], static_cast<int>(i));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store->GetInt(names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(BM_GetInt)->Repetitions(5)->ReportAggregatesOnly(true);

// checkpoint() after as many writes as range(0): the cost a scene load pays.
void BM_Checkpoint(benchmark::State& state) {
    BenchStore bench;
    const auto names = keys(100);
    int value = 0;
    for (auto _ : state) {
        for (int w = 0; w < state.range(0); ++w) bench.store->SetInt(names[static_cast<size_t>(w % 100)], ++value);
        const auto start = Clock::now();
        bench.store->checkpoint();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_Checkpoint)->Arg(100)->Arg(1000)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

// The benchmark program: Google Benchmark's usual runner, with --json-lines one JSON line per figure,
// or with --play one whole run of the real game (a level, the campaign).
#include "bench/JsonLines.h"
#include "bench/PlayCommands.h"

#include <benchmark/benchmark.h>

#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--play") == 0) return benchplay::playMain(argc, argv);
    bool lines = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--json-lines") == 0)
            lines = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (lines) {
        benchlines::JsonLinesReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}

// The benchmark program: Google Benchmark's usual runner, or with --json-lines one JSON line per figure.
#include "bench/JsonLines.h"

#include <benchmark/benchmark.h>

#include <cstring>

int main(int argc, char** argv) {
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

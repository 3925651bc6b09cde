// A benchmark reporter that prints one JSON line per benchmark: the medians of its repetitions.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace benchlines {

/// Lines look like {"bench":"stress","N":500,"frames":1200,...}: the label and argument name
/// come from a table keyed by benchmark function; counters follow in the table's order, then
/// any others by name. With repetitions, every figure is the median over them.
class JsonLinesReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    /// Prints the lines in a fixed order (runs may come interleaved), then the derived ones:
    /// engine/floor ratios of the stress runs, the growth of the move run.
    void Finalize() override;

private:
    struct Line {
        std::string bench;
        double arg = 0;
        std::map<std::string, double> figures;
        std::string argName;             // empty: no argument printed
        std::vector<std::string> order;  // figures printed first, in this order
        std::size_t rank = 0;            // position of its benchmark in the format table
    };
    void print(const Line& line);
    std::vector<Line> lines_;
};

}  // namespace benchlines

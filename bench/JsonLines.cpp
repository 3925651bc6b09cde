// One JSON line per benchmark, with the medians of its repetitions and the derived ratios.
#include "bench/JsonLines.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace benchlines {

namespace {

// One row of the table: the benchmark function to match, the label and argument name to print, and
// the figures to print first, in that order.
struct Format {
    const char* function;
    const char* bench;
    const char* argName;  // empty: the benchmark takes no argument
    std::vector<std::string> order;
};

// The table is built on the first call and then kept, so references into it stay valid. A row's
// index also serves as its rank in the output, so moving a row moves its lines.
const std::vector<Format>& formats() {
    static const std::vector<Format> table{
        {"BM_Stress", "stress", "N", {"frames", "usec_per_frame", "hits", "shots_alive_end"}},
        {"BM_StressFloor", "stress-floor", "N", {"frames", "usec_per_frame", "hits", "shots_alive_end"}},
        {"BM_StressPhases", "stress-phases", "N",
         {"usec_per_frame", "input_us", "first_frames_us", "frame_steps_us", "routines_us", "physics_attach_us", "physics_sync_us",
          "physics_box2d_us", "box2d_pairs_before_us", "box2d_collide_us", "box2d_islands_us", "box2d_sync_pairs_after_us", "box2d_toi_us",
          "physics_pull_us", "fixed_steps_us", "contacts_us", "removals_us", "scene_load_us"}},
        {"BM_StressFloorPhases", "stress-floor-phases", "N",
         {"usec_per_frame", "move_and_spawn_us", "box2d_step_us", "box2d_pairs_before_us", "box2d_collide_us", "box2d_islands_us",
          "box2d_sync_pairs_after_us", "box2d_toi_us", "contacts_us"}},
        {"BM_MoveByPosition", "move", "N", {"frames", "median_usec_per_frame", "usec_per_object"}},
        {"BM_SetInt", "store-setint", "", {"median_us", "p99_us", "max_us"}},
        {"BM_GetInt", "store-getint", "", {"usec_per_op"}},
        {"BM_Checkpoint", "store-checkpoint", "writes", {"usec_per_op"}},
    };
    return table;
}

// An unknown function gets table.size(), one past the last row. ReportRuns reads that as "no row",
// and the sort in Finalize then puts such lines after the known ones.
std::size_t rankOf(const std::string& function) {
    const auto& table = formats();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (function == table[i].function) return i;
    return table.size();
}

// "BM_DrawBusyFrame" -> "draw-busy-frame", for benchmarks the table does not name.
std::string labelOf(const std::string& function) {
    // rfind with position 0 can match only at the start, so this tests for a prefix without
    // searching the rest of the name.
    std::string name = function.rfind("BM_", 0) == 0 ? function.substr(3) : function;
    std::string out;
    for (char ch : name) {
        if (std::isupper(static_cast<unsigned char>(ch))) {
            if (!out.empty()) out += '-';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        } else {
            out += ch == '_' ? '-' : ch;
        }
    }
    return out;
}

// Figures are printed in microseconds whatever unit the benchmark was registered with: 2.5 in
// milliseconds becomes 2500.
double toMicros(double value, benchmark::TimeUnit unit) {
    switch (unit) {
        case benchmark::kNanosecond: return value / 1e3;
        case benchmark::kMicrosecond: return value;
        case benchmark::kMillisecond: return value * 1e3;
        case benchmark::kSecond: return value * 1e6;
    }
    return value;
}

std::string number(double v) {
    // Whole values print without decimals, 1200 as "1200", and others with two, 3.14159 as "3.14".
    // The finite test and the 1e15 limit come before the cast because a double outside the range
    // of long long must not be converted.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Takes a copy because it sorts. An even count averages the middle two: {4,1,3,2} sorts to 1,2,3,4
// and gives (2+3)/2 = 2.5.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

}  // namespace

// True lets the library go on with the run. Printing no context header here keeps the output to
// JSON lines.
bool JsonLinesReporter::ReportContext(const Context&) { return true; }

// Turns one report into at most one stored Line; nothing is printed until Finalize, which needs
// them all for sorting and for the ratios.
void JsonLinesReporter::ReportRuns(const std::vector<Run>& runs) {
    // Repeated runs come twice: the runs, then their aggregates; the median aggregate is the line.
    if (!runs.empty() && runs.front().run_type == Run::RT_Iteration && runs.front().repetitions > 1) return;
    // These point into runs, so they are good only during this call; the figures are copied into
    // the Line before it returns.
    std::vector<const Run*> picked;
    for (const Run& r : runs)
        if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") picked = {&r};
    // Without a median aggregate, as when a benchmark runs once, the plain runs that did not fail
    // are used instead.
    if (picked.empty())
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) picked.push_back(&r);
    // With no usable run the errors go to stderr and no line is stored, so Finalize simply does
    // not find this benchmark.
    if (picked.empty()) {
        for (const Run& r : runs)
            if (r.error_occurred) std::cerr << r.benchmark_name() << ": " << r.error_message << "\n";
        return;
    }
    const Run& first = *picked.front();
    Line line;
    line.rank = rankOf(first.run_name.function_name);
    if (line.rank < formats().size()) {
        const Format& fmt = formats()[line.rank];
        line.bench = fmt.bench;
        line.argName = fmt.argName;
        line.order = fmt.order;
    } else {
        line.bench = labelOf(first.run_name.function_name);
        if (!first.run_name.args.empty()) line.argName = "arg";
    }
    if (!first.run_name.args.empty()) line.arg = std::atof(first.run_name.args.c_str());
    std::map<std::string, std::vector<double>> values;
    // Values are gathered per counter name across the picked runs. A median aggregate is a single
    // run, so taking the median of its one value below leaves it unchanged.
    for (const Run* r : picked) {
        for (const auto& [name, counter] : r->counters) values[name].push_back(counter.value);
        // A benchmark that sets no counters is reported by its time per iteration instead.
        if (r->counters.empty()) values["usec_per_op"].push_back(toMicros(r->GetAdjustedRealTime(), r->time_unit));
    }
    for (auto& [name, v] : values) line.figures[name] = median(v);
    line.figures.erase("N");  // printed as the argument
    lines_.push_back(std::move(line));
}

void JsonLinesReporter::print(const Line& line) {
    std::ostringstream out;
    out << "{\"bench\":\"" << line.bench << "\"";
    if (!line.argName.empty()) out << ",\"" << line.argName << "\":" << number(line.arg);
    // A figure named in the table but not reported is left out, not printed as zero.
    for (const std::string& k : line.order)
        if (auto it = line.figures.find(k); it != line.figures.end()) out << ",\"" << k << "\":" << number(it->second);
    // What the table does not name follows in the map's key order, so the output is the same from
    // run to run.
    for (const auto& [k, v] : line.figures)
        if (std::find(line.order.begin(), line.order.end(), k) == line.order.end()) out << ",\"" << k << "\":" << number(v);
    out << "}";
    GetOutputStream() << out.str() << std::endl;
}

void JsonLinesReporter::Finalize() {
    // Benchmarks outside the table share one rank, so the label has to separate them before the
    // argument is compared.
    std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.bench != b.bench) return a.bench < b.bench;
        return a.arg < b.arg;
    });
    for (const Line& l : lines_) print(l);
    // Comparing doubles exactly works here because the arguments are whole numbers such as 200,
    // which a double holds exactly.
    auto find = [&](const std::string& bench, double arg) -> const Line* {
        for (const Line& l : lines_)
            if (l.bench == bench && l.arg == arg) return &l;
        return nullptr;
    };
    for (const Line& ours : lines_) {
        if (ours.bench != "stress") continue;
        const Line* floor = find("stress-floor", ours.arg);
        // No ratio without a floor line of the same argument or with a floor time of zero. The
        // at() calls throw when the figure is absent, so both stress benchmarks must report
        // usec_per_frame.
        if (!floor || floor->figures.at("usec_per_frame") <= 0) continue;
        // With 30 us in the engine and 20 us on the floor the ratio is 1.5. It is printed directly
        // and not added to lines_, so its rank of 0 plays no part.
        Line ratio{"stress-ratio", ours.arg, {{"ratio", ours.figures.at("usec_per_frame") / floor->figures.at("usec_per_frame")}, {"target", 1.5}},
                   "N", {"ratio", "target"}, 0};
        print(ratio);
    }
    // The growth line needs both sizes, so a filtered run that leaves out 200 or 2000 prints none.
    // A cost of 0.05 us per object at 200 and 0.06 at 2000 gives 1.2.
    const Line* small = find("move", 200);
    const Line* large = find("move", 2000);
    if (small && large && small->figures.at("usec_per_object") > 0) {
        Line growth{"move-growth", 0, {{"per_object_ratio", large->figures.at("usec_per_object") / small->figures.at("usec_per_object")}, {"target", 1.3}},
                    "", {"per_object_ratio", "target"}, 0};
        print(growth);
    }
}

}  // namespace benchlines

// The --play commands: a level or the campaign on a file store in a fresh folder, printed as JSON lines.
#include "bench/PlayCommands.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/PlaySession.h"
#include "bench/TimedStore.h"
#include "engine/store/SqliteStore.h"

namespace benchplay {

namespace {

using Clock = std::chrono::steady_clock;

/// A file store in a fresh folder under /tmp, removed afterwards; writes timed.
struct BenchStore {
    // The file store is made before the timed one, which wraps it by reference.
    BenchStore() {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/edgeguard-play-bench-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("edgeguard_bench: mkdtemp");
            std::exit(1);
        }
        dir = pattern;
        // Store messages go to stderr, which keeps stdout to JSON lines.
        file = std::make_unique<engine::SqliteStore>(dir + "/progress.db", [](const std::string& m) { std::fprintf(stderr, "%s\n", m.c_str()); });
        timed = std::make_unique<TimedStore>(*file);
    }
    // The order matters: the wrapper goes before the store it refers to, and both go before the
    // folder that holds the database. The error_code overload keeps a failed removal from throwing
    // out of a destructor.
    ~BenchStore() {
        timed.reset();
        file.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Size of SQLite's write-ahead log, which sits beside the database under the "-wal" suffix; 0
    // when the file is not there. Read it while the store is still open, since SQLite normally
    // removes the log on the last close.
    long walBytes() const {
        std::error_code ec;
        auto size = std::filesystem::file_size(dir + "/progress.db-wal", ec);
        return ec ? 0 : static_cast<long>(size);
    }
    std::string dir;
    std::unique_ptr<engine::SqliteStore> file;
    std::unique_ptr<TimedStore> timed;
};

/// A JSON line built field by field.
class Line {
public:
    explicit Line(const std::string& bench) { out_ << "{\"bench\":\"" << bench << "\""; }
    Line& text(const char* key, const std::string& v) {
        out_ << ",\"" << key << "\":\"" << v << "\"";
        return *this;
    }
    // Whole values print without decimals, 36000 as "36000", and others with two, 16.667 as
    // "16.67".
    Line& num(const char* key, double v) {
        char buf[64];
        if (v == static_cast<double>(static_cast<long long>(v)))
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
        else
            std::snprintf(buf, sizeof buf, "%.2f", v);
        out_ << ",\"" << key << "\":" << buf;
        return *this;
    }
    // Closes the object, so it comes last and once per Line. The flush gets the line out at once
    // even when stdout is a pipe.
    void print() {
        out_ << "}";
        std::printf("%s\n", out_.str().c_str());
        std::fflush(stdout);
    }

private:
    std::ostringstream out_;
};

// Appends the write figures shared by the level and campaign reports. percentile sorts its own
// copy, so the store's samples keep their order.
void addWrites(Line& line, const TimedStore& store) {
    const std::vector<double>& us = store.writeUs;
    int over = 0;
    // Each comparison adds 0 or 1. The samples are in microseconds, so 2000 is 2 ms, and a write
    // of exactly 2000 is not counted.
    for (double w : us) over += w > 2000;
    line.num("set_calls", static_cast<double>(store.calls))
        .num("writes", static_cast<double>(us.size()))
        .num("median_us", percentile(us, 0.5))
        .num("p99_us", percentile(us, 0.99))
        .num("max_write_us", percentile(us, 1))
        .num("writes_over_2ms", over);
}

// frames caps each attempt, not the whole run: 36000 frames of 1/60 s are ten minutes of game
// time. first and last are both played, and tries counts attempts per level, the first included.
struct Args {
    std::string command, scene;
    std::uint64_t seed = 1;
    long long frames = 36000;
    int first = 1, last = 60, tries = 3;
};

/// A whole number from 0 with nothing after it.
bool wholeNumber(const std::string& s, long long& out) {
    // strtoll would accept leading blanks and a sign, so the first character has to be a digit.
    // The end check then refuses "12x", where parsing stops at the x.
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return *end == '\0';
}

// Reads from argv[2], as argv[1] is "--play". A false return makes playMain print the usage text.
bool parse(int argc, char** argv, Args& a) {
    if (argc < 3) return false;
    a.command = argv[2];
    int i = 3;
    if (a.command == "level") {
        if (argc < 4) return false;
        // Steps past the scene name, so the options start at index 4 for a level and at 3 for the
        // campaign.
        a.scene = argv[i++];
    } else if (a.command != "campaign") {
        return false;
    }
    // Options come as name and value pairs; the condition stops before a last word that has no
    // value.
    for (; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        long long n = 0, m = 0;
        if (k == "--levels") {
            // The range is split at its first dash: "5-12" gives 5 and 12. A single level has to
            // be written "7-7", since "7" alone is refused.
            const std::size_t dash = v.find('-');
            if (dash == std::string::npos || !wholeNumber(v.substr(0, dash), n) || !wholeNumber(v.substr(dash + 1), m)) return false;
            a.first = static_cast<int>(n);
            a.last = static_cast<int>(m);
            continue;
        }
        // The other options all take a whole number, so the value is checked once, before the name
        // is looked at.
        if (!wholeNumber(v, n)) return false;
        if (k == "--seed")
            a.seed = static_cast<std::uint64_t>(n);
        else if (k == "--frames")
            a.frames = n;
        else if (k == "--tries")
            a.tries = static_cast<int>(n);
        else
            return false;
    }
    // A name without a value leaves i one short of argc and fails here. The positive frame cap
    // also means an attempt runs at least one frame unless the game is already quitting, which
    // matters to the per-frame divisions in level.
    return i == argc && a.frames > 0 && a.tries > 0 && a.first <= a.last;
}

// A level from a store that owns every gun and explosive: the frame times and the store writes.
int level(const Args& a) {
    BenchStore store;
    // Timing is off while the player's keys are written, and the call count is reset afterwards,
    // so the store figures cover loading and playing the level but not this setup.
    store.timed->timing = false;
    for (const auto& [key, value] : armedPlayer()) store.timed->SetInt(key, value);
    // Done before timing comes back on, so that clearing up after the setup writes does not fall
    // into the measured run.
    store.file->checkpoint();
    store.timed->timing = true;
    store.timed->calls = 0;

    // Declared after the store, so it is destroyed first and the world never outlives the store it
    // points to.
    Session session(*store.timed, a.seed);
    const auto loadStart = Clock::now();
    if (!session.load(a.scene)) {
        std::fprintf(stderr, "edgeguard_bench: no scene named \"%s\"\n", a.scene.c_str());
        return 1;
    }
    const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
    // Switched on and reset only after the load, so the phase times cover played frames alone and
    // can be divided by their number.
    session.world().profiling = true;
    session.world().resetProfile();
    const Attempt at = session.play(a.frames, true);
    const double frames = static_cast<double>(at.frames);
    const engine::FrameProfile& p = session.world().profile();

    Line("level")
        .text("scene", a.scene)
        .text("outcome", at.outcome)
        .num("frames", frames)
        .num("usec_per_frame", at.stepUs / frames)
        .num("frame_p50_us", percentile(at.frameUs, 0.5))
        .num("frame_p99_us", percentile(at.frameUs, 0.99))
        .num("frame_max_us", percentile(at.frameUs, 1))
        .num("bot_usec_per_frame", at.botUs / frames)
        .num("taps", session.botCounts().taps)
        .num("gun_changes", session.botCounts().gunChanges)
        .num("explosives", session.botCounts().explosives)
        .num("boosts", session.botCounts().boosts)
        .num("load_ms", loadMs)
        .num("peak_rss_kb", static_cast<double>(peakRssKb()))
        // Where a frame goes, µs per frame by phase of World::step.
        .num("input_us", p.input / frames)
        .num("first_frames_us", p.firstFrames / frames)
        .num("frame_steps_us", p.frameSteps / frames)
        .num("routines_us", p.routines / frames)
        .num("physics_us", p.physics / frames)
        .num("fixed_steps_us", p.fixedSteps / frames)
        .num("contacts_us", p.contacts / frames)
        .num("removals_us", p.removals / frames)
        .print();
    Line line("store-level");
    line.text("scene", a.scene);
    addWrites(line, *store.timed);
    // Integer division drops a part-filled kilobyte: 1500 bytes print as 1.
    line.num("wal_kb_end", static_cast<double>(store.walBytes() / 1024)).print();
    return 0;
}

// The campaign from a fresh store: the start scene writes the first-run defaults on its way to the
// menu, then every level in turn, a lost one tried again up to `tries` times in all.
int campaign(const Args& a) {
    // No keys are written here, unlike in level: the start scene has to fill the empty store
    // itself, and those writes count in the figures.
    BenchStore store;
    Session session(*store.timed, a.seed);
    // The clock starts before the start scene, so wall_s includes it, while frames and sim_s count
    // level frames only.
    const auto start = Clock::now();
    // 3600 frames allow the start scene 60 s of game time to reach the menu.
    if (!session.load("Logo") || !session.playUntilScene("Menu", 3600)) {
        std::fprintf(stderr, "edgeguard_bench: the start scene did not reach \"Menu\"\n");
        return 1;
    }
    long long frames = 0;
    int levels = 0, won = 0, lost = 0, timeouts = 0, attempts = 0;
    double stepUs = 0, botUs = 0;
    for (int n = a.first; n <= a.last; ++n) {
        const std::string scene = "Level" + std::to_string(n);
        std::string outcome;
        long long levelFrames = 0;
        const auto levelStart = Clock::now();
        int t = 0;
        // Only a lost attempt is repeated; a win, a timeout or a quit ends the level. Time and
        // frames of the lost attempts still count in the totals.
        for (t = 1; t <= a.tries; ++t) {
            if (!session.load(scene)) break;
            const Attempt at = session.play(a.frames, false);
            ++attempts;
            levelFrames += at.frames;
            stepUs += at.stepUs;
            botUs += at.botUs;
            outcome = at.outcome;
            if (outcome != "lost") break;
        }
        // The outcome is empty only when the first load failed. The loop ends there, but the
        // summary of the levels played so far is still printed.
        if (outcome.empty()) {
            std::fprintf(stderr, "%s: not in the content; the campaign stops here\n", scene.c_str());
            break;
        }
        ++levels;
        // A level counts by its last attempt: lost, lost, won adds one win and three attempts.
        // Whatever is neither won nor lost goes under timeouts, "quit" and "still" included.
        won += outcome == "won";
        lost += outcome == "lost";
        timeouts += outcome != "won" && outcome != "lost";
        frames += levelFrames;
        // After three lost tries out of three the loop leaves t at 4, so it is capped to print 3;
        // a win on the second try leaves it at 2. A level without a result also gets the session's
        // state, to show where it got stuck.
        std::fprintf(stderr, "%-8s %-8s %d tries %7lld frames %6.2f s%s\n", scene.c_str(), outcome.c_str(), std::min(t, a.tries), levelFrames,
                     std::chrono::duration<double>(Clock::now() - levelStart).count(),
                     outcome == "won" || outcome == "lost" ? "" : ("  " + session.describe()).c_str());
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    // The session steps 1/60 s per frame, so 36000 frames are 600 s of game time.
    const double sim = static_cast<double>(frames) / 60.0;
    // The per-frame figures print 0 when no level frame ran, instead of dividing by zero.
    Line line("campaign");
    line.num("levels", levels)
        .num("won", won)
        .num("lost", lost)
        .num("timeouts", timeouts)
        .num("attempts", attempts)
        .num("frames", static_cast<double>(frames))
        .num("wall_s", wall)
        .num("sim_s", sim)
        .num("sim_s_per_wall_s", sim / wall)
        .num("usec_per_frame", frames ? stepUs / static_cast<double>(frames) : 0)
        .num("bot_usec_per_frame", frames ? botUs / static_cast<double>(frames) : 0)
        .num("peak_rss_kb", static_cast<double>(peakRssKb()));
    addWrites(line, *store.timed);
    line.num("checkpoints", static_cast<double>(store.timed->checkpointUs.size()))
        .num("median_checkpoint_us", percentile(store.timed->checkpointUs, 0.5))
        .num("max_checkpoint_us", percentile(store.timed->checkpointUs, 1))
        .num("wal_kb_end", static_cast<double>(store.walBytes() / 1024))
        .print();
    return 0;
}

}  // namespace

int playMain(int argc, char** argv) {
    Args a;
    if (!parse(argc, argv, a)) {
        std::fprintf(stderr,
                     "usage: edgeguard_bench --play level SCENE [--seed S] [--frames CAP]\n"
                     "       edgeguard_bench --play campaign [--levels A-B] [--tries N] [--frames CAP] [--seed S]\n");
        // Exit code 2 means a bad command line; a run that could not be carried out returns 1.
        return 2;
    }
    // parse lets through only "level" and "campaign", so anything else here is the campaign.
    return a.command == "level" ? level(a) : campaign(a);
}

}  // namespace benchplay

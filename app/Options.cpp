// Command-line parsing: every option, its value and the checks that keep a run from losing files.
#include "app/Options.h"

#include "engine/store/ProgressStore.h"
#include "engine/store/StoreFiles.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace app {

namespace {

bool wholeNumber(const std::string& s, long long& out) {
    if (s.empty() || s[0] == '+' || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE) return false;
    out = v;
    return true;
}

bool unsignedNumber(const std::string& s, std::uint64_t& out) {
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE) return false;
    out = v;
    return true;
}

/// Same file, by name, by identity (device and inode, when both exist) or by canonical spelling
/// ("./d.db" and "/abs/d.db", also for files not made yet).
bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    namespace fs = std::filesystem;
    std::error_code ec, ec2;
    if (fs::equivalent(a, b, ec) && !ec) return true;
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec), cb = fs::weakly_canonical(fs::absolute(b, ec2), ec2);
    return !ec && !ec2 && ca == cb;
}

/// An output that would replace the store file or one of the files SQLite keeps beside it.
bool aliasesStore(const std::string& output, const std::string& store) {
    for (const char* side : {"", "-wal", "-shm", "-journal"})
        if (sameFile(output, store + side)) return true;
    return false;
}

/// Why an output may not be written at `path`: something other than a regular file is there.
std::string outputProblem(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(st) || std::filesystem::is_regular_file(st)) return "";
    if (std::filesystem::is_directory(st)) return "is a directory";
    if (std::filesystem::is_character_file(st) || std::filesystem::is_block_file(st)) return "is a device";
    if (std::filesystem::is_fifo(st)) return "is a FIFO (named pipe)";
    if (std::filesystem::is_socket(st)) return "is a socket";
    return "is not a regular file";
}

}  // namespace

const char* usage() {
    return "usage: edgeguard [options]\n"
           "  --headless              no window and no audio device\n"
           "  --scene NAME            start in this scene (default: the start scene)\n"
           "  --frames N              stop after N logic frames (default: until the game quits)\n"
           "  --seed S                random seed (default: from the clock; --log prints it)\n"
           "  --store PATH|:memory:   progress store (default: the user's data folder)\n"
           "  --set KEY=VALUE         write an integer into the store before the first frame; repeatable\n"
           "  --input FILE            scripted input\n"
           "  --record FILE           write this run's input in the same format\n"
           "  --log FILE              every log line: 'I text' or 'E text'\n"
           "  --dump-store FILE|-     at exit, the store as one JSON object, keys sorted\n"
           "  --dump-state FILE|-     at exit, a JSON summary of the game state\n"
           "  --write-ack FILE        each store write: '+ VALUE KEY' before it, '= VALUE KEY' once committed\n"
           "  --autoplay              the bot plays the campaign as a player: menu, level page, levels, shop;\n"
           "                          the run stops once it has won the last level\n"
           "  --last-level N          the bot's last level (default 60)\n"
           "  --give-up-after N       the bot stops after N attempts at one level without a win\n"
           "  --journal FILE          with --autoplay: each level attempt and shop purchase as a JSON line\n"
           "  --until-scene NAME      stop when the scene NAME has been loaded (after the start)\n"
           "  --until-shown NAME      stop when an object named NAME is shown; repeatable\n"
           "  --until-still           stop when the game stands still (time scale 0: a result or a pause)\n"
           "  --screenshot FILE       at exit, a PNG of the last frame\n"
           "  --screenshot-size WxH   the screenshot's size in pixels (default 1280x720)\n"
           "  --renderer KIND         the window's renderer: auto (default; software where the only OpenGL\n"
           "                          draws on the CPU), accelerated or software; also a setting\n"
           "  --dt SECONDS            logic frame length (default 1/60)\n"
           "  --scene-times FILE|-    a JSON line with the wall-clock time of each scene's first frame\n"
           "  --frame-profile         in the window, log the cost of a frame (logic phases, drawing) every 600 frames\n"
           "  --help                  this text\n"
           "Input file: one event per line, 'FRAME EVENT ARGS', frames from 0 in order, '#' comments:\n"
           "  F down|move|up X Y      pointer in world units (F down screen PX PY: 1280x720 design pixels)\n"
           "  F key K                 a key press: Escape, 1 to 9, or Other (any other key)\n"
           "  F click NAME            press and release the button of the object NAME\n"
           "  F drag NAME X Y         press on NAME, move to world (X, Y) over 10 frames, release at F+11\n"
           "Exit codes: 0 done, 1 could not run, 2 bad command line, 3 bad input file, 4 content error.\n";
}

bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string v;
        auto value = [&]() {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        auto path = [&](std::string& into) {
            if (!value()) return false;
            if (v.empty()) {
                error = a + " needs a file name";
                return false;
            }
            into = v;
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--frame-profile") {
            o.frameProfile = true;
        } else if (a == "--until-still") {
            o.untilStill = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene") {
            if (!value()) return false;
            if (v.empty()) {
                error = "--scene needs a scene name";
                return false;
            }
            o.scene = v;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value()) return false;
            if (!wholeNumber(v, n) || n < 0) {
                error = "--frames needs a whole number from 0, got '" + v + "'";
                return false;
            }
            o.frames = n;
        } else if (a == "--seed") {
            if (!value()) return false;
            if (!unsignedNumber(v, o.seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, got '" + v + "'";
                return false;
            }
            o.seedGiven = true;
        } else if (a == "--store") {
            if (!path(o.store)) return false;
        } else if (a == "--set") {
            if (!value()) return false;
            std::size_t eq = v.find('=');
            long long n = 0;
            if (eq == std::string::npos || eq == 0 || !wholeNumber(v.substr(eq + 1), n) || n < INT_MIN || n > INT_MAX) {
                error = "--set needs KEY=VALUE with a 32-bit integer VALUE, got '" + v + "'";
                return false;
            }
            o.sets.emplace_back(v.substr(0, eq), static_cast<int>(n));
        } else if (a == "--until-scene") {
            if (!value()) return false;
            if (v.empty()) {
                error = "--until-scene needs a scene name";
                return false;
            }
            o.untilScene = v;
        } else if (a == "--until-shown") {
            if (!value()) return false;
            if (v.empty()) {
                error = "--until-shown needs an object name";
                return false;
            }
            o.untilShown.push_back(v);
        } else if (a == "--input") {
            if (!path(o.input)) return false;
        } else if (a == "--record") {
            if (!path(o.record)) return false;
        } else if (a == "--log") {
            if (!path(o.log)) return false;
        } else if (a == "--dump-store") {
            if (!path(o.dumpStore)) return false;
        } else if (a == "--dump-state") {
            if (!path(o.dumpState)) return false;
        } else if (a == "--journal") {
            if (!path(o.journal)) return false;
        } else if (a == "--last-level") {
            long long n = 0;
            if (!value()) return false;
            if (!wholeNumber(v, n) || n < 1 || n > 1000) {
                error = "--last-level needs a level number from 1, got '" + v + "'";
                return false;
            }
            o.lastLevel = static_cast<int>(n);
        } else if (a == "--give-up-after") {
            long long n = 0;
            if (!value()) return false;
            if (!wholeNumber(v, n) || n < 0 || n > 1000000) {
                error = "--give-up-after needs a whole number from 0, got '" + v + "'";
                return false;
            }
            o.giveUpAfter = static_cast<int>(n);
        } else if (a == "--write-ack") {
            if (!path(o.writeAck)) return false;
        } else if (a == "--screenshot") {
            if (!path(o.screenshot)) return false;
        } else if (a == "--screenshot-size") {
            if (!value()) return false;
            long long w = 0, h = 0;
            std::size_t x = v.find('x');
            if (x == std::string::npos || !wholeNumber(v.substr(0, x), w) || !wholeNumber(v.substr(x + 1), h) || w < 16 ||
                h < 16 || w > 8192 || h > 8192) {
                error = "--screenshot-size needs WIDTHxHEIGHT, each 16 to 8192 pixels, got '" + v + "'";
                return false;
            }
            o.screenshotWidth = static_cast<int>(w);
            o.screenshotHeight = static_cast<int>(h);
        } else if (a == "--scene-times") {
            if (!path(o.sceneTimes)) return false;
        } else if (a == "--renderer") {
            if (!value()) return false;
            if (!engine::parseRendererKind(v, o.renderer)) {
                error = "--renderer needs auto, accelerated or software, got '" + v + "'";
                return false;
            }
            o.rendererGiven = true;
        } else if (a == "--dt") {
            if (!value()) return false;
            char* end = nullptr;
            double d = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !std::isfinite(d) || d <= 0 || d > 1) {
                error = "--dt needs seconds above 0 and at most 1, got '" + v + "'";
                return false;
            }
            o.dt = d;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }

    // Outputs must not overwrite the input file, the store or each other.
    std::map<std::string, std::string> outputs;  // option -> path
    if (!o.record.empty()) outputs["--record"] = o.record;
    if (!o.log.empty()) outputs["--log"] = o.log;
    if (!o.dumpStore.empty() && o.dumpStore != "-") outputs["--dump-store"] = o.dumpStore;
    if (!o.dumpState.empty() && o.dumpState != "-") outputs["--dump-state"] = o.dumpState;
    if (!o.screenshot.empty()) outputs["--screenshot"] = o.screenshot;
    if (!o.sceneTimes.empty() && o.sceneTimes != "-") outputs["--scene-times"] = o.sceneTimes;
    if (!o.writeAck.empty()) outputs["--write-ack"] = o.writeAck;
    if (!o.journal.empty()) outputs["--journal"] = o.journal;
    if (!o.journal.empty() && !o.autoplay) {
        error = "--journal needs --autoplay";
        return false;
    }
    // The store is checked before anything opens it: what is not a store is never renamed.
    if (!o.store.empty() && o.store != ":memory:")
        if (const std::string problem = engine::storePathProblem(o.store); !problem.empty()) {
            error = "--store " + o.store + " " + problem + "; it is left as it is";
            return false;
        }
    const std::string store = o.store.empty() ? engine::defaultStorePath() : o.store;
    for (auto it = outputs.begin(); it != outputs.end(); ++it) {
        if (const std::string problem = outputProblem(it->second); !problem.empty()) {
            error = it->first + " " + it->second + " " + problem + "; an output must be a regular file or a new name";
            return false;
        }
        if (!o.input.empty() && sameFile(it->second, o.input)) {
            error = it->first + " would overwrite the --input file " + o.input;
            return false;
        }
        if (store != ":memory:" && aliasesStore(it->second, store)) {
            error = it->first + " would overwrite the store file " + store;
            return false;
        }
        for (auto jt = std::next(it); jt != outputs.end(); ++jt)
            if (sameFile(it->second, jt->second)) {
                error = it->first + " and " + jt->first + " name the same file " + it->second;
                return false;
            }
    }
    return true;
}

}  // namespace app

// The command line: one table of options that parses argv and prints --help, and the checks that keep a
// run from losing files.
#include "app/Options.h"

#include "engine/store/ProgressStore.h"
#include "engine/store/StoreFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>

namespace app {

namespace {

// Strict decimal reading: strtoll by itself would skip leading spaces and take a '+', so both are
// refused first, while a leading '-' is allowed. "-5" gives -5; "", "+5" and "12x" are refused.
// `out` is written only on success, so callers keep their initial value otherwise.
bool wholeNumber(const std::string& s, long long& out) {
    if (s.empty() || s[0] == '+' || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an ERANGE left by an earlier call
    // would reject a good number.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE) return false;
    out = v;
    return true;
}

bool unsignedNumber(const std::string& s, std::uint64_t& out) {
    // The first character must be a digit because strtoull accepts a minus sign and wraps: "-1"
    // would come out as 18446744073709551615 instead of an error.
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
    // Equal spellings are settled here, also when neither file exists and the identity test below
    // can only report an error.
    if (a == b) return true;
    namespace fs = std::filesystem;
    std::error_code ec, ec2;
    // An error here is no answer, only a sign that the files could not be compared by identity;
    // the canonical paths then decide.
    if (fs::equivalent(a, b, ec) && !ec) return true;
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec), cb = fs::weakly_canonical(fs::absolute(b, ec2), ec2);
    return !ec && !ec2 && ca == cb;
}

/// An output that would replace the store file or one of the files SQLite keeps beside it.
bool aliasesStore(const std::string& output, const std::string& store) {
    // The empty suffix stands for the store itself. With the store "p.db", the outputs "p.db" and
    // "p.db-wal" are both refused: opening an output truncates it, and the -wal file can hold
    // committed data that is not yet in the main file.
    for (const char* side : {"", "-wal", "-shm", "-journal"})
        if (sameFile(output, store + side)) return true;
    return false;
}

/// Why an output may not be written at `path`: something other than a regular file is there.
std::string outputProblem(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    // A new name passes, and so does a path whose status cannot be read: opening the output then
    // reports the reason. Symbolic links are followed, so a link to a directory counts as a
    // directory, and /dev/null is refused as a device.
    if (ec || !std::filesystem::exists(st) || std::filesystem::is_regular_file(st)) return "";
    if (std::filesystem::is_directory(st)) return "is a directory";
    if (std::filesystem::is_character_file(st) || std::filesystem::is_block_file(st)) return "is a device";
    if (std::filesystem::is_fifo(st)) return "is a FIFO (named pipe)";
    if (std::filesystem::is_socket(st)) return "is a socket";
    return "is not a regular file";
}

/// A name that may not be empty: "needs a scene name".
std::string named(const std::string& v, const char* what, std::string& into) {
    // The result is only the end of a sentence; parseOptions puts the option's spelling in front,
    // as in "--scene needs a scene name". On an empty value `into` keeps what it had.
    if (v.empty()) return std::string("needs ") + what;
    into = v;
    return "";
}

// Cannot fail; it returns the empty "no problem" string so that a reader can set a flag and return
// in one expression. Options with a value use it too, to note that they were given.
std::string turnOn(bool& flag) {
    flag = true;
    return "";
}

using Output = OptionRow::Output;
using Value = const std::string&;

/// Where --help's texts start, after the option and its argument.
constexpr std::size_t kHelpColumn = 26;

// Written by hand, unlike the option lines that come from the table, so a change to the input
// format or the exit codes has to be repeated here.
constexpr const char* kUsageTail =
    "Input file: one event per line, 'FRAME EVENT ARGS', frames from 0 in order, '#' comments:\n"
    "  F down|move|up X Y      pointer in world units (F down screen PX PY: 1280x720 design pixels)\n"
    "  F key K                 a key press: Escape, 1 to 9, or Other (any other key)\n"
    "  F click NAME            press and release the button of the object NAME\n"
    "  F drag NAME X Y         press on NAME, move to world (X, Y) over 10 frames, release at F+11\n"
    "Exit codes: 0 done, 1 could not run, 2 bad command line, 3 bad input file, 4 content error.\n";

// Matches the whole spelling, so "--frames=5" is unknown: the value has to be the next argument.
// The returned pointer stays good because the table is static and constant.
const OptionRow* findOption(const std::string& spelling) {
    for (const OptionRow& row : optionTable())
        if (spelling == row.name || (row.alias && spelling == row.alias)) return &row;
    return nullptr;
}

/// The checks across options: outputs must not overwrite the input file, the store or each other.
bool checkTogether(const Options& o, std::string& error) {
    // Keyed by option name, so the checks below run in alphabetical order and the same mistakes
    // give the same message however the command line is ordered.
    std::map<std::string, std::string> outputs;  // option -> path
    for (const OptionRow& row : optionTable()) {
        if (row.output == Output::No) continue;
        // A row marked as an output must also set `file`, since that member pointer is followed
        // here without a test.
        const std::string& path = o.*row.file;
        // "-" is left out only where it means standard output, so two dumps may both go there. For
        // an option such as --log it is an ordinary file name and is checked like one.
        if (!path.empty() && !(row.output == Output::FileOrStandardOutput && path == "-")) outputs[row.name] = path;
    }
    // The journal is fed only while a bot runs, so without one the file would be created and stay
    // empty.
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
    // The default path counts as well: a run without --store must not have an output land on the
    // player's own progress.
    const std::string store = o.store.empty() ? engine::defaultStorePath() : o.store;
    for (auto it = outputs.begin(); it != outputs.end(); ++it) {
        // This must come before the run opens its outputs, because opening already truncates them.
        if (const std::string problem = outputProblem(it->second); !problem.empty()) {
            error = it->first + " " + it->second + " " + problem + "; an output must be a regular file or a new name";
            return false;
        }
        // The run opens its outputs before it reads the script, so a shared file would be emptied
        // and the input lost.
        if (!o.input.empty() && sameFile(it->second, o.input)) {
            error = it->first + " would overwrite the --input file " + o.input;
            return false;
        }
        if (store != ":memory:" && aliasesStore(it->second, store)) {
            error = it->first + " would overwrite the store file " + store;
            return false;
        }
        // Starting after `it` compares each pair once: three outputs need three comparisons. Two
        // handles on one file would write over each other.
        for (auto jt = std::next(it); jt != outputs.end(); ++jt)
            if (sameFile(it->second, jt->second)) {
                error = it->first + " and " + jt->first + " name the same file " + it->second;
                return false;
            }
    }
    return true;
}

}  // namespace

// Built on the first call and then shared by parsing, the checks and --help. A new row needs
// either `read` or `file`; `argument` stays null only for a switch. The readers capture nothing,
// which lets them become plain function pointers, and the fields of a row must follow the order of
// their declaration in OptionRow, so `alias` comes last.
const std::vector<OptionRow>& optionTable() {
    static const std::vector<OptionRow> table{
        {.name = "--headless",
         .argument = nullptr,
         .help = "no window and no audio device",
         .read = [](Options& o, Value) { return turnOn(o.headless); }},
        {.name = "--scene",
         .argument = "NAME",
         .help = "start in this scene (default: the start scene)",
         .read = [](Options& o, Value v) { return named(v, "a scene name", o.scene); }},
        {.name = "--frames",
         .argument = "N",
         .help = "stop after N logic frames (default: until the game quits)",
         .read = [](Options& o, Value v) -> std::string {
             long long n = 0;
             // Negative numbers are refused because a value below 0 in Options means no limit; 0
             // is a real limit.
             if (!wholeNumber(v, n) || n < 0) return "needs a whole number from 0, got '" + v + "'";
             o.frames = n;
             return "";
         }},
        {.name = "--seed",
         .argument = "S",
         .help = "random seed (default: from the clock; --log prints it)",
         .read = [](Options& o, Value v) -> std::string {
             if (!unsignedNumber(v, o.seed)) return "needs a whole number from 0 to 18446744073709551615, got '" + v + "'";
             // A separate flag is needed because 0 is a valid seed: "--seed 0" must not fall back
             // to the clock.
             return turnOn(o.seedGiven);
         }},
        {.name = "--store", .argument = "PATH|:memory:", .help = "progress store (default: the user's data folder)", .file = &Options::store},
        {.name = "--set",
         .argument = "KEY=VALUE",
         .help = "write an integer into the store before the first frame; repeatable",
         .read = [](Options& o, Value v) -> std::string {
             const std::size_t eq = v.find('=');
             long long n = 0;
             // The first '=' splits, so a key cannot contain one: "A=B=3" fails because "B=3" is
             // no number. "A=" fails too, since wholeNumber refuses the empty rest. The range is
             // tested on the long long, before the cast to int could change the value.
             if (eq == std::string::npos || eq == 0 || !wholeNumber(v.substr(eq + 1), n) || n < INT_MIN || n > INT_MAX)
                 return "needs KEY=VALUE with a 32-bit integer VALUE, got '" + v + "'";
             // Pairs are kept in command-line order and written to the store in that order, so the
             // last one wins for a repeated key.
             o.sets.emplace_back(v.substr(0, eq), static_cast<int>(n));
             return "";
         }},
        {.name = "--input", .argument = "FILE", .help = "scripted input", .file = &Options::input},
        {.name = "--record",
         .argument = "FILE",
         .help = "write this run's input in the same format",
         .file = &Options::record,
         .output = Output::File},
        {.name = "--log", .argument = "FILE", .help = "every log line: 'I text' or 'E text'", .file = &Options::log, .output = Output::File},
        {.name = "--dump-store",
         .argument = "FILE|-",
         .help = "at exit, the store as one JSON object, keys sorted",
         .file = &Options::dumpStore,
         .output = Output::FileOrStandardOutput},
        {.name = "--dump-state",
         .argument = "FILE|-",
         .help = "at exit, a JSON summary of the game state",
         .file = &Options::dumpState,
         .output = Output::FileOrStandardOutput},
        {.name = "--write-ack",
         .argument = "FILE",
         .help = "each store write: '+ VALUE KEY' before it, '= VALUE KEY' once committed",
         .file = &Options::writeAck,
         .output = Output::File},
        {.name = "--autoplay",
         .argument = nullptr,
         .help = "the bot plays the campaign as a player: menu, level page, levels, shop;\n"
                 "the run stops once it has won the last level",
         .read = [](Options& o, Value) { return turnOn(o.autoplay); }},
        {.name = "--last-level",
         .argument = "N",
         .help = "the bot's last level (default 60)",
         .read = [](Options& o, Value v) -> std::string {
             long long n = 0;
             // Level 0 is refused, unlike the 0 of --give-up-after; the upper bound also keeps the
             // cast to int exact.
             if (!wholeNumber(v, n) || n < 1 || n > 1000) return "needs a level number from 1, got '" + v + "'";
             o.lastLevel = static_cast<int>(n);
             return "";
         }},
        {.name = "--give-up-after",
         .argument = "N",
         .help = "the bot stops after N attempts at one level without a win",
         .read = [](Options& o, Value v) -> std::string {
             long long n = 0;
             // 0 is accepted and means that the bot never gives up, the same as leaving the option
             // out.
             if (!wholeNumber(v, n) || n < 0 || n > 1000000) return "needs a whole number from 0, got '" + v + "'";
             o.giveUpAfter = static_cast<int>(n);
             return "";
         }},
        {.name = "--journal",
         .argument = "FILE",
         .help = "with --autoplay: each level attempt and shop purchase as a JSON line",
         .file = &Options::journal,
         .output = Output::File},
        {.name = "--until-scene",
         .argument = "NAME",
         .help = "stop when the scene NAME has been loaded (after the start)",
         .read = [](Options& o, Value v) { return named(v, "a scene name", o.untilScene); }},
        {.name = "--until-shown",
         .argument = "NAME",
         .help = "stop when an object named NAME is shown; repeatable",
         .read = [](Options& o, Value v) -> std::string {
             if (v.empty()) return "needs an object name";
             // Repeats add names instead of replacing the earlier one; the run stops when any of
             // them is shown.
             o.untilShown.push_back(v);
             return "";
         }},
        {.name = "--until-still",
         .argument = nullptr,
         .help = "stop when the game stands still (time scale 0: a result or a pause)",
         .read = [](Options& o, Value) { return turnOn(o.untilStill); }},
        {.name = "--screenshot",
         .argument = "FILE",
         .help = "at exit, a PNG of the last frame",
         .file = &Options::screenshot,
         .output = Output::File},
        {.name = "--screenshot-size",
         .argument = "WxH",
         .help = "the screenshot's size in pixels (default 1280x720)",
         .read = [](Options& o, Value v) -> std::string {
             long long w = 0, h = 0;
             const std::size_t x = v.find('x');
             // "1280x720" splits at index 4 into "1280" and "720". "1280x" leaves an empty height
             // and "1280x720x2" leaves "720x2", and wholeNumber refuses both. The bounds are read
             // only after both numbers were parsed.
             if (x == std::string::npos || !wholeNumber(v.substr(0, x), w) || !wholeNumber(v.substr(x + 1), h) || w < 16 ||
                 h < 16 || w > 8192 || h > 8192)
                 return "needs WIDTHxHEIGHT, each 16 to 8192 pixels, got '" + v + "'";
             o.screenshotWidth = static_cast<int>(w);
             o.screenshotHeight = static_cast<int>(h);
             return "";
         }},
        {.name = "--renderer",
         .argument = "KIND",
         .help = "the window's renderer: auto (default; software where the only OpenGL\n"
                 "draws on the CPU), accelerated or software; also a setting",
         .read = [](Options& o, Value v) -> std::string {
             if (!engine::parseRendererKind(v, o.renderer)) return "needs auto, accelerated or software, got '" + v + "'";
             // Noted separately so that an explicit "--renderer auto" can be told from no option,
             // where the stored setting applies.
             return turnOn(o.rendererGiven);
         }},
        {.name = "--dt",
         .argument = "SECONDS",
         .help = "logic frame length (default 1/60)",
         .read = [](Options& o, Value v) -> std::string {
             char* end = nullptr;
             const double d = std::strtod(v.c_str(), &end);
             // An empty value needs its own test, because strtod then stops at the terminator as
             // if all was read. The isfinite test is needed for "nan", which fails both
             // comparisons and would pass as a frame length; a number too large for a double
             // becomes infinite and is caught there too.
             if (v.empty() || *end != '\0' || !std::isfinite(d) || d <= 0 || d > 1)
                 return "needs seconds above 0 and at most 1, got '" + v + "'";
             o.dt = d;
             return "";
         }},
        {.name = "--scene-times",
         .argument = "FILE|-",
         .help = "a JSON line with the wall-clock time of each scene's first frame",
         .file = &Options::sceneTimes,
         .output = Output::FileOrStandardOutput},
        {.name = "--frame-profile",
         .argument = nullptr,
         .help = "in the window, log the cost of a frame (logic phases, drawing) every 600 frames",
         .read = [](Options& o, Value) { return turnOn(o.frameProfile); }},
        {.name = "--help",
         .argument = nullptr,
         .help = "this text",
         .read = [](Options& o, Value) { return turnOn(o.help); },
         .alias = "-h"},
    };
    return table;
}

const char* usage() {
    // Built once and kept for the rest of the program, so the returned pointer stays valid and the
    // caller must not free it.
    static const std::string text = [] {
        std::string out = "usage: edgeguard [options]\n";
        for (const OptionRow& row : optionTable()) {
            std::string head = std::string("  ") + row.name + (row.argument ? std::string(" ") + row.argument : "");
            // "  --frames N" has 12 characters and is padded to 26. A head of 26 or more still
            // gets one space, so its help text moves right instead of touching the argument.
            head.resize(std::max(head.size() + 1, kHelpColumn), ' ');
            // Continuation lines start in the text's column.
            for (std::string_view help = row.help;;) {
                const std::size_t nl = help.find('\n');
                out += head;
                out += help.substr(0, nl);
                out += '\n';
                // Leaving before remove_prefix matters: npos + 1 wraps to 0, so nothing would be
                // removed and the last line would repeat without end.
                if (nl == std::string_view::npos) break;
                help.remove_prefix(nl + 1);
                head.assign(kHelpColumn, ' ');
            }
        }
        return out + kUsageTail;
    }();
    return text.c_str();
}

// Stops at the first problem, with the options before it already stored in `o`. A repeated
// single-valued option keeps its last value. --help only sets a flag, so a mistake after it is
// still reported.
bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const OptionRow* row = findOption(a);
        if (!row) {
            error = "unknown option '" + a + "'";
            return false;
        }
        std::string value;
        if (row->argument) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, which lets "-" and negative
            // numbers through; "--scene --headless" therefore names a scene "--headless".
            value = argv[++i];
        }
        // `file` is tested first because file rows leave `read` null; a row with both would never
        // have its reader called.
        const std::string problem = row->file ? named(value, "a file name", o.*row->file) : row->read(o, value);
        if (!problem.empty()) {
            error = a + " " + problem;
            return false;
        }
    }
    // The cross checks wait until all arguments are read, so --journal may stand before the
    // --autoplay it needs.
    return checkTogether(o, error);
}

}  // namespace app

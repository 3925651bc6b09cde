// The command line: accepted options, the errors of bad ones, and the help and manual that name them.
#include "app/Options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Checks option parsing and the texts that describe it. The parse helper puts a program name in
// front, as parseOptions takes its arguments in the form main gets them, and tests then look at
// the filled Options or at the error text. The later tests collect the "--word" options from the
// help, the manual and the README and compare them with optionTable(), so an option added to the
// table must also be added to the help and the manual.
bool parse(std::vector<const char*> args, app::Options& o, std::string& error) {
    args.insert(args.begin(), "edgeguard");
    return app::parseOptions(static_cast<int>(args.size()), args.data(), o, error);
}

// One long command line sets many fields, so options must not disturb each other. --set and
// --until-shown are given twice and must add up in the order given. The seed is the largest
// unsigned 64-bit number, which a signed type could not hold.
TEST(OptionsTest, EveryOptionIsRead) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--scene", "Level3", "--frames", "600", "--seed", "18446744073709551615", "--store",
                       ":memory:", "--set", "TotalCoins=-5", "--set", "Level=2", "--input", "in.txt", "--record", "rec.txt",
                       "--log", "log.txt", "--dump-store", "-", "--dump-state", "-", "--autoplay", "--screenshot", "shot.png",
                       "--screenshot-size", "800x450", "--dt", "0.02", "--until-scene", "Level4", "--until-shown", "LevelCompletePanel",
                       "--until-shown", "LevelFailedPanel", "--until-still", "--renderer", "software", "--frame-profile"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Level3");
    EXPECT_EQ(o.frames, 600);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.store, ":memory:");
    ASSERT_EQ(o.sets.size(), 2u);
    EXPECT_EQ(o.sets[0], (std::pair<std::string, int>{"TotalCoins", -5}));
    EXPECT_EQ(o.sets[1], (std::pair<std::string, int>{"Level", 2}));
    EXPECT_EQ(o.input, "in.txt");
    EXPECT_EQ(o.record, "rec.txt");
    EXPECT_EQ(o.log, "log.txt");
    EXPECT_EQ(o.dumpStore, "-");
    EXPECT_EQ(o.dumpState, "-");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_EQ(o.screenshotWidth, 800);
    EXPECT_EQ(o.screenshotHeight, 450);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    EXPECT_EQ(o.untilScene, "Level4");
    EXPECT_EQ(o.untilShown, (std::vector<std::string>{"LevelCompletePanel", "LevelFailedPanel"}));
    EXPECT_TRUE(o.untilStill);
    EXPECT_TRUE(o.rendererGiven);
    EXPECT_EQ(o.renderer, engine::RendererKind::Software);
    EXPECT_TRUE(o.frameProfile);
}

// The "given" flags tell a default from the same value typed by the user. For frames, -1 does that
// job: the option accepts whole numbers from 0 only, so no command line can produce it.
TEST(OptionsTest, DefaultsLeaveTheChoicesToTheRun) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.scene.empty());
    EXPECT_EQ(o.frames, -1);
    EXPECT_FALSE(o.seedGiven);
    EXPECT_TRUE(o.store.empty());
    EXPECT_DOUBLE_EQ(o.dt, 1.0 / 60.0);
    EXPECT_FALSE(o.rendererGiven);
}

TEST(OptionsTest, BadCommandLinesSayWhatIsWrong) {
    // The error is only the beginning of the expected message, so a row may leave out the part
    // that repeats from another row.
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // Some rows sit just past a limit: 2147483648 is one more than a 32-bit integer holds, and
    // 18446744073709551616 one more than the largest seed. The file rows expect paths to be
    // compared by the file they reach, not by spelling, so "./sub/../sub/p.db" is the same as
    // "sub/p.db". The "-wal" file beside the store counts as part of it.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"headless"}, "unknown option 'headless'"},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--frames", "-1"}, "--frames needs a whole number from 0, got '-1'"},
        {{"--frames", "10x"}, "--frames needs a whole number from 0, got '10x'"},
        {{"--frames", ""}, "--frames needs a whole number from 0, got ''"},
        {{"--seed", "-3"}, "--seed needs a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--set", "Level"}, "--set needs KEY=VALUE with a 32-bit integer VALUE, got 'Level'"},
        {{"--set", "=3"}, "--set needs KEY=VALUE"},
        {{"--set", "Level=two"}, "--set needs KEY=VALUE"},
        {{"--set", "Level=2147483648"}, "--set needs KEY=VALUE"},
        {{"--set", "Level="}, "--set needs KEY=VALUE"},
        {{"--dt", "0"}, "--dt needs seconds above 0 and at most 1, got '0'"},
        {{"--dt", "nan"}, "--dt needs seconds above 0"},
        {{"--dt", "2"}, "--dt needs seconds above 0"},
        {{"--log", ""}, "--log needs a file name"},
        {{"--renderer", "opengl"}, "--renderer needs auto, accelerated or software, got 'opengl'"},
        {{"--screenshot-size", "800"}, "--screenshot-size needs WIDTHxHEIGHT, each 16 to 8192 pixels, got '800'"},
        {{"--screenshot-size", "800x0"}, "--screenshot-size needs WIDTHxHEIGHT"},
        {{"--input", "a.in", "--record", "a.in"}, "--record would overwrite the --input file a.in"},
        {{"--store", "p.db", "--dump-state", "p.db"}, "--dump-state would overwrite the store file p.db"},
        {{"--store", "p.db", "--log", "p.db-wal"}, "--log would overwrite the store file p.db"},
        {{"--store", "sub/p.db", "--record", "./sub/../sub/p.db"}, "--record would overwrite the store file sub/p.db"},
        {{"--log", "x.txt", "--dump-store", "x.txt"}, "--dump-store and --log name the same file x.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // New for each row, so that a store or log name from one case cannot clash with the files
        // of the next.
        app::Options o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error));
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // "starts with" test.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// "-" names standard output, not a file, so the rule that refuses one file for two outputs does
// not apply.
TEST(OptionsTest, BothDumpsMayGoToStandardOutput) {
    app::Options o;
    std::string error;
    EXPECT_TRUE(parse({"--dump-store", "-", "--dump-state", "-"}, o, error)) << error;
}

// Reads a file of the source tree whole and unchanged. If it cannot be opened, the test is marked
// as failed but goes on with an empty text.
std::string readSource(const std::string& relPath) {
    std::ifstream in(std::string(EDGEGUARD_SOURCE_DIR) + "/" + relPath, std::ios::binary);
    EXPECT_TRUE(in) << relPath;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// The "--word" options a text names; roff's "\-" reads as "-".
std::set<std::string> optionWords(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    // A lowercase letter must follow the two dashes, so a bare "--" is not taken for an option;
    // inner dashes belong to the word, which keeps "--dump-store" in one piece.
    const std::regex word("--[a-z][a-z0-9-]*");
    std::set<std::string> words;
    // The iterators refer to the text and the pattern without copying them, so both must be named
    // variables that outlive the loop.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) words.insert(it->str());
    return words;
}

std::set<std::string> tableNames() {
    std::set<std::string> names;
    for (const app::OptionRow& row : app::optionTable()) names.insert(row.name);
    return names;
}

// Comparing whole sets works both ways: an option missing from the help or the manual fails, and
// so does one they name that the table lacks.
TEST(OptionsTest, HelpAndManualNameEveryOptionAndNoOther) {
    EXPECT_EQ(optionWords(app::usage()), tableNames());
    EXPECT_EQ(optionWords(readSource("dist/edgeguard.6")), tableNames());
    // Each option starts a line of its own.
    for (const app::OptionRow& row : app::optionTable()) {
        SCOPED_TRACE(row.name);
        // The line break and two spaces must come right before the name, so a mention inside
        // another option's description is not enough.
        EXPECT_NE(std::string(app::usage()).find(std::string("\n  ") + row.name), std::string::npos);
    }
}

// Looks only at lines that run the built program with something after its name; other mentions of
// options in the text are left alone.
TEST(OptionsTest, TheReadmesCommandLinesUseRealOptions) {
    std::istringstream readme(readSource("README.md"));
    const std::set<std::string> known = tableNames();
    int lines = 0;
    for (std::string line; std::getline(readme, line);) {
        if (line.find("build/edgeguard ") == std::string::npos) continue;
        ++lines;
        for (const std::string& w : optionWords(line)) EXPECT_TRUE(known.count(w)) << w << " in: " << line;
    }
    // If no line matched, the loop would have checked nothing and the test would pass without
    // meaning.
    EXPECT_GT(lines, 0);
}

}  // namespace

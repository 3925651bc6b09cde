// The edgeguard binary: exit codes, --set and the dumps, and recorded runs replayed byte for byte.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes, so that later comparisons see exactly what the game wrote. A
// file that cannot be opened gives an empty string and no error, so a test that depends on the
// file must also check something in its text.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the text is on disk before a
// following game() call starts the process that reads it.
void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

struct Result {
    // Real exit codes lie between 0 and 255, so -1 can never pass for one of them.
    int code = -1;
    std::string out, err;
};

/// Runs the game in a folder of its own, with the runner's test content unless told otherwise.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps runs of other builds on this machine apart.
        dir = fs::path(::testing::TempDir()) / ("runner_" + std::string(info->name()) + "_" + std::to_string(getpid()));
        // A failed test leaves its folder behind, and a process id can come round again; stale
        // outputs must not be read as results of this run.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // After a failure the folder stays, so the logs, recordings and dumps can be looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }
    // Runs one command through the shell and waits for it. The cd makes relative names in args
    // land in dir, which is how files from writeFile() reach the game and how its outputs are
    // found again. args is pasted in unquoted so that it can hold several options; dir and content
    // sit in single quotes and so must not contain one. Standard input is empty, so the game
    // cannot wait for a terminal.
    Result game(const std::string& args, const std::string& content = testContent()) {
        const std::string cmd = "cd '" + dir.string() + "' && EDGEGUARD_CONTENT='" + content + "' '" EDGEGUARD_BINARY "' " + args +
                                " >stdout.txt 2>stderr.txt </dev/null";
        int status = std::system(cmd.c_str());
        Result r;
        // std::system gives a wait status, not the exit code: on Linux an exit with 3 arrives as
        // 768, and WEXITSTATUS turns it back into 3. An end by signal has no exit code and becomes
        // -1.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The next call truncates both files, so their text is copied into the result now. This is
        // what lets a test compare several runs made in the same folder.
        r.out = readFile(dir / "stdout.txt");
        r.err = readFile(dir / "stderr.txt");
        return r;
    }
    static std::string testContent() { return std::string(EDGEGUARD_SOURCE_DIR) + "/tests/data/runner/content"; }
    fs::path dir;
};

// Each kind of failure has its own exit code: 2 for options and output paths, 3 for the input
// file, 4 for scenes and content. The table pairs a command line with its code and a piece of the
// message.
TEST_F(RunnerTest, ExitCodes) {
    writeFile(dir / "bad.in", "0 down 1 2\n1 dwn 1 2\n");
    writeFile(dir / "ghost.in", "# clicks\n0 click ProbeButton\n4 click Ghost\n");
    // Frames may not go backwards, and the message names both the offending line and the earlier
    // one.
    writeFile(dir / "late.in", "5 up 1 1\n2 down 1 1\n");
    // The line has 5008 bytes, 8 for "0 click " and 5000 for the name, which is over the limit of
    // 4096.
    writeFile(dir / "long.in", "0 click " + std::string(5000, 'x') + "\n");
    // Larger than an input file may be, without taking the disk: a sparse file.
    { std::ofstream(dir / "big.in").flush(); }
    // That is 16777217 bytes, a single byte over 16 MiB. resize_file needs an existing file, which
    // is why an empty one is created first.
    fs::resize_file(dir / "big.in", (16u << 20) + 1);
    struct Case {
        std::string args;
        int code;
        std::string err;
    };
    // The store in memory keeps the cases independent of each other, and the frame count ends a
    // run that starts after all.
    const std::string probe = "--headless --scene Probe --store :memory: --frames 5 ";
    const Case cases[] = {
        {"--bogus", 2, "edgeguard: unknown option '--bogus'\nusage: edgeguard"},
        {"--headless --frames x", 2, "--frames needs a whole number"},
        {"--set Level", 2, "--set needs KEY=VALUE"},
        {probe + "--log no/such/dir/log.txt", 2, "no/such/dir/log.txt: cannot write"},
        {probe + "--dump-state no/such/dir/state.json", 2, "no/such/dir/state.json: cannot write"},
        {probe + "--input bad.in --record bad.in", 2, "--record would overwrite the --input file"},
        {probe + "--input bad.in", 3, "bad.in:2: unknown event 'dwn'"},
        {probe + "--input ghost.in", 3, "ghost.in:3: no object named \"Ghost\""},
        {probe + "--input late.in", 3, "late.in:2: frame 2 comes after frame 5 of line 1"},
        {probe + "--input missing.in", 3, "missing.in: cannot read"},
        // Only a regular file of a bounded size is read.
        {probe + "--input .", 3, ".: is a directory, not an input file"},
        {probe + "--input /dev/zero", 3, "/dev/zero: is not a regular file"},
        {probe + "--input big.in", 3, "big.in: larger than 16 MiB"},
        {probe + "--input long.in", 3, "long.in:1: line longer than 4096 bytes"},
        // Names to stop at must exist, or the run would never stop.
        {probe + "--until-scene Nowhere", 2, "--until-scene: no scene named \"Nowhere\""},
        {probe + "--until-shown Nothing", 2, "--until-shown: no object named \"Nothing\""},
        {"--headless --scene Nope --store :memory:", 4, "edgeguard: no scene named \"Nope\""},
        {"--headless --scene Broken --store :memory:", 4, "scenes/Broken.json"},
        {probe, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Result r = game(c.args);
        // EXPECT rather than ASSERT lets the remaining cases run after one fails; the trace above
        // tells which command line it was.
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::exists(dir / "bad.in"));  // never overwritten
}

TEST_F(RunnerTest, InputErrorsShowTokensFitForATerminal) {
    // An escape sequence that would retitle the terminal, and a name of 3000 characters.
    writeFile(dir / "escape.in", "0 \x1b]0;pwned\x07 1 2\n");
    writeFile(dir / "name.in", "1 click " + std::string(3000, 'n') + "\n");
    Result r = game("--headless --scene Probe --store :memory: --frames 5 --input escape.in");
    EXPECT_EQ(r.code, 3);
    // The message must spell the control bytes out as visible text, a backslash followed by x1b,
    // while the printable characters between them stay as they are.
    EXPECT_NE(r.err.find("escape.in:1: unknown event '\\x1b]0;pwned\\x07'"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "a control character reached the terminal";
    r = game("--headless --scene Probe --store :memory: --frames 5 --input name.in");
    EXPECT_EQ(r.code, 3);
    // Only the first 80 of the 3000 characters are shown, followed by three dots.
    EXPECT_NE(r.err.find("name.in:1: no object named \"" + std::string(80, 'n') + "...\""), std::string::npos) << r.err.substr(0, 500);
    // Bounds the whole of the error output, so the long name cannot slip out in a second message
    // either.
    EXPECT_LT(r.err.size(), 500u);
}

TEST_F(RunnerTest, ContentNestedTooDeepIsAContentErrorAndAMissingFolderIsNamed) {
    const fs::path content = dir / "content";
    // The test adds a scene, so it works on a copy and leaves the content in the source tree
    // untouched.
    fs::copy(testContent(), content, fs::copy_options::recursive);
    std::string deep = "{\"objects\": [";
    // Every round opens an object and its children array, and the second loop closes them in the
    // same number. The JSON is therefore well formed, and depth is the only thing wrong with it.
    for (int i = 0; i < 20000; ++i) deep += "{\"name\": \"a\", \"children\": [";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    writeFile(content / "scenes" / "Deep.json", deep + "]}");
    Result r = game("--headless --scene Deep --store :memory: --frames 1", content.string());
    EXPECT_EQ(r.code, 4) << r.err.substr(0, 500);
    // The path leads through the nested children to the place where reading stopped. Failure
    // messages here are cut to 500 characters because such a path can be very long.
    EXPECT_NE(r.err.find("scenes/Deep.json: /objects/0/children/0/children/0/"), std::string::npos) << r.err.substr(0, 500);
    EXPECT_NE(r.err.find(": nested deeper than 100 levels"), std::string::npos) << r.err.substr(0, 500);

    r = game("--headless --store :memory: --frames 1", (dir / "no-such-folder").string());
    // A missing content folder has a code of its own, apart from the 4 of a broken scene.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find((dir / "no-such-folder").string()), std::string::npos) << r.err;
    // Blaming the scene would send the user looking in the wrong place when the whole folder is
    // absent.
    EXPECT_EQ(r.err.find("no scene named"), std::string::npos) << r.err;
}

TEST_F(RunnerTest, HelpGoesToStandardOutput) {
    Result r = game("--help");
    EXPECT_EQ(r.code, 0);
    // rfind with position 0 can match only at the very start, so this means "begins with".
    EXPECT_EQ(r.out.rfind("usage: edgeguard", 0), 0u);
}

TEST_F(RunnerTest, SetWritesBeforeTheFirstFrameAndDumpStoreSortsKeys) {
    // The options apply in order, so b ends as 3 and not 2. With zero frames the scene has no
    // frame in which to change the values.
    Result r = game("--headless --scene Probe --frames 0 --store :memory: --set b=2 --set a=-1 --set b=3 --set Z=2147483647 --dump-store -");
    ASSERT_EQ(r.code, 0) << r.err;
    // Keys are sorted by byte value, which puts the capital Z (90) before a (97). 2147483647 is
    // the largest 32-bit int and must come through unchanged.
    EXPECT_EQ(r.out, "{\n  \"Z\": 2147483647,\n  \"a\": -1,\n  \"b\": 3\n}\n");
}

TEST_F(RunnerTest, FileStoreKeepsValuesBetweenRuns) {
    // The relative name puts the database in the test's folder, where the later runs find it
    // again.
    ASSERT_EQ(game("--headless --scene Probe --frames 0 --store progress.db --set TotalCoins=70").code, 0);
    Result r = game("--headless --scene Probe --frames 3 --store progress.db --dump-store store.json --input in.txt", testContent());
    // The input file does not exist: nothing ran and the store is untouched.
    EXPECT_EQ(r.code, 3);
    r = game("--headless --scene Probe --frames 3 --store progress.db --dump-store store.json");
    ASSERT_EQ(r.code, 0) << r.err;
    // The whole object is compared, so neither the failed run nor this one may have added another
    // key.
    EXPECT_EQ(nlohmann::json::parse(readFile(dir / "store.json")), (nlohmann::json{{"TotalCoins", 70}}));
}

TEST_F(RunnerTest, ContentErrorStillWritesTheStoreDump) {
    Result r = game("--headless --scene Broken --store :memory: --set kept=5 --dump-store store.json");
    EXPECT_EQ(r.code, 4);
    // The value from --set is in the dump although the scene never loaded.
    EXPECT_EQ(nlohmann::json::parse(readFile(dir / "store.json")), (nlohmann::json{{"kept", 5}}));
}

TEST_F(RunnerTest, ContentErrorDuringTheRunKeepsWhatTheRunDid) {
    // The first click succeeds and the second loads a broken scene, so the run has something to
    // keep before it fails at frame 6.
    writeFile(dir / "in.txt", "2 click ProbeButton\n6 click BrokenLoadButton\n");
    Result r = game("--headless --scene Probe --store :memory: --frames 50 --input in.txt --record rec.txt --dump-store store.json "
                    "--dump-state state.json");
    EXPECT_EQ(r.code, 4);
    EXPECT_NE(r.err.find("scenes/LevelPage.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(at frame 6)"), std::string::npos) << r.err;
    EXPECT_EQ(nlohmann::json::parse(readFile(dir / "store.json"))["probeClicks"], 1);
    EXPECT_EQ(nlohmann::json::parse(readFile(dir / "state.json"))["frame"], 6);
    // The script clicks by object name, but the recording holds the screen position. The event
    // that caused the failure is recorded as well.
    EXPECT_NE(readFile(dir / "rec.txt").find("6 up screen 640 360"), std::string::npos);
}

TEST_F(RunnerTest, StartSceneAndSeedLine) {
    Result r = game("--headless --frames 2 --store :memory: --log log.txt --dump-state -");
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json state = nlohmann::json::parse(r.out);
    EXPECT_EQ(state["scene"], "Logo");
    EXPECT_EQ(state["frame"], 2);
    const std::string log = readFile(dir / "log.txt");
    // Without --seed the number is not known beforehand, so only its form is checked. Being the
    // first line of the log, it lets the run be repeated with --seed.
    EXPECT_TRUE(std::regex_search(log, std::regex("^I seed [0-9]+\n"))) << log;

    ASSERT_EQ(game("--headless --frames 2 --store :memory: --seed 77 --log log.txt").code, 0);
    EXPECT_EQ(readFile(dir / "log.txt").rfind("I seed 77\n", 0), 0u);
}

TEST_F(RunnerTest, RunsUntilTheGameQuitsTheSceneIsReachedOrAnObjectShows) {
    writeFile(dir / "quit.in", "5 click QuitButton\n");
    // No --frames here: the quit button alone ends the run. Input of frame 5 is handled within
    // that frame, so the dump counts 6 finished frames; the stops below follow the same pattern, 3
    // giving 4 and 7 giving 8.
    Result r = game("--headless --scene Probe --store :memory: --input quit.in --dump-state -");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["frame"], 6);

    writeFile(dir / "play.in", "3 click PlayButton\n");
    r = game("--headless --scene Probe --store :memory: --input play.in --until-scene Scene2 --dump-state -");
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json state = nlohmann::json::parse(r.out);
    EXPECT_EQ(state["scene"], "Scene2");
    EXPECT_EQ(state["frame"], 4);

    writeFile(dir / "escape.in", "7 key Escape\n");
    r = game("--headless --scene Probe --store :memory: --input escape.in --until-shown ExitPanel "
             "--frames 100 --dump-state -");
    ASSERT_EQ(r.code, 0) << r.err;
    state = nlohmann::json::parse(r.out);
    EXPECT_EQ(state["frame"], 8);
    EXPECT_EQ(state["panels"]["ExitPanel"], true);

    // Escape also pauses: the game stands still.
    r = game("--headless --scene Probe --store :memory: --input escape.in --until-still --frames 100 --dump-state -");
    ASSERT_EQ(r.code, 0) << r.err;
    state = nlohmann::json::parse(r.out);
    EXPECT_EQ(state["frame"], 8);
    EXPECT_EQ(state["timeScale"], 0.0);
}

TEST_F(RunnerTest, StateDumpShowsWhatTheInputDid) {
    writeFile(dir / "in.txt", "2 click ProbeButton\n3 click LockedButton\n4 key Escape\n");
    // The two dumps go to different places, so standard output holds the store alone and parses as
    // one JSON value.
    Result r = game("--headless --scene Probe --store :memory: --frames 10 --input in.txt --dump-state state.json --dump-store -");
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json state = nlohmann::json::parse(readFile(dir / "state.json"));
    EXPECT_EQ(state["scene"], "Probe");
    EXPECT_EQ(state["frame"], 10);
    EXPECT_EQ(state["panels"]["ExitPanel"], true);  // Escape opened it
    EXPECT_EQ(state["panels"]["ResultPanel"], false);
    EXPECT_EQ(state["tags"]["enemy"], 2);
    EXPECT_EQ(state["texts"]["Score"], "0");
    EXPECT_TRUE(state["player"].is_null());
    nlohmann::json store = nlohmann::json::parse(r.out);
    EXPECT_EQ(store["probeClicks"], 1);  // the locked button ignored its click
    EXPECT_EQ(store["probeEvents"], 5);
}

/// What a run left behind.
struct Outputs {
    // The runs below fill this by position, so the order of the members must match their braces.
    std::string log, store, state, record;
};

// Makes a run from a script, then feeds its recording back with the same seed; all four outputs
// must match.
TEST_F(RunnerTest, RecordedRunReplaysByteForByte) {
    writeFile(dir / "script.in",
              "0 down 3 2\n1 move screen 100.3 200.7\n2 up 3.1 2.9\n5 click ProbeButton\n8 click LockedButton\n"
              "10 key Escape\n12 drag ProbeButton -4.33 -3.17\n30 down screen 1279.9 0.1\n31 up screen 1279.9 0.1\n");
    // The tag names the output files, so that runs sharing the folder do not overwrite one
    // another.
    auto runWith = [&](const std::string& tag, const std::string& input, const std::string& seed) {
        Result r = game("--headless --scene Probe --store :memory: --set start=1 --frames 40 --seed " + seed + " " + input +
                        " --log " + tag + ".log --record " + tag + ".rec --dump-store " + tag + ".store --dump-state " + tag +
                        ".state");
        EXPECT_EQ(r.code, 0) << r.err;
        return Outputs{readFile(dir / (tag + ".log")), readFile(dir / (tag + ".store")), readFile(dir / (tag + ".state")),
                   readFile(dir / (tag + ".rec"))};
    };
    Outputs first = runWith("first", "--input script.in", "4242");
    Outputs again = runWith("again", "--input first.rec", "4242");
    // Two runs that ignored their input would also be equal; this shows that the click took
    // effect.
    EXPECT_NE(first.log.find("I probe click 1\n"), std::string::npos) << first.log;
    EXPECT_EQ(again.log, first.log);
    EXPECT_EQ(again.store, first.store);
    EXPECT_EQ(again.state, first.state);
    // A recording made from a replay equals its source, so it can be replayed again without
    // drifting.
    EXPECT_EQ(again.record, first.record);
    // The comparison has teeth: another seed draws other numbers.
    Outputs other = runWith("other", "--input first.rec", "4243");
    EXPECT_NE(other.log, first.log);
}

TEST_F(RunnerTest, BotRunReplaysWithoutTheBot) {
    auto run = [&](const std::string& tag, const std::string& how) {
        Result r = game("--headless --scene Probe --store :memory: --frames 120 --seed 9 " + how + " --log " + tag +
                        ".log --dump-store " + tag + ".store --dump-state " + tag + ".state");
        EXPECT_EQ(r.code, 0) << r.err;
        return Outputs{readFile(dir / (tag + ".log")), readFile(dir / (tag + ".store")), readFile(dir / (tag + ".state")), ""};
    };
    Outputs bot = run("bot", "--autoplay --record bot.rec");
    // Same seed and frame count but no --autoplay: the recorded events have to stand in for the
    // bot.
    Outputs replay = run("replay", "--input bot.rec");
    EXPECT_NE(bot.log.find("I probe down 5 "), std::string::npos) << "the bot taps the walker nearest the player\n" << bot.log;
    EXPECT_EQ(replay.log, bot.log);
    EXPECT_EQ(replay.store, bot.store);
    EXPECT_EQ(replay.state, bot.state);
}

TEST_F(RunnerTest, BotPlaysARealLevelAndTheRecordingReplaysIt) {
    const std::string content = std::string(EDGEGUARD_SOURCE_DIR) + "/content";
    ASSERT_TRUE(fs::exists(content + "/scenes/Level1.json")) << "Level1 is missing from " << content;
    // A new player's store, as the start scene leaves it.
    const std::string fresh =
        "--set Reapers=5 --set shotGunClip=6 --set OpenImageWeapons1=1 --set equipWeapons1=1 --set Level=1 --set forAllTheFirst=1";
    auto run = [&](const std::string& tag, const std::string& how) {
        Result r = game("--headless --scene Level1 --store :memory: " + fresh + " --frames 4000 --seed 12 " + how + " --log " + tag +
                            ".log --dump-store " + tag + ".store --dump-state " + tag + ".state",
                        content);
        EXPECT_EQ(r.code, 0) << r.err;
        return Outputs{readFile(dir / (tag + ".log")), readFile(dir / (tag + ".store")), readFile(dir / (tag + ".state")), ""};
    };
    Outputs bot = run("bot", "--autoplay --record bot.rec");
    Outputs replay = run("replay", "--input bot.rec");
    nlohmann::json store = nlohmann::json::parse(bot.store);
    // The key may be absent if nothing was killed; value() then gives 0 and the test fails with
    // the store printed.
    EXPECT_GT(store.value("KillEnemy", 0), 0) << "the bot killed nothing\n" << bot.store;
    EXPECT_EQ(replay.log, bot.log);
    EXPECT_EQ(replay.store, bot.store);
    EXPECT_EQ(replay.state, bot.state);
}

}  // namespace

// --scene-times: a line at the end of each scene's first frame (not at its load, one frame
// earlier), with times that grow; like every output it may not overwrite another one.
TEST_F(RunnerTest, SceneTimesAtTheFirstFrameOfEachScene) {
    writeFile(dir / "play.in", "3 click PlayButton\n");
    Result r = game("--headless --scene Probe --store :memory: --input play.in --frames 8 --scene-times -");
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<nlohmann::json> lines;
    std::istringstream out(r.out);
    // Each line is a JSON value of its own, so the output is parsed line by line and not as a
    // whole.
    for (std::string line; std::getline(out, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0]["scene"], "Probe");
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_EQ(lines[1]["scene"], "Scene2");
    // The click at frame 3 brings Scene2 in by frame 4, and its first own frame ends at 5.
    EXPECT_EQ(lines[1]["frame"], 5);
    EXPECT_GT(lines[0]["ms"].get<double>(), 0);
    EXPECT_GE(lines[1]["ms"].get<double>(), lines[0]["ms"].get<double>());
    // The clock must advance at least as far as ms does between the two lines; 0.01 leaves room
    // for rounding.
    EXPECT_GE(lines[1]["clock_ms"].get<double>() - lines[0]["clock_ms"].get<double>(),
              lines[1]["ms"].get<double>() - lines[0]["ms"].get<double>() - 0.01);

    r = game("--headless --scene Probe --store :memory: --frames 1 --scene-times same.txt --log same.txt");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("same file"), std::string::npos) << r.err;
}

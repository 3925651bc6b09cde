// Runs the audio synthesiser into temporary directories and reads its WAV files back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifdef EDGEGUARD_SYNTH_AUDIO
// The build passes the tool's path in through this macro. Without it the pointer is null, the file
// still compiles, and the fixture skips its tests.
constexpr const char* kTool = EDGEGUARD_SYNTH_AUDIO;
#else
constexpr const char* kTool = nullptr;
#endif

struct Expected {
    const char* name;
    double minSeconds, maxSeconds;
};

// Names are file stems without ".wav", and lengths are in seconds. The tests loop over this table,
// so an output that isn't listed here goes unchecked.
const std::vector<Expected> kFiles = {
    {"effect0", 0.1, 0.8}, {"effect1", 0.1, 0.8},  {"effect2", 0.1, 0.8},  {"effect3", 0.1, 0.8},
    {"effect4", 0.1, 0.8}, {"effect5", 0.1, 0.8},  {"effect6", 0.1, 0.8},  {"effect7", 0.1, 0.8},
    {"effect8", 0.1, 0.8}, {"effect9", 0.1, 0.8},  {"effect10", 0.1, 0.8}, {"effect11", 0.1, 0.8},
    {"fire0", 0.1, 0.8},   {"fire1", 0.1, 0.8},    {"fire2", 0.1, 0.8},    {"fire3", 0.1, 0.8},
    {"click", 0.05, 0.3},  {"coin", 0.1, 0.8},     {"win", 0.8, 3.0},      {"lose", 0.8, 3.0},
    {"music", 16.0, 30.0},
};

std::string readBytes(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Reads a little-endian number of up to four bytes by starting at the highest one: 44 AC 00 00
// (hex) gives 0xAC44, which is 44100. The cast to unsigned char stops bytes of 0x80 and above from
// being sign-extended over the rest.
std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

/// Samples of a 44.1 kHz 16-bit mono PCM file; fails the test on any other header.
std::vector<int> readWav(const fs::path& path) {
    const std::string b = readBytes(path);
    EXPECT_GE(b.size(), 44u) << path;
    // EXPECT_GE records the failure but carries on, so this return keeps the header reads below
    // inside the string.
    if (b.size() < 44) return {};
    EXPECT_EQ(b.substr(0, 4), "RIFF") << path;
    EXPECT_EQ(le(b, 4, 4), b.size() - 8) << path;
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ") << path;
    EXPECT_EQ(le(b, 16, 4), 16u) << path;
    EXPECT_EQ(le(b, 20, 2), 1u) << "PCM " << path;
    EXPECT_EQ(le(b, 22, 2), 1u) << "mono " << path;
    EXPECT_EQ(le(b, 24, 4), 44100u) << path;
    EXPECT_EQ(le(b, 28, 4), 88200u) << path;
    EXPECT_EQ(le(b, 32, 2), 2u) << path;
    EXPECT_EQ(le(b, 34, 2), 16u) << path;
    EXPECT_EQ(b.substr(36, 4), "data") << path;
    EXPECT_EQ(le(b, 40, 4), b.size() - 44) << path;
    std::vector<int> s((b.size() - 44) / 2);
    // The cast restores the sign, so FF FF becomes -1 and not 65535. Storing int lets callers take
    // the absolute value of -32768.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(le(b, 44 + 2 * i, 2));
    return s;
}

// Returns the tool's exit code, or -1 if the shell didn't exit normally. Arguments go through the
// shell, so callers put quotes round their paths.
int runTool(const std::string& args) {
    const int status = std::system((std::string("'") + kTool + "' " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns a path where nothing exists yet and doesn't create it, so a test can use it for a
// directory or a plain file. The process id keeps parallel runs apart, the counter calls within
// one run.
fs::path freshDir(const char* tag) {
    static int counter = 0;
    const fs::path dir =
        fs::temp_directory_path() / ("synth_audio_" + std::to_string(getpid()) + "_" + tag + std::to_string(counter++));
    fs::remove_all(dir);
    return dir;
}

// The tool runs once for the suite and the tests read that shared output, so a test that changes
// files needs a directory of its own.
class SynthAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!kTool) return;
        out_ = new fs::path(freshDir("out"));
        status_ = runTool("'" + out_->string() + "'");
    }
    static void TearDownTestSuite() {
        if (out_) fs::remove_all(*out_);
        delete out_;
        out_ = nullptr;
    }
    void SetUp() override {
        if (!kTool) GTEST_SKIP() << "synth_audio path not configured";
        // A fatal failure in SetUp keeps the test body from running on missing output.
        ASSERT_EQ(status_, 0);
    }
    static fs::path file(const char* name) { return *out_ / (std::string(name) + ".wav"); }

    static inline fs::path* out_ = nullptr;
    static inline int status_ = -1;
};

TEST_F(SynthAudio, EveryFileIsShortCleanPcmAndDistinct) {
    std::vector<std::string> seen;
    for (const Expected& e : kFiles) {
        SCOPED_TRACE(e.name);
        const std::vector<int> s = readWav(file(e.name));
        const double seconds = s.size() / 44100.0;
        EXPECT_GE(seconds, e.minSeconds);
        EXPECT_LE(seconds, e.maxSeconds);
        int peak = 0;
        for (int v : s) peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 32767) << "clipped";
        // The peak has to exceed 8191, a quarter of full scale in integer division.
        EXPECT_GT(peak, 32767 / 4) << "too quiet";
        if (std::string(e.name) != "music") {
            // Effects start and end at silence, so they never click when cut or started.
            EXPECT_LT(std::abs(s.front()), 100);
            EXPECT_LT(std::abs(s.back()), 100);
        }
        const std::string bytes = readBytes(file(e.name));
        EXPECT_EQ(std::find(seen.begin(), seen.end(), bytes), seen.end()) << "same as an earlier file";
        seen.push_back(bytes);
    }
}

TEST_F(SynthAudio, AllFilesTogetherStayUnderSixMegabytes) {
    std::uintmax_t total = 0;
    for (const Expected& e : kFiles) total += fs::file_size(file(e.name));
    EXPECT_LT(total, 6u * 1024 * 1024);
}

TEST_F(SynthAudio, WritesTheSameBytesOnEveryRun) {
    const fs::path again = freshDir("again");
    ASSERT_EQ(runTool("'" + again.string() + "'"), 0);
    for (const Expected& e : kFiles)
        EXPECT_EQ(readBytes(file(e.name)), readBytes(again / (std::string(e.name) + ".wav"))) << e.name;
    fs::remove_all(again);
}

TEST_F(SynthAudio, MusicJoinsItsEndToItsStartWithoutAJump) {
    const std::vector<int> s = readWav(file("music"));
    ASSERT_GT(s.size(), 2u);
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    // Puts the 99th percentile step in its sorted place without a full sort: with 1000 steps,
    // index 990. Only steps is reordered; the samples keep their order for the checks below.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s.front() - s.back()), typical);

    // Nor does it fade out and in around the loop point.
    auto rms = [&](std::size_t from, std::size_t count) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
        return std::sqrt(sum / count);
    };
    // Five milliseconds, 220 samples after integer division.
    const std::size_t edge = 44100 * 5 / 1000;
    const double whole = rms(0, s.size());
    EXPECT_GT(rms(0, edge), 0.2 * whole);
    EXPECT_GT(rms(s.size() - edge, edge), 0.2 * whole);
}

TEST_F(SynthAudio, RefusesBadArgumentsAndKeepsWhatIsThere) {
    // A wrong number of arguments exits with 2, an output that can't be written with 1.
    EXPECT_EQ(runTool(""), 2);
    EXPECT_EQ(runTool("a b"), 2);

    const fs::path plain = freshDir("plain");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool runs.
    std::ofstream(plain) << "keep";
    EXPECT_EQ(runTool("'" + plain.string() + "'"), 1);
    EXPECT_EQ(readBytes(plain), "keep");
    fs::remove(plain);

    // A directory in the way of one output stops the run; nothing half-written is left.
    const fs::path dir = freshDir("blocked");
    // A directory can't be replaced by a regular file of the same name, which makes this one
    // output fail. The old effect5.wav then shows that a failed run leaves existing files alone.
    fs::create_directories(dir / "effect3.wav");
    std::ofstream(dir / "effect5.wav") << "old";
    EXPECT_EQ(runTool("'" + dir.string() + "'"), 1);
    EXPECT_EQ(readBytes(dir / "effect5.wav"), "old");
    for (const auto& entry : fs::directory_iterator(dir)) EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    fs::remove_all(dir);
}

}  // namespace

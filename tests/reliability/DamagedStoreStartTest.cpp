// The game binary starting on a store that is damaged, in a folder it may not write, or on a full
// disk: it says once what happened, keeps whatever it can (moving a bad file aside), and plays on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/SqliteStore.h"
#include "tests/reliability/GameProcess.h"

namespace fs = std::filesystem;

namespace reliability {
namespace {

/// A player's store: the game's first-run defaults, coins, and a few hundred other keys (several pages).
void writePlayerStore(const std::string& path) {
    Launch launch;
    launch.args = {"--headless", "--store", path, "--frames", "400", "--seed", "1"};
    const Ended end = runGame(launch, 60);
    ASSERT_TRUE(end.exited && end.code == 0) << end.err;
    engine::SqliteStore store(path, [](const std::string& m) { ADD_FAILURE() << m; });
    ASSERT_EQ(store.GetInt("forAllTheFirst"), 1);
    store.SetInt("TotalCoins", 900);
    for (int i = 0; i < 400; ++i) store.SetInt("LevelBonus" + std::to_string(100 + i), 1);
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// What a path holds: a file's bytes, or a folder's names and contents.
std::string snapshot(const std::string& path) {
    if (!fs::is_directory(path)) return readFile(path);
    std::string out = "dir:";
    for (const auto& e : fs::directory_iterator(path)) out += e.path().filename().string() + "=" + snapshot(e.path().string()) + ";";
    return out;
}

std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        if (std::string line = text.substr(at, nl - at); line.find(part) != std::string::npos) out.push_back(line);
    return out;
}

struct StartCase {
    const char* name;
    /// Makes what lies at the store path inside the folder `data`.
    std::function<void(const std::string& data, const std::string& path)> make;
    /// Texts the one store report must hold (the store path is always checked).
    std::vector<std::string> said;
    /// The bad file is moved aside untouched and a fresh store takes its place.
    bool movedAside = false;
    /// The game shows the player's stored progress although it cannot save.
    bool keepsProgress = false;
    /// The folder may not be written (it is made read-only, and root drops to nobody for the run).
    bool readOnlyFolder = false;
    /// Largest file the run may write (RLIMIT_FSIZE), as on a full disk; below 0: no limit.
    long long fileSizeLimit = -1;
    /// Extra arguments: the bot playing a level writes all the time.
    std::vector<std::string> args = {};
    /// 1 when values of the run are still unsaved at exit; -1: either, as the disk allows at exit.
    int code = 0;
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedStoreAtStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(DamagedStoreAtStart, SaysWhatHappenedOnceKeepsTheFileAndPlaysOn) {
    const StartCase& c = GetParam();
    TempFolder dir(/*openToAll=*/true);
    const std::string data = dir.path("data"), path = data + "/progress.db";
    fs::create_directory(data);
    c.make(data, path);
    const std::string before = snapshot(path);

    Launch launch;
    // The dumps go to the captured standard output: a file size limit does not hold back a pipe.
    launch.args = {"--headless", "--store", path, "--frames", "400", "--seed", "3", "--dump-store", "-", "--dump-state", "-"};
    launch.args.insert(launch.args.end(), c.args.begin(), c.args.end());
    if (c.readOnlyFolder) {
        chmod(data.c_str(), 0555);
        if (geteuid() == 0) launch.uid = launch.gid = kNobody;
    }
    launch.fileSizeLimit = c.fileSizeLimit;

    const Ended end = runGame(launch, 60);
    const std::string& said = end.err;
    const bool lostNamed = said.find("could not be saved to " + path) != std::string::npos;
    ASSERT_TRUE(end.exited && (end.code == c.code || (c.code == -1 && end.code == (lostNamed ? 1 : 0))))
        << "code " << end.code << " signal " << end.signal << "\n" << said;

    // One clear line, naming the file; a later line may only say that saving works again, or (after
    // saving worked again at a scene load's checkpoint) that it failed anew.
    const auto reports = linesWith(said, "progress store:");
    ASSERT_FALSE(reports.empty()) << said;
    EXPECT_NE(reports[0].find(path), std::string::npos) << reports[0];
    for (const std::string& part : c.said) EXPECT_NE(reports[0].find(part), std::string::npos) << reports[0];
    for (std::size_t i = 1; i < reports.size(); ++i) {
        if (lostNamed && i + 1 == reports.size() && reports[i].find("could not be saved") != std::string::npos) continue;
        const bool again = reports[i].find("works again") != std::string::npos;
        const bool failedAnew = reports[i].find("failed") != std::string::npos &&
                                reports[i - 1].find("works again") != std::string::npos;
        EXPECT_TRUE(again || failedAnew) << said;
    }

    // The game went on from the logo to the menu and kept the run's values.
    nlohmann::json dumped, state;
    std::istringstream out(end.out);
    ASSERT_NO_THROW(out >> dumped >> state) << end.out;
    if (c.args.empty()) {
        EXPECT_EQ(state.value("scene", ""), "Menu");
    }
    // Values the run could not save are named at exit and left out of the dump.
    if (lostNamed && said.find("\"forAllTheFirst\" = 1") != std::string::npos)
        EXPECT_FALSE(dumped.contains("forAllTheFirst")) << dumped.dump();
    else
        EXPECT_EQ(dumped.value("forAllTheFirst", 0), 1) << dumped.dump();
    if (c.keepsProgress && !(lostNamed && said.find("\"TotalCoins\" = ") != std::string::npos)) {
        EXPECT_GE(dumped.value("TotalCoins", 0), 900) << "the run did not start from the player's coins";
        EXPECT_EQ(dumped.value("LevelBonus499", 0), 1);
    }

    if (c.movedAside) {
        std::vector<std::string> aside;
        for (const auto& e : fs::directory_iterator(data))
            if (std::regex_match(e.path().filename().string(), std::regex(R"(progress\.db\.damaged-[0-9]{8}-[0-9]{6})")))
                aside.push_back(e.path().string());
        ASSERT_EQ(aside.size(), 1u) << snapshot(data);
        EXPECT_NE(reports[0].find("moved it to " + aside[0]), std::string::npos) << reports[0];
        EXPECT_TRUE(snapshot(aside[0]) == before) << "the damaged file changed on its way aside";
        // The fresh store took the run's writes.
        engine::SqliteStore fresh(path, [](const std::string& m) { ADD_FAILURE() << m; });
        EXPECT_EQ(fresh.GetInt("forAllTheFirst"), 1);
    } else if (!before.empty()) {
        // Nothing the player had is lost: the store opens as the game will find it next time.
        chmod(data.c_str(), 0755);
        engine::SqliteStore reopened(path, [](const std::string& m) { ADD_FAILURE() << m; });
        if (reports.back().find("works again") != std::string::npos) {
            // Once there was room again, everything the run kept in memory was saved.
            for (const auto& [key, value] : dumped.items()) EXPECT_EQ(reopened.GetInt(key), value.get<int>()) << key;
        } else {
            // What was saved before the disk filled (again) is there: at least the player's coins.
            EXPECT_GE(reopened.GetInt("TotalCoins"), 900);
        }
        EXPECT_EQ(reopened.GetInt("LevelBonus499"), 1);
    }
}

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreAtStart,
    ::testing::Values(
        StartCase{.name = "Truncated",
                  .make =
                      [](const std::string&, const std::string& path) {
                          writePlayerStore(path);
                          const std::string bytes = readFile(path);
                          writeBytes(path, bytes.substr(0, bytes.size() / 2));
                      },
                  .said = {"is not a valid store", "started a fresh store"},
                  .movedAside = true},
        StartCase{.name = "ScrambledAfterItsHeader",
                  .make =
                      [](const std::string&, const std::string& path) {
                          writeBytes(path, std::string("SQLite format 3\0", 16) + randomBytes(16384, 11));
                      },
                  .said = {"is not a valid store", "started a fresh store"},
                  .movedAside = true},
        StartCase{.name = "ReadOnlyFolder",
                  .make = [](const std::string&, const std::string& path) { writePlayerStore(path); },
                  .said = {"cannot save progress", "playing on with the progress it holds", "kept in memory only"},
                  .keepsProgress = true,
                  .readOnlyFolder = true},
        StartCase{.name = "FullDiskAtStart",
                  .make = [](const std::string&, const std::string& path) { writePlayerStore(path); },
                  .said = {"cannot save progress", "playing on with the progress it holds", "kept in memory only"},
                  .keepsProgress = true,
                  .fileSizeLimit = 4096},
        // The first-run defaults could not be saved: the run ends by naming them.
        StartCase{.name = "NoRoomForANewStore",
                  .make = [](const std::string&, const std::string&) {},
                  .said = {"cannot save progress", "kept in memory only"},
                  .fileSizeLimit = 0,
                  .code = 1},
        // Room for the store's lock file (32 KiB) and a few commits, then the disk is full while the bot plays.
        StartCase{.name = "DiskFillsDuringPlay",
                  .make = [](const std::string&, const std::string& path) { writePlayerStore(path); },
                  .said = {"saving to", "failed", "saved again when possible"},
                  .keepsProgress = true,
                  .fileSizeLimit = 32768 + 20 * 4120,
                  // The bot stops at the level's end: in the shop it would spend the coins checked below.
                  .args = {"--autoplay", "--last-level", "1", "--scene", "Level1", "--frames", "6000"},
                  .code = -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace reliability

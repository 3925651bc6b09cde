// The game binary and what lies at its store path: only its own store is opened, a damaged one moved
// aside, anything else (a folder, a device, a FIFO, a socket, a file of other data) left exactly as it
// was; progress that cannot be saved is named at exit; one running game per store.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/SqliteStore.h"
#include "tests/reliability/GameProcess.h"

namespace fs = std::filesystem;

namespace reliability {
namespace {

/// A player's store made by the game, with coins the tests look for.
void writePlayerStore(const std::string& path) {
    // A short run lets the game create the file itself, so the tests work on a store with its real
    // layout and first-run values.
    Launch launch;
    launch.args = {"--headless", "--store", path, "--frames", "30", "--seed", "1"};
    const Ended end = runGame(launch, 60);
    // A failed assertion leaves only this helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_TRUE(end.exited && end.code == 0) << end.err;
    // The coins are written after the game has ended, because a store serves one running copy at a
    // time. The callback turns any message from the store into a test failure.
    engine::SqliteStore store(path, [](const std::string& m) { ADD_FAILURE() << m; });
    store.SetInt("TotalCoins", 900);
}

/// A player's store whose first page was zeroed, as a crash or power cut may leave it.
void writeZeroedHeaderStore(const std::string& path) {
    writePlayerStore(path);
    std::string bytes = readFile(path);
    // Guards the fill below, which overwrites 4096 bytes and would run past the end of a shorter
    // file.
    ASSERT_GT(bytes.size(), 4096u);
    std::fill(bytes.begin(), bytes.begin() + 4096, '\0');
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // caller starts the game.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting lets two listings be compared with ==.
    std::sort(names.begin(), names.end());
    return names;
}

bool makeSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // A path as long as sun_path is refused too, because strcpy also needs room for the
    // terminating zero.
    if (fd < 0 || path.size() >= sizeof addr.sun_path) return false;
    std::strcpy(addr.sun_path, path.c_str());
    const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    // Closing the descriptor does not remove the socket's name from the file system, so the node
    // stays at the path for the game to find.
    close(fd);
    return ok;
}

struct PathCase {
    const char* name;
    /// Makes what lies at `path` inside the folder `data`.
    std::function<void(const std::string& data, const std::string& path)> make;
    int code;
    // Pieces of text that must each appear somewhere in standard error, in whatever order.
    std::vector<std::string> said;
    /// How the path is spelled on the command line ("" : not given, the default path is used).
    std::function<std::string(const std::string& data, const std::string& path)> spelled =
        [](const std::string&, const std::string& path) { return path; };
    /// The thing at the path stays exactly as it was (else: a store is made, or a damaged one moved aside).
    bool untouched = true;
    // Goes with untouched = false: the damaged file gets a new name and a fresh store takes its
    // place at the path.
    bool movedAside = false;
    // Makes the test framework print the case's name instead of the raw bytes of the struct.
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
};

class StorePathKinds : public ::testing::TestWithParam<PathCase> {};

TEST_P(StorePathKinds, OnlyTheGamesOwnStoreIsOpenedAndNothingElseIsTouched) {
    const PathCase& c = GetParam();
    TempFolder dir;
    // With XDG_DATA_HOME set to the data folder below, this is also the game's default path, so
    // cases with and without --store are checked at the same place.
    const std::string data = dir.path("data"), path = data + "/edgeguard/progress.db";
    fs::create_directories(data + "/edgeguard");
    c.make(data, path);
    // Both snapshots must come after make and before the run: one shows a change to the thing
    // itself, the other shows files added or renamed beside it.
    const Seen before = look(path);
    const std::vector<std::string> namesBefore = namesIn(data + "/edgeguard");

    Launch launch;
    // The log lies outside the data folder, so writing it cannot upset the comparison of names.
    const std::string log = dir.path("log.txt");
    launch.args = {"--headless", "--frames", "30", "--seed", "3", "--dump-store", "-", "--log", log};
    const std::string spelled = c.spelled(data, path);
    // An empty spelling leaves --store out altogether, which makes the game choose its default
    // path and treat what it finds there as its own file.
    if (!spelled.empty()) launch.args.insert(launch.args.end(), {"--store", spelled});
    // Gives "./edgeguard/progress.db" its meaning: started here, the game reaches the same file as
    // through the absolute path.
    launch.cwd = data;
    launch.env = {"XDG_DATA_HOME=" + data};
    const Ended end = runGame(launch, 60);
    ASSERT_TRUE(end.exited) << "timed out or killed: " << end.err;
    EXPECT_EQ(end.code, c.code) << end.err;
    for (const std::string& part : c.said) EXPECT_NE(end.err.find(part), std::string::npos) << end.err;

    if (c.untouched) {
        // Where nothing was made at the path, before.exists is false and the check demands that
        // the path is still empty afterwards.
        EXPECT_TRUE(look(path) == before) << "what was at the store path changed";
        EXPECT_EQ(namesIn(data + "/edgeguard"), namesBefore) << "files were made or renamed beside it";
    }
    if (c.movedAside) {
        std::vector<std::string> aside;
        // Accepts exactly eight digits, a dash and six digits after "damaged-", so SQLite's side
        // files and the new store are not counted.
        for (const std::string& n : namesIn(data + "/edgeguard"))
            if (std::regex_match(n, std::regex(R"(progress\.db\.damaged-[0-9]{8}-[0-9]{6})"))) aside.push_back(n);
        // Exactly one match is required, and it also guards the use of aside[0] below.
        ASSERT_EQ(aside.size(), 1u);
        // Compares every byte with the snapshot taken before the run: the file may change its name
        // but not its contents.
        EXPECT_EQ(readFile(data + "/edgeguard/" + aside[0]), before.contents) << "the damaged file changed on its way aside";
        // A player who started from the desktop finds it in the log too.
        const std::string logged = readFile(log);
        EXPECT_NE(logged.find("E Your progress file was damaged; it was moved to " + data + "/edgeguard/" + aside[0] +
                              " and a new one started."),
                  std::string::npos)
            << logged;
    }
    if (!c.untouched) {
        // Opens the store through the engine's own class, where any complaint fails the test. A
        // damaged file has been moved away by now, so the value 1 comes from the run just made.
        engine::SqliteStore made(path, [](const std::string& m) { ADD_FAILURE() << m; });
        EXPECT_EQ(made.GetInt("forAllTheFirst"), 1) << "the run's progress is in the store at the path";
    }
}

// What the game says whenever it refuses a path that holds something else: the promise to leave it
// alone, then the usage text.
const std::vector<std::string> kLeftAlone = {"it is left as it is", "usage: edgeguard"};

std::vector<std::string> said(const std::string& what) {
    // Works on a copy, so the shared list keeps its two entries and each case gets three: those
    // two and its own reason.
    std::vector<std::string> out = kLeftAlone;
    out.push_back(what);
    return out;
}

// The last argument takes each test's name from the case, so case names must be unique and hold
// only letters, digits and underscores. Cases differ in what make leaves at the path and in how
// the path is spelled; the fields not given keep the defaults of PathCase, which is an untouched
// path named by its absolute spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorePathKinds,
    ::testing::Values(
        PathCase{.name = "DirectoryWithFiles",
                 .make =
                     [](const std::string&, const std::string& path) {
                         fs::create_directory(path);
                         // The file inside matters: look records names and contents of a folder,
                         // here "notes.txt=keep me;", so a change inside it would be noticed as
                         // well.
                         std::ofstream(path + "/notes.txt") << "keep me";
                     },
                 .code = 2,
                 .said = said("is a directory")},
        PathCase{.name = "DeviceNode",
                 .make = [](const std::string&,
                            const std::string& path) { ASSERT_EQ(mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno); },
                 .code = 2,
                 .said = said("is a device")},
        PathCase{.name = "Fifo",
                 .make = [](const std::string&, const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
                 .code = 2,
                 .said = said("is a FIFO")},
        PathCase{.name = "Socket",
                 .make = [](const std::string&, const std::string& path) { ASSERT_TRUE(makeSocket(path)); },
                 .code = 2,
                 .said = said("is a socket")},
        PathCase{.name = "TextFile",
                 .make = [](const std::string&, const std::string& path) { std::ofstream(path) << "shopping list\nmilk\n"; },
                 .code = 2,
                 .said = said("is not a progress store")},
        PathCase{.name = "FolderSpelledWithATrailingSlash",
                 .make = [](const std::string&, const std::string&) {},
                 .code = 2,
                 .said = {"ends with \"/\"", "usage: edgeguard"},
                 .spelled = [](const std::string& data, const std::string&) { return data + "/edgeguard/new/"; }},
        PathCase{.name = "TruncatedStore",
                 .make =
                     [](const std::string&, const std::string& path) {
                         writePlayerStore(path);
                         // The bytes must be read before the stream below opens the file, since
                         // opening with trunc empties it.
                         const std::string bytes = readFile(path);
                         // The first half keeps SQLite's header, so the file is still recognised
                         // as a store, but the pages after the cut are gone. That is why it is
                         // moved aside even when named on the command line, unlike the zeroed
                         // header.
                         std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
                     },
                 .code = 0,
                 .said = {"is not a valid store", "started a fresh store"},
                 .untouched = false,
                 .movedAside = true},
        // The game's own file, whatever its first bytes, is a damaged store; a file the player named may be theirs.
        PathCase{.name = "ZeroedHeaderAtTheDefaultPath",
                 .make = [](const std::string&, const std::string& path) { writeZeroedHeaderStore(path); },
                 .code = 0,
                 .said = {"is not a valid store (its contents are not an SQLite database)", "started a fresh store"},
                 .spelled = [](const std::string&, const std::string&) { return ""; },
                 .untouched = false,
                 .movedAside = true},
        PathCase{.name = "TextFileAtTheDefaultPath",
                 .make = [](const std::string&, const std::string& path) { std::ofstream(path) << "shopping list\nmilk\n"; },
                 .code = 0,
                 .said = {"is not a valid store", "started a fresh store"},
                 .spelled = [](const std::string&, const std::string&) { return ""; },
                 .untouched = false,
                 .movedAside = true},
        PathCase{.name = "ZeroedHeaderNamedOnTheCommandLine",
                 .make = [](const std::string&, const std::string& path) { writeZeroedHeaderStore(path); },
                 .code = 2,
                 .said = said("is not a progress store")},
        PathCase{.name = "NewPathSpelledRelative",
                 .make = [](const std::string&, const std::string&) {},
                 .code = 0,
                 .said = {},
                 .spelled = [](const std::string&, const std::string&) { return "./edgeguard/progress.db"; },
                 .untouched = false},
        PathCase{.name = "NewPathSpelledAbsolute",
                 .make = [](const std::string&, const std::string&) {},
                 .code = 0,
                 .said = {},
                 .untouched = false},
        // Not named on the command line: the run plays on in memory, says so, and names what it could not keep.
        PathCase{.name = "DefaultPathIsADirectory",
                 .make = [](const std::string&, const std::string& path) { fs::create_directory(path); },
                 .code = 1,
                 .said = {"is a directory; it is left as it is and progress of this run is kept in memory only",
                          "could not be saved", "\"forAllTheFirst\" = 1"},
                 .spelled = [](const std::string&, const std::string&) { return ""; }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- saving that keeps failing until the run ends --------------------------------------------

/// A small tmpfs (root only), unmounted when done.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& at) : at_(at) {
        fs::create_directories(at);
        // mode=0777 lets the game write here after it has dropped to another user. Without root
        // the mount is not tried, and the folder stays an ordinary one.
        mounted_ = geteuid() == 0 && mount("tmpfs", at.c_str(), "tmpfs", 0, "size=512k,mode=0777") == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    /// Fills what room is left with one file.
    void fill() {
        std::ofstream out(at_ + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Stops at the first block that does not fit. The store is already on the disk, so the
        // filler takes only what is left of the 512k.
        while (out.write(block.data(), block.size())) {}
    }
    // Removing a file that does not exist is no error, so the test can call this for cases that
    // never filled the disk.
    void makeRoom() { fs::remove(at_ + "/filler"); }

private:
    std::string at_;
    bool mounted_ = false;
};

/// Holds SQLite's write lock on a store, as another program would.
class HeldLock {
public:
    explicit HeldLock(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
        // hold nothing yet. Readers are not shut out by it.
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "could not take the lock: " << sqlite3_errmsg(db_);
    }
    ~HeldLock() {
        // Nothing was written in the transaction, so rolling back gives up the lock and leaves the
        // store as it was.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

struct FailCase {
    const char* name;
    /// Sets the failure up in the store's folder `data` (the store is made already); may keep state alive.
    std::function<std::shared_ptr<void>(const std::string& data, const std::string& path, Launch& launch)> make;
    // Pieces of standard error special to this failure; the test itself checks the lines about
    // lost values that the cases have in common.
    std::vector<std::string> said;
    /// No file may appear in the folder.
    bool noNewFiles = false;
    /// The store's disk is full (a filled tmpfs as root, else a file size limit of 0).
    bool fullDisk = false;
    friend void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }
};

class SavingFailsUntilExit : public ::testing::TestWithParam<FailCase> {};

TEST_P(SavingFailsUntilExit, TheLostValuesAreNamedTheExitIsNotZeroAndTheDumpHoldsOnlyWhatIsStored) {
    const FailCase& c = GetParam();
    // Cases that run the game as another user need to get through this folder to reach the store.
    TempFolder dir(/*openToAll=*/true);
    const std::string data = dir.path("data"), path = data + "/progress.db";
    // The disk must be mounted before the store is written, because a mount hides whatever the
    // folder held. Declared after dir, it is unmounted before dir is removed.
    SmallDisk disk(data);
    if (!disk.mounted()) chmod(data.c_str(), 0777);
    writePlayerStore(path);
    Launch launch;
    // The store holds 900 coins, so 4321 can only come from this run; the two --set values are the
    // progress that must be reported as lost.
    launch.args = {"--headless", "--store", path, "--frames", "30", "--seed", "3", "--set", "TotalCoins=4321",
                   "--set", "KillEnemy=77", "--dump-store", "-"};
    // Runs once the store exists and before the game starts. The returned pointer keeps a lock or
    // other state alive through the run, and shared_ptr<void> still calls the right destructor
    // when it is reset.
    std::shared_ptr<void> held = c.make(data, path, launch);
    // The disk is filled last, so that making the store and the case's own setup still have room.
    if (c.fullDisk && disk.mounted()) disk.fill();
    else if (c.fullDisk) launch.fileSizeLimit = 0;
    // Taken after the setup, so side files placed by the case itself count as already there.
    const std::vector<std::string> namesBefore = namesIn(data);

    const Ended end = runGame(launch, 60);
    ASSERT_TRUE(end.exited) << end.err;
    EXPECT_EQ(end.code, 1) << end.err;
    for (const std::string& part : c.said) EXPECT_NE(end.err.find(part), std::string::npos) << end.err;
    EXPECT_NE(end.err.find("could not be saved to " + path + " and are lost"), std::string::npos) << end.err;
    EXPECT_NE(end.err.find("\"TotalCoins\" = 4321"), std::string::npos) << end.err;
    EXPECT_NE(end.err.find("\"KillEnemy\" = 77"), std::string::npos) << end.err;
    const std::size_t promised = end.err.rfind("saved again when possible");
    // The final mention of lost values must come after the final promise to try again. If "and are
    // lost" were missing, rfind would give npos, which is greater than any position, but the check
    // further up has caught that already.
    EXPECT_TRUE(promised == std::string::npos || end.err.rfind("and are lost") > promised) << "the last word is what was lost";
    // The false turns exceptions off: text that is not JSON gives a value that is not an object,
    // and the assertion below then shows the output.
    const nlohmann::json dumped = nlohmann::json::parse(end.out, nullptr, false);
    ASSERT_TRUE(dumped.is_object()) << end.out;
    // The key must be missing altogether: 4321 was not saved, and the 900 still in the file may
    // not appear either.
    EXPECT_FALSE(dumped.contains("TotalCoins")) << "the dump presents an unsaved value as stored";
    // The default of 0 makes a missing key fail the comparison instead of throwing.
    EXPECT_EQ(dumped.value("forAllTheFirst", 0), 1);
    if (c.noNewFiles) {
        EXPECT_EQ(namesIn(data), namesBefore);
    }

    // The obstacles have to go before the store can be opened again: first the lock, then the
    // filler, the read-only mode and leftover side files. For a case that did not set one of them
    // up, its step changes nothing that matters.
    held.reset();
    disk.makeRoom();
    chmod(path.c_str(), 0644);
    for (const char* side : {"-wal", "-shm"}) fs::remove(path + side);
    engine::SqliteStore after(path, [](const std::string& m) { ADD_FAILURE() << m; });
    // Still the 900 from writePlayerStore: neither 4321 nor a partly written value reached the
    // file.
    EXPECT_EQ(after.GetInt("TotalCoins"), 900) << "the store holds what it held";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavingFailsUntilExit,
    ::testing::Values(
        FailCase{.name = "FullDisk",
                 .make = [](const std::string&, const std::string&, Launch&) { return std::shared_ptr<void>(); },
                 .said = {"progress store:"},
                 .fullDisk = true},
        FailCase{.name = "LockHeldPastExit",
                 .make = [](const std::string&, const std::string& path,
                            Launch&) { return std::static_pointer_cast<void>(std::make_shared<HeldLock>(path)); },
                 .said = {"saving to", "failed", "locked"}},
        // Side files of an earlier run by another user, which this user may not write.
        FailCase{.name = "ReadOnlySideFiles",
                 .make =
                     [](const std::string& data, const std::string& path, Launch& launch) {
                         // Made while still the test's user, and left out of the chown calls
                         // below, so the game's user may not write them. Store and folder do go to
                         // that user, which leaves the side files as the one obstacle.
                         for (const char* side : {"-wal", "-shm"}) std::ofstream(path + side).flush();
                         chown(path.c_str(), kNobody, kNobody);
                         chown(data.c_str(), kNobody, kNobody);
                         // startGame changes user only when the test runs as root. Otherwise the
                         // child ends with code 122 before the game starts, and the check for code
                         // 1 fails.
                         launch.uid = launch.gid = kNobody;
                         return std::shared_ptr<void>();
                     },
                 .said = {"-wal is read-only", "kept in memory only"},
                 .noNewFiles = true},
        FailCase{.name = "ReadOnlyStoreFile",
                 .make =
                     [](const std::string& data, const std::string& path, Launch& launch) {
                         chown(path.c_str(), kNobody, kNobody);
                         // The mode binds the owner as well, but not root, so the case only means
                         // something with the change of user below. The folder stays writable, and
                         // noNewFiles checks that the game makes nothing there.
                         chmod(path.c_str(), 0444);
                         chown(data.c_str(), kNobody, kNobody);
                         launch.uid = launch.gid = kNobody;
                         return std::shared_ptr<void>();
                     },
                 .said = {"the file is read-only", "playing on with the progress it holds"},
                 .noNewFiles = true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- one running game per store ----------------------------------------------------------------

TEST(TwoCopiesOnOneStore, TheSecondIsToldAndStopsAndAKilledFirstCopyLetsTheNextOneIn) {
    TempFolder dir;
    const std::string path = dir.path("progress.db"), acks = dir.path("acks");
    writePlayerStore(path);

    Launch first;
    // No --frames here: this copy has to keep running until it is killed further down.
    first.args = {"--headless", "--store", path, "--seed", "5", "--scene", "Level1", "--autoplay", "--write-ack", acks};
    // Standard error goes to a file because a pipe would be read only in waitGame, and the
    // messages are needed while the copy still runs.
    first.err = dir.path("first.err");
    Child running = startGame(first);
    ASSERT_GT(running.pid, 0);
    // The first copy holds the store once it writes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSanitized ? 120 : 30);
    // An acknowledged write appears in the file as a line starting with "= ". Until the file
    // exists readFile gives "", so the loop just goes round again.
    while (readFile(acks).find("= ") == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Tells a write that was seen from a deadline that passed; starting the second copy too early
    // would prove nothing.
    ASSERT_NE(readFile(acks).find("= "), std::string::npos) << readFile(first.err);

    Launch second;
    second.args = {"--headless", "--store", path, "--frames", "30", "--set", "TotalCoins=1"};
    // The first copy is still alive here, so this one must stop by itself with code 1 and name the
    // store in its message.
    const Ended told = runGame(second, 60);
    EXPECT_TRUE(told.exited && told.code == 1) << told.code << "\n" << told.err;
    EXPECT_NE(told.err.find("another copy of the game is running on " + path), std::string::npos) << told.err;

    kill(running.pid, SIGKILL);
    // waitGame returns after the killed process has been reaped, so its locks are gone before the
    // third run begins.
    const Ended killed = waitGame(running, 30);
    EXPECT_TRUE(killed.killed);

    // The kernel dropped the killed copy's lock: the next run saves as usual.
    Launch third;
    // Each writer uses its own number: 900 from the setup, 1 from the refused copy, 2 from this
    // run. The value read at the end therefore shows whose write was kept.
    third.args = {"--headless", "--store", path, "--frames", "30", "--set", "TotalCoins=2", "--dump-store", "-"};
    const Ended next = runGame(third, 60);
    EXPECT_TRUE(next.exited && next.code == 0) << next.err;
    engine::SqliteStore after(path, [](const std::string& m) { ADD_FAILURE() << m; });
    EXPECT_EQ(after.GetInt("TotalCoins"), 2);
}

}  // namespace
}  // namespace reliability

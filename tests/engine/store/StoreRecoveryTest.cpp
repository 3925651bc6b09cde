// The file store meets damaged files, unwritable places and a disk that fills up.
#include "engine/store/SqliteStore.h"

#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <regex>

namespace engine::testing_store {
namespace {

// A valid store holding enough keys to span many pages, as its files look while it is open
// (the values still in the WAL) or after a clean close.
struct StoreFiles {
    // The wal stays empty when the files are taken after a clean close.
    std::string db, wal;
};
StoreFiles storeFiles(const ScratchDir& dir, bool open) {
    const std::string path = dir.path("template.db");
    StoreFiles files;
    {
        SqliteStore store(path, {});
        for (int i = 0; i < 600; ++i) store.SetInt("OpenImageWeapons" + std::to_string(i), i);
        // Puts the 600 keys into the database file, so that cutting this file loses real pages.
        // The five keys written next are still in the WAL when the open files are read.
        store.checkpoint();
        for (int i = 0; i < 5; ++i) store.SetInt("NoOfWeapons" + std::to_string(i), i);
        // Has to happen before the store goes out of scope: on closing, SQLite folds the WAL into
        // the database and removes it.
        if (open) files = {readBytes(path), readBytes(path + "-wal")};
    }
    if (!open) files.db = readBytes(path);
    return files;
}

// A database of some other program, written without WAL so its bytes are all in one file.
void writeForeignDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// What a path holds: the bytes of a file, or the names and bytes inside a directory.
std::string snapshot(const std::string& path) {
    // A path that does not exist gives an empty string, because reading a stream that failed to
    // open yields no bytes.
    if (!fs::is_directory(path)) return readBytes(path);
    std::string out = "dir:";
    for (const auto& entry : fs::directory_iterator(path))
        out += entry.path().filename().string() + "=" + snapshot(entry.path().string()) + ";";
    return out;
}

// The damaged copies beside the store, without their companion files.
std::vector<std::string> asideNames(const ScratchDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.root())) {
        const std::string name = entry.path().filename().string();
        // A damaged copy may bring its -wal and -shm along; leaving these out lets the tests count
        // one name per incident. A numbered suffix such as "-1" still passes.
        if (name.starts_with("progress.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct DamageCase {
    const char* name;
    // Puts the damaged file at the path before any store opens it. The folder is there for cases
    // that first build a good store, whose template.db the search for moved copies ignores.
    std::function<void(const ScratchDir&, const std::string& path)> make;
    // Lets GoogleTest show the case by name, since a std::function has no readable form.
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, IsMovedAsideUntouchedAndAFreshStoreTakesItsPlace) {
    ScratchDir dir;
    const std::string path = dir.path("progress.db");
    GetParam().make(dir, path);
    // Taken before the store opens, because opening already moves the file away.
    const std::string before = snapshot(path);
    const bool hadWal = fs::exists(path + "-wal");
    const std::string walBefore = hadWal ? readBytes(path + "-wal") : "";

    Reports reports;
    {
        SqliteStore store(path, reports.sink());
        // Asserts rather than expects, since the checks below index the first line; the same goes
        // for the single moved copy.
        ASSERT_EQ(reports.lines.size(), 1u) << reports.all();
        const auto aside = asideNames(dir);
        ASSERT_EQ(aside.size(), 1u);
        // With no earlier copy in the way, the name is the plain stamp of eight and six digits,
        // without a number after it.
        EXPECT_TRUE(std::regex_match(aside[0], std::regex(".*/progress\\.db\\.damaged-[0-9]{8}-[0-9]{6}"))) << aside[0];
        EXPECT_EQ(snapshot(aside[0]), before);
        // SQLite finds a WAL by the database's name. One left behind would sit beside the fresh
        // store, and the moved copy would lack the commits it holds.
        if (hadWal) {
            EXPECT_EQ(readBytes(aside[0] + "-wal"), walBefore);
        }
        EXPECT_NE(reports.lines[0].find(path + " is not a valid store"), std::string::npos) << reports.lines[0];
        EXPECT_NE(reports.lines[0].find("moved it to " + aside[0]), std::string::npos) << reports.lines[0];

        EXPECT_TRUE(store.saving());
        EXPECT_TRUE(store.entries().empty());
        store.SetInt("Level", 2);
    }
    SqliteStore reopened(path, reports.sink());
    EXPECT_EQ(reopened.GetInt("Level"), 2);
    // Still the one line from the first opening: the replacement has to open as a valid store and
    // add no report.
    EXPECT_EQ(reports.lines.size(), 1u) << reports.all();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStore,
    ::testing::Values(
        DamageCase{"TruncatedStore",
                   [](const ScratchDir& dir, const std::string& path) {
                       const std::string db = storeFiles(dir, false).db;
                       // SQLite pages are a power of two of at least 512 bytes, so the extra 1000
                       // puts the cut inside a page. Ten pages of 4096 bytes, for instance, are
                       // cut at 21480: five whole pages and 1000 bytes of the sixth.
                       writeBytes(path, db.substr(0, db.size() / 2 + 1000));
                   }},
        DamageCase{"TruncatedStoreWithTheWalOfACrashedRun",
                   [](const ScratchDir& dir, const std::string& path) {
                       // The WAL is intact here and just the database is cut, so a readable WAL
                       // must not make the store accept the pair.
                       const StoreFiles files = storeFiles(dir, true);
                       writeBytes(path, files.db.substr(0, files.db.size() / 2));
                       writeBytes(path + "-wal", files.wal);
                   }},
        DamageCase{"CutInsideTheHeader",
                   [](const ScratchDir& dir, const std::string& path) {
                       // The SQLite header takes 100 bytes, so 60 leave its magic text readable
                       // but not the whole header.
                       writeBytes(path, storeFiles(dir, false).db.substr(0, 60));
                   }},
        // A file that starts as a database and holds only noise after its header.
        DamageCase{"ScrambledWithAStaleWal",
                   [](const ScratchDir&, const std::string& path) {
                       // The fixed seed gives the same noise on each run, so a failure can be
                       // repeated.
                       std::mt19937 random(7);
                       std::string bytes(8192, '\0');
                       for (char& c : bytes) c = static_cast<char>(random());
                       // The explicit length 16 keeps the NUL that ends SQLite's magic text;
                       // building the string from the bare literal would stop before it.
                       writeBytes(path, std::string("SQLite format 3\0", 16) + bytes);
                       writeBytes(path + "-wal", bytes.substr(0, 100));
                   }},
        DamageCase{"ForeignDatabase",
                   [](const ScratchDir&, const std::string& path) {
                       // A sound SQLite file is not enough: without a progress table it counts as
                       // no valid store and is moved aside whole.
                       writeForeignDatabase(path, "CREATE TABLE scores(name TEXT, points REAL);"
                                                  "INSERT INTO scores VALUES('a', 1.5)");
                   }},
        DamageCase{"ProgressTableOfAnotherShape",
                   [](const ScratchDir&, const std::string& path) {
                       // The table name matches but the key and value columns are missing, so
                       // checking for the name alone would let this one through.
                       writeForeignDatabase(path, "CREATE TABLE progress(id INTEGER PRIMARY KEY, data BLOB);"
                                                  "INSERT INTO progress VALUES(1, x'00ff')");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStoreAside, NeverReplacesAnEarlierDamagedCopy) {
    ScratchDir dir;
    const std::string path = dir.path("progress.db");
    const std::string damaged = std::string("SQLite format 3\0", 16) + "and then nothing of a database";
    writeBytes(path, damaged);
    // Earlier copies under the names of this second and the next two.
    std::vector<std::string> earlier;
    // The clock may tick between here and the opening of the store. If the loop starts at second
    // 100, it takes the names for 100, 101 and 102, so an opening in any of these meets a name in
    // use.
    for (std::time_t t = std::time(nullptr), end = t + 3; t < end; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        earlier.push_back(path + ".damaged-" + stamp);
        // Each copy contains its own name, so a copy that was overwritten or swapped with another
        // shows up below.
        writeBytes(earlier.back(), "earlier copy " + earlier.back());
    }

    Reports reports;
    { SqliteStore store(path, reports.sink()); }
    EXPECT_EQ(reports.lines.size(), 1u) << reports.all();
    for (const std::string& name : earlier) EXPECT_EQ(readBytes(name), "earlier copy " + name);
    const auto aside = asideNames(dir);
    ASSERT_EQ(aside.size(), 4u);
    // The three planted names are known, so the one left over is the copy the store has just made.
    const auto added = std::find_if(aside.begin(), aside.end(), [&](const std::string& name) {
        return std::find(earlier.begin(), earlier.end(), name) == earlier.end();
    });
    ASSERT_NE(added, aside.end());
    EXPECT_EQ(readBytes(*added), damaged);
    // The trailing number is what sets the new copy apart when the plain stamp is taken.
    EXPECT_TRUE(std::regex_match(*added, std::regex(".*\\.damaged-[0-9]{8}-[0-9]{6}-[0-9]+"))) << *added;
}

struct UnwritableCase {
    const char* name;
    std::function<std::string(const ScratchDir&)> make;  // returns the store path
    friend void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }
};

class UnwritableStore : public ::testing::TestWithParam<UnwritableCase> {};

// Run as an unprivileged user even under root, so that the read-only folder really stops the store.
TEST_P(UnwritableStore, ReportsOnceAndKeepsThisRunsValuesInMemory) {
    asUnprivileged([&c = GetParam()] {
        ScratchDir dir;
        const std::string path = c.make(dir);
        // Includes folders as well as files, so a failed opening that leaves even an empty folder
        // behind is noticed at the end.
        const auto before = snapshot(dir.root());

        Reports reports;
        {
            auto store = openStore(path, reports.sink());
            ASSERT_EQ(reports.lines.size(), 1u) << reports.all();
            EXPECT_NE(reports.lines[0].find("kept in memory only"), std::string::npos) << reports.lines[0];
            if (!path.empty()) {
                EXPECT_NE(reports.lines[0].find(path), std::string::npos) << reports.lines[0];
            }
            for (int i = 0; i < 50; ++i) store->SetInt("KillEnemy", i);
            store->SetInt("Level", 4);
            store->checkpoint();
            EXPECT_EQ(store->GetInt("KillEnemy"), 49);
            EXPECT_TRUE(store->HasKey("Level"));
            EXPECT_EQ(store->entries().size(), 2u);
        }
        // The fifty-one writes and the checkpoint add nothing to the report made on opening.
        EXPECT_EQ(reports.lines.size(), 1u) << reports.all();
        EXPECT_EQ(snapshot(dir.root()), before);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableStore,
    ::testing::Values(UnwritableCase{"ParentIsARegularFile",
                                     [](const ScratchDir& dir) {
                                         // A regular file stands where the store needs a folder,
                                         // so the path below it can't be created.
                                         writeBytes(dir.path("data"), "a file, not a folder");
                                         return dir.path("data/edgeguard/progress.db");
                                     }},
                      UnwritableCase{"NameTooLong",
                                     [](const ScratchDir& dir) { return dir.path(std::string(300, 'x') + ".db"); }},
                      UnwritableCase{"NoPathGiven", [](const ScratchDir&) { return std::string(); }},
                      UnwritableCase{"ReadOnlyFolder",
                                     [](const ScratchDir& dir) {
                                         fs::create_directory(dir.path("locked"));
                                         // Reading and entering stay allowed, so the snapshot can
                                         // list the folder, but no file can be created in it.
                                         fs::permissions(dir.path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
                                         return dir.path("locked/progress.db");
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnwritableStoreFile, StillReadsWhatItHolds) {
    asUnprivileged([] {
        ScratchDir dir;
        const std::string path = dir.path("progress.db");
        { SqliteStore(path, {}).SetInt("TotalCoins", 900); }
        // Set after the first store has closed, so that its value is in the file before writing is
        // forbidden.
        fs::permissions(path, fs::perms::owner_read);
        const std::string before = readBytes(path);

        Reports reports;
        {
            SqliteStore store(path, reports.sink());
            EXPECT_FALSE(store.saving());
            EXPECT_EQ(store.GetInt("TotalCoins"), 900);
            // The new value replaces the old one for this run's reads, while the byte comparison
            // at the end shows that the file keeps 900.
            store.SetInt("TotalCoins", 100);
            EXPECT_EQ(store.GetInt("TotalCoins"), 100);
        }
        ASSERT_EQ(reports.lines.size(), 1u) << reports.all();
        EXPECT_NE(reports.lines[0].find("read-only"), std::string::npos) << reports.lines[0];
        EXPECT_EQ(readBytes(path), before);
    });
}

// In a child whose file-size limit stops the WAL from growing: writes fail, the failure is told
// once, reads go on, and the values are saved once the limit is lifted.
void fillTheDiskThenFreeIt(const std::string& path) {
    // By default this signal ends a process that writes past its limit. Ignored, it lets the write
    // fail with an error the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    Reports reports;
    bool ok = true;
    // Failures are printed and remembered in ok, because the parent process sees nothing of this
    // child but its exit status.
    auto expect = [&](bool condition, const std::string& what) {
        if (!condition) std::fprintf(stderr, "FAILED: %s\n%s", what.c_str(), reports.all().c_str());
        ok = ok && condition;
    };
    {
        SqliteStore store(path, reports.sink());
        store.SetInt("Level", 1);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Existing bytes can still be rewritten, but neither file can grow beyond the larger of
        // the two. The hard limit stays as it was, since an unprivileged process could not raise
        // the soft one again past a lowered hard limit.
        const rlimit full{static_cast<rlim_t>(std::max(fs::file_size(path), fs::file_size(path + "-wal"))), limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);

        // Values start at 1, so that a lost key, which reads as 0, can't pass for a saved one.
        for (int i = 0; i < 20; ++i) store.SetInt("NoOfWeapons" + std::to_string(i), i + 1);
        expect(!store.saving(), "the store should know it is not saving");
        // Level was committed before the limit came down and is therefore not among them.
        expect(store.unsaved().size() == 20, "the kept values are the unsaved ones");
        // Folding the WAL in may free the room the values need; if not, the retry fails quietly.
        store.checkpoint();
        expect(reports.count("failed") == 1, "one report of the failed write");
        expect(store.GetInt("NoOfWeapons19") == 20 && store.GetInt("Level") == 1, "reads of kept values");

        setrlimit(RLIMIT_FSIZE, &limit);
        // No SetInt comes after the limit is lifted, so the checkpoint itself has to write
        // whatever is still kept.
        store.checkpoint();
        expect(store.saving(), "saving again after the limit is lifted");
        expect(reports.count("works again") == 1, "one report of the recovery");
    }
    // std::exit does not destroy local objects; the block above has already closed the store by
    // then.
    std::exit(ok ? 0 : 1);
}

TEST(FullDisk, AFailedWriteIsToldOnceAndItsValueKeptAndSavedLater) {
    ScratchDir dir;
    const std::string path = dir.path("progress.db");
    // Runs in a child process, so the lowered limit and the ignored signal do not reach the other
    // tests. The database it leaves on disk is then opened here.
    EXPECT_EXIT(fillTheDiskThenFreeIt(path), ::testing::ExitedWithCode(0), "");

    Reports reports;
    SqliteStore reopened(path, reports.sink());
    EXPECT_EQ(reports.all(), "");
    EXPECT_EQ(reopened.GetInt("Level"), 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(reopened.GetInt("NoOfWeapons" + std::to_string(i)), i + 1);
}

}  // namespace
}  // namespace engine::testing_store

// The file store: values across runs, the WAL and its checkpoint, crashes, odd rows.
#include "engine/store/SqliteStore.h"

#include "tests/engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>

namespace engine::testing_store {
namespace {

// Runs SQL on the file through a connection of its own; fails the test on an error.
void rawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of the first row, as text ("" when there is none).
std::string rawQuery(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

std::uintmax_t sizeOf(const std::string& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

TEST(SqliteStore, ValuesSurviveCloseAndReopen) {
    ScratchDir dir;
    const std::string path = dir.path("data/edgeguard/progress.db");
    Reports reports;
    auto expected = sampleEntries();
    {
        SqliteStore store(path, reports.sink());
        EXPECT_TRUE(store.saving());
        store.SetInt("Level", 9);  // overwritten below
        for (const auto& [key, value] : expected) store.SetInt(key, value);
    }
    SqliteStore reopened(path, reports.sink());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reopened.entries(), expected);
    EXPECT_FALSE(reopened.HasKey("Level1"));
    EXPECT_EQ(reports.all(), "");
}

// A WAL's header and one page frame (SQLite's default page size).
constexpr std::uintmax_t kWalStartBytes = 32 + 24 + 4096;

// The first commit into an empty WAL writes the WAL header and syncs it: milliseconds on a busy
// disk. Opening and checkpoint() start the WAL themselves, so that no SetInt of a frame pays that.
TEST(SqliteStore, OpeningAndCheckpointStartTheWal) {
    ScratchDir dir;
    const std::string path = dir.path("progress.db");
    for (int run = 0; run < 2; ++run) {  // a fresh file, then the file of a closed store
        SqliteStore store(path, {});
        EXPECT_GT(sizeOf(path + "-wal"), 0u) << "run " << run;
        EXPECT_LE(sizeOf(path + "-wal"), kWalStartBytes) << "run " << run;
        for (int i = 0; i < 10; ++i) store.SetInt("Key" + std::to_string(i), run * 10 + i);
        store.checkpoint();
        EXPECT_GT(sizeOf(path + "-wal"), 0u);
        EXPECT_LE(sizeOf(path + "-wal"), kWalStartBytes);
        store.SetInt("Key0", 99);
        EXPECT_EQ(store.GetInt("Key0"), 99);
    }
    SqliteStore reopened(path, {});
    EXPECT_EQ(reopened.GetInt("Key0"), 99);
    EXPECT_EQ(reopened.GetInt("Key9"), 19);
}

// Writes only append to the WAL; checkpoint() moves them into the database file itself.
TEST(SqliteStore, WritesStayInTheWalUntilCheckpoint) {
    ScratchDir dir;
    const std::string path = dir.path("progress.db");
    SqliteStore store(path, {});
    // More commits than SQLite's automatic checkpoint would ever let the WAL hold.
    const int writes = 1200;
    for (int i = 0; i < writes; ++i) store.SetInt("Key" + std::to_string(i), i);
    EXPECT_EQ(rawQuery(path, "PRAGMA journal_mode"), "wal");
    EXPECT_GT(sizeOf(path + "-wal"), writes * 4096u);

    store.checkpoint();
    // Only the WAL's new start is left in it: its header and one frame.
    EXPECT_LE(sizeOf(path + "-wal"), kWalStartBytes);
    // The database file alone, without its WAL, now holds every value.
    const std::string copy = dir.path("copy.db");
    fs::copy_file(path, copy);
    EXPECT_EQ(rawQuery(copy, "SELECT count(*) FROM progress"), std::to_string(writes));
    EXPECT_EQ(rawQuery(copy, "SELECT value FROM progress WHERE key = 'Key1199'"), "1199");
}

// A child writes as fast as it can and acknowledges each returned SetInt over a pipe; it is
// killed mid-stream. Every acknowledged value must be in the store afterwards.
TEST(SqliteStore, AcknowledgedWritesSurviveAKill) {
    for (int acksBeforeKill : {1, 150, 1500}) {
        ScratchDir dir;
        const std::string path = dir.path("progress.db");
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SqliteStore store(path, {});
            store.setWriteAck([&](const std::string&, int value) {
                if (write(pipeFds[1], &value, sizeof value) != sizeof value) _exit(2);
            });
            for (int i = 0;; ++i) store.SetInt("k" + std::to_string(i % 100), i);
        }
        close(pipeFds[1]);
        std::map<std::string, int> acked;
        int value = 0;
        int seen = 0;
        while (read(pipeFds[0], &value, sizeof value) == sizeof value) {
            acked["k" + std::to_string(value % 100)] = value;
            if (++seen == acksBeforeKill) kill(child, SIGKILL);
        }
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        Reports reports;
        SqliteStore reopened(path, reports.sink());
        EXPECT_EQ(reports.all(), "");
        for (const auto& [key, last] : acked) EXPECT_GE(reopened.GetInt(key), last) << key << " after " << seen;
    }
}

TEST(SqliteStore, RowsThatAreNot32BitIntegersAreReportedAndLeftInTheFile) {
    ScratchDir dir;
    const std::string path = dir.path("progress.db");
    { SqliteStore(path, {}).SetInt("TotalCoins", 250); }
    rawExec(path, "INSERT INTO progress VALUES('Huge', 1099511627776), ('Word', 'abc'), ('Half', 2.5), (NULL, 1)");

    Reports reports;
    {
        SqliteStore store(path, reports.sink());
        ASSERT_EQ(reports.lines.size(), 1u) << reports.all();
        for (const char* named : {"4 entries", path.c_str(), "\"Huge\"", "\"Word\"", "\"Half\"", "(null)"})
            EXPECT_NE(reports.lines[0].find(named), std::string::npos) << named << " in " << reports.lines[0];
        EXPECT_EQ(store.GetInt("TotalCoins"), 250);
        EXPECT_FALSE(store.HasKey("Huge"));
        EXPECT_EQ(store.GetInt("Word"), 0);
        EXPECT_EQ(store.entries().size(), 1u);
        store.SetInt("Half", 3);
    }
    EXPECT_EQ(rawQuery(path, "SELECT value FROM progress WHERE key = 'Huge'"), "1099511627776");
    EXPECT_EQ(rawQuery(path, "SELECT value FROM progress WHERE key = 'Word'"), "abc");
    EXPECT_EQ(rawQuery(path, "SELECT value FROM progress WHERE key = 'Half'"), "3");
}

TEST(SqliteStore, OtherTablesBesideTheProgressTableAreKept) {
    ScratchDir dir;
    const std::string path = dir.path("progress.db");
    { SqliteStore(path, {}).SetInt("KillBird", 12); }
    rawExec(path, "CREATE TABLE unlocks(id TEXT PRIMARY KEY); INSERT INTO unlocks VALUES('first_blood')");

    Reports reports;
    { SqliteStore(path, reports.sink()).SetInt("KillBird", 13); }
    EXPECT_EQ(reports.all(), "");
    EXPECT_EQ(rawQuery(path, "SELECT value FROM progress WHERE key = 'KillBird'"), "13");
    EXPECT_EQ(rawQuery(path, "SELECT id FROM unlocks"), "first_blood");
}

}  // namespace
}  // namespace engine::testing_store

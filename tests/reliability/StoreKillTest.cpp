// The game is killed with SIGKILL at random moments while the bot plays; every write it had
// acknowledged must be in the store afterwards, and the store must pass SQLite's integrity check.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "tests/reliability/GameProcess.h"

namespace reliability {
namespace {

struct Write {
    std::string key;
    int value = 0;
};

/// The --write-ack file of one run: acknowledged values in order, and the write that had begun
/// without being acknowledged when the run stopped (at most one: writes are one at a time).
struct AckLog {
    std::vector<Write> acked;
    std::optional<Write> pending;
};

AckLog readAckLog(const std::string& path) {
    AckLog log;
    const std::string text = readFile(path);
    std::size_t at = 0;
    for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
        // "+ VALUE KEY" or "= VALUE KEY"; a line cut by the kill has no newline and is not read.
        const std::string line = text.substr(at, nl - at);
        const std::size_t space = line.find(' ', 2);
        if (line.size() < 4 || line[1] != ' ' || space == std::string::npos) {
            ADD_FAILURE() << path << ": unreadable line '" << line << "'";
            continue;
        }
        Write w{line.substr(space + 1), std::atoi(line.substr(2, space - 2).c_str())};
        if (line[0] == '+') {
            log.pending = w;
        } else {
            log.acked.push_back(w);
            if (log.pending && log.pending->key == w.key && log.pending->value == w.value) log.pending.reset();
        }
    }
    return log;
}

struct StoreState {
    std::string integrity;  // "ok" when intact
    std::map<std::string, int> values;
    std::string error;
};

/// Opens the store read-only, the way a crashed game leaves it (its journal not yet folded in).
StoreState readStore(const std::string& path) {
    StoreState s;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        s.error = std::string("open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return s;
    }
    auto query = [&](const char* sql, auto&& row) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            s.error = std::string(sql) + ": " + sqlite3_errmsg(db);
            return;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
        if (rc != SQLITE_DONE) s.error = std::string(sql) + ": " + sqlite3_errmsg(db);
        sqlite3_finalize(st);
    };
    query("PRAGMA integrity_check", [&](sqlite3_stmt* st) {
        s.integrity += (s.integrity.empty() ? "" : "; ") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    });
    // A kill before the first commit leaves a store without its table: nothing was acknowledged then.
    bool hasTable = false;
    query("SELECT 1 FROM sqlite_master WHERE name = 'progress'", [&](sqlite3_stmt*) { hasTable = true; });
    if (hasTable)
        query("SELECT key, value FROM progress", [&](sqlite3_stmt* st) {
            s.values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int(st, 1);
        });
    sqlite3_close(db);
    return s;
}

int envNumber(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

TEST(StoreUnderKills, EveryAcknowledgedWriteSurvivesSigkill) {
    if (kSanitized) GTEST_SKIP() << "the kill test runs in the plain build only";
    const int rounds = envNumber("EDGEGUARD_KILL_ROUNDS", 200);
    const int maxDelayMs = envNumber("EDGEGUARD_KILL_MAX_MS", 250);
    const unsigned seed = static_cast<unsigned>(envNumber("EDGEGUARD_KILL_SEED", static_cast<int>(std::random_device{}() & 0x7fffffff)));
    std::mt19937 random(seed);

    TempFolder dir;
    const std::string store = dir.path("progress.db");
    const std::string ack = dir.path("ack.txt"), err = dir.path("stderr.txt");
    std::map<std::string, int> expected;  // every acknowledged value, the latest per key
    long long ackedWrites = 0, valuesChecked = 0, lost = 0, committedUnacked = 0, killedBeforeWrites = 0;

    auto absorb = [&](const AckLog& log) {
        for (const Write& w : log.acked) expected[w.key] = w.value;
        ackedWrites += static_cast<long long>(log.acked.size());
    };

    // A first run from the start scene writes the first-run defaults (a gun for the bot).
    {
        Ended end = runGame({{"--headless", "--store", store, "--write-ack", ack, "--frames", "400", "--seed", "1"}, "", err}, 60);
        ASSERT_TRUE(end.exited && end.code == 0) << readFile(err) << end.err;
        absorb(readAckLog(ack));
    }

    const auto began = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        // Mostly levels (the bot wins them and moves on: scene loads, checkpoints); now and then the start scene.
        std::vector<std::string> args{"--headless", "--autoplay", "--store", store, "--write-ack", ack,
                                      "--seed", std::to_string(round + 1)};
        if (round % 10 != 9) args.insert(args.end(), {"--scene", "Level" + std::to_string(1 + round % 12)});
        Child child = startGame({args, "", err});
        ASSERT_GT(child.pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, maxDelayMs * 1000)(random)));
        kill(child.pid, SIGKILL);
        const Ended end = waitGame(child, 30);
        ASSERT_TRUE(end.killed && end.signal == SIGKILL) << "the game ended by itself (code " << end.code << "):\n" << readFile(err);
        // A store left by a kill is never reported as damaged at the next start.
        const std::string said = readFile(err);
        EXPECT_EQ(said.find("progress store:"), std::string::npos) << said;

        const AckLog log = readAckLog(ack);
        absorb(log);
        if (log.acked.empty()) ++killedBeforeWrites;
        const StoreState state = readStore(store);
        ASSERT_EQ(state.error, "");
        ASSERT_EQ(state.integrity, "ok");
        // The write under way at the kill may have committed without its acknowledgement: then it
        // is the value to find from now on.
        if (log.pending) {
            auto it = state.values.find(log.pending->key);
            if (it != state.values.end() && it->second == log.pending->value) {
                expected[log.pending->key] = log.pending->value;
                ++committedUnacked;
            }
        }
        for (const auto& [key, value] : expected) {
            ++valuesChecked;
            auto it = state.values.find(key);
            if (it == state.values.end() || it->second != value) {
                ++lost;
                ADD_FAILURE() << "lost " << key << " = " << value << " (store: "
                              << (it == state.values.end() ? std::string("absent") : std::to_string(it->second)) << ")";
            }
        }
        for (const auto& [key, value] : state.values)
            if (!expected.count(key)) ADD_FAILURE() << "the store holds " << key << " = " << value << ", which was never written";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("store kill test: %d kills in %.1f s (seed %u), %lld acknowledged writes, %lld values checked, %lld lost, "
                "%lld writes found committed before their acknowledgement, %lld kills before any write\n",
                rounds, seconds, seed, ackedWrites, valuesChecked, lost, committedUnacked, killedBeforeWrites);
    RecordProperty("kills", rounds);
    RecordProperty("acknowledged_writes", static_cast<int>(ackedWrites));
    RecordProperty("values_checked", static_cast<int>(valuesChecked));
    RecordProperty("lost", static_cast<int>(lost));
    EXPECT_EQ(lost, 0);
    EXPECT_GT(ackedWrites, 5LL * rounds) << "too few writes were acknowledged for the kills to test anything";
}

}  // namespace
}  // namespace reliability

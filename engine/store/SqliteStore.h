// The progress store kept in an SQLite file, read through an in-memory cache.
#pragma once

#include "engine/store/MemoryStore.h"
#include "engine/store/ProgressStore.h"

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One table `progress(key TEXT PRIMARY KEY, value INTEGER)` in WAL mode with synchronous=NORMAL.
/// Reads come from the cache and never touch SQLite. Each SetInt is committed at once (a killed
/// process loses nothing it wrote); the WAL is folded into the database only when the store opens,
/// in checkpoint() and when it closes, so no write pays for a checkpoint, nor for the sync of a new
/// WAL's header. Other tables in the file are left alone.
///
/// Never throws. Something at the path that is not ours (a folder, a device, a FIFO, a file of other
/// data; see storePathProblem) is left as it is and the run keeps its values in memory, unless the
/// path is the game's own (StorePlace::Own), where a regular file of other data is a damaged store.
/// A store file that is damaged is moved aside (see moveStoreAside) and a fresh store is made in its place.
/// One running game per store: the file is locked (flock) while open, and a second copy keeps its
/// values in memory and says so; the kernel drops the lock of a killed process. When the file cannot be written at all, the store says so once and
/// keeps this run's values in memory. When a write fails later (disk full), it says so once, keeps
/// the values in memory and tries to save them again at each checkpoint() and at close.
class SqliteStore final : public ProgressStore {
public:
    using WriteAck = std::function<void(const std::string& key, int value)>;

    /// Opens or creates the store at `path`, creating its folders. Problems go to `report`
    /// (stderr when empty).
    SqliteStore(std::string path, StoreReport report, StorePlace place = StorePlace::Named);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(const std::string& key) const override { return cache_.GetInt(key); }
    void SetInt(const std::string& key, int value) override;
    bool HasKey(const std::string& key) const override { return cache_.HasKey(key); }
    std::vector<std::pair<std::string, int>> entries() const override { return cache_.entries(); }
    /// Saves values whose write failed, folds the WAL into the database and starts it afresh.
    void checkpoint() override;

    /// Called with each value once its commit has returned (at once when it was already stored).
    void setWriteAck(WriteAck ack) { ack_ = std::move(ack); }
    /// True while writes reach the file; false when values are kept in memory only.
    bool saving() const { return db_ != nullptr && unsaved_.empty(); }
    const std::string& path() const { return path_; }
    std::vector<std::string> unsaved() const override { return {unsaved_.begin(), unsaved_.end()}; }
    /// Another running copy of the game holds the store: nothing of this run is saved.
    bool inUseElsewhere() const { return inUse_; }
    /// What was at the path is not a store and was left alone: nothing of this run is saved.
    bool refused() const { return refused_; }
    /// Where the damaged file found at the path was moved, or "" when none was.
    const std::string& movedAsideTo() const { return movedTo_; }

private:
    enum class Outcome { Ready, Damaged, Unwritable, InUse };
    struct Attempt {
        Outcome outcome;
        std::string reason;
    };

    void open();
    /// Moves the damaged file aside and says so; false (said too) when it cannot be moved.
    bool moveAside(const std::string& reason);
    Attempt openFile();
    Attempt check(bool& fresh);
    Attempt load();
    Attempt prepareWrites(bool fresh);
    /// Loads the file into the cache without writing anything beside it; true when it held a store.
    bool readUntouched();
    Attempt failure(int code, const std::string& what) const;
    int exec(const char* sql);
    bool write(const std::string& key, int value, std::string* why = nullptr);
    /// Saves values kept in memory and folds the WAL in; true when the WAL is now empty.
    bool foldWal();
    /// Begins the empty WAL with a commit that changes nothing.
    void startWal();
    void saveUnsaved();
    /// Takes the store's lock; false when another process holds it.
    bool lock();
    void close();
    void tell(const std::string& message) const;

    std::string path_;
    StoreReport report_;
    StorePlace place_;
    MemoryStore cache_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool hadWal_ = false;  // a WAL was beside the file when we opened it
    bool walStarted_ = false;  // the WAL holds only the commit of startWal()
    std::set<std::string> unsaved_;  // keys not in the file; with db_ open, non-empty means writes are paused
    int lockFd_ = -1;
    bool inUse_ = false;
    bool refused_ = false;
    std::string movedTo_;
    WriteAck ack_;
};

}  // namespace engine

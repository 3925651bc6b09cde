// The progress store kept in an SQLite file, read through an in-memory cache.
#include "engine/store/SqliteStore.h"

#include "engine/store/StoreFiles.h"
#include "engine/store/StoreSync.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <strings.h>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

namespace {

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : code_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// SQLITE_OK when the statement compiled.
    int code() const { return code_; }
    int step() { return sqlite3_step(stmt_); }
    int type(int column) { return sqlite3_column_type(stmt_, column); }
    sqlite3_int64 integer(int column) { return sqlite3_column_int64(stmt_, column); }
    std::string text(int column) {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_;
};

// Codes that mean the file is not a usable database, as opposed to one we may not write.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size() && i < 5; ++i) out += (i ? ", \"" : "\"") + names[i] + "\"";
    if (names.size() > 5) out += ", ...";
    return out;
}

}  // namespace

SqliteStore::SqliteStore(std::string path, StoreReport report, StorePlace place)
    : path_(std::move(path)), report_(std::move(report)), place_(place) {
    try {
        open();
    } catch (const std::exception& e) {
        close();
        tell("cannot open " + path_ + " (" + e.what() + "); progress of this run is kept in memory only");
    }
}

SqliteStore::~SqliteStore() {
    foldWal();
    close();
}

void SqliteStore::open() {
    if (path_.empty()) {
        tell("no file was given; progress of this run is kept in memory only");
        return;
    }
    if (const std::string problem = storePathProblem(path_); !problem.empty()) {
        std::error_code ec;
        // The game's own file lost its header (a zeroed first page, say): it is still the store, damaged.
        if (place_ == StorePlace::Own && fs::is_regular_file(path_, ec)) {
            if (!moveAside("its contents are not an SQLite database")) return;
        } else {
            refused_ = true;
            tell(path_ + " " + problem + "; it is left as it is and progress of this run is kept in memory only");
            return;
        }
    }
    std::string error;
    if (!makeStoreFolder(path_, error)) {
        tell("cannot save progress to " + path_ + " (" + error + "); progress of this run is kept in memory only");
        return;
    }
    Attempt attempt = openFile();
    if (attempt.outcome == Outcome::Damaged) {
        // A WAL that was there before us goes aside with the file, neither folded in nor deleted.
        if (db_ && hadWal_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        close();
        cache_ = MemoryStore();
        if (!moveAside(attempt.reason)) return;
        attempt = openFile();
    }
    if (attempt.outcome == Outcome::InUse) {
        close();
        inUse_ = true;
        const bool read = readUntouched();
        tell(path_ + " is in use by another running copy of the game; " +
             (read ? "playing on with the progress it holds; " : "") + "progress of this run is kept in memory only");
        return;
    }
    if (attempt.outcome != Outcome::Ready) {
        close();
        // The player still sees the progress the file holds, even where nothing can be saved.
        const bool read = cache_.entries().empty() && readUntouched();
        tell("cannot save progress to " + path_ + " (" + attempt.reason + "); " +
             (read ? "playing on with the progress it holds; " : "") + "progress of this run is kept in memory only");
        return;
    }
    // Opening is a safe point: a WAL left by a killed run is folded in, and the new one started.
    checkpoint();
}

bool SqliteStore::moveAside(const std::string& reason) {
    std::string error;
    const std::string aside = moveStoreAside(path_, error);
    if (aside.empty()) {
        tell(path_ + " is not a valid store (" + reason + ") and cannot be moved aside (" + error +
             "); it is left as it is and progress of this run is kept in memory only");
        return false;
    }
    movedTo_ = aside;
    tell(path_ + " is not a valid store (" + reason + "); moved it to " + aside + " and started a fresh store");
    return true;
}

bool SqliteStore::readUntouched() {
    std::error_code ec;
    if (!fs::is_regular_file(path_, ec) || fs::file_size(path_, ec) == 0) return false;
    // Immutable: no lock files and no journal, so a folder or disk that takes no writes still reads.
    std::string uri = "file:";
    for (const unsigned char c : path_) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += static_cast<char>(c);
        }
    }
    uri += "?immutable=1";
    bool fresh = false;
    Attempt attempt{Outcome::Unwritable, ""};
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        attempt = check(fresh);
        if (attempt.outcome == Outcome::Ready && !fresh) attempt = load();
    }
    close();
    return attempt.outcome == Outcome::Ready && !fresh;
}

SqliteStore::Attempt SqliteStore::openFile() {
    std::error_code ec;
    const fs::file_status status = fs::status(path_, ec);
    const bool exists = !ec && fs::exists(status);
    // Checked before opening, but the path may have changed since: never rename what is not a file.
    if (exists && !fs::is_regular_file(status))
        return {Outcome::Unwritable, fs::is_directory(status) ? "a directory is in its place" : "not a regular file"};
    // Read-only files are found before SQLite opens them read-write, which would leave its side files.
    if (exists && access(path_.c_str(), W_OK) != 0) return {Outcome::Unwritable, "the file is read-only"};
    for (const char* side : {"-wal", "-shm"})
        if (fs::exists(path_ + side, ec) && access((path_ + side).c_str(), W_OK) != 0)
            return {Outcome::Unwritable, path_ + side + " is read-only (left by another user or an earlier run)"};
    // SQLite makes its journal and lock files beside the store; its own error for this names the wrong cause.
    const std::string folder = fs::path(path_).parent_path().empty() ? "." : fs::path(path_).parent_path().string();
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return {Outcome::Unwritable, "cannot create files in " + folder + ": " + std::strerror(errno)};
    if (!lock()) return {Outcome::InUse, "another running copy of the game is using it"};
    hadWal_ = fs::exists(path_ + "-wal", ec);

    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr); rc != SQLITE_OK) return failure(rc, "opening it");
    sqlite3_extended_result_codes(db_, 1);
    // Only another running copy of the game holds the lock, and only for a commit's length.
    sqlite3_busy_timeout(db_, 20);

    bool fresh = false;
    Attempt attempt = check(fresh);
    if (attempt.outcome == Outcome::Ready && !fresh) attempt = load();
    if (attempt.outcome == Outcome::Ready) attempt = prepareWrites(fresh);
    return attempt;
}

SqliteStore::Attempt SqliteStore::check(bool& fresh) {
    // Nothing here writes: a file that turns out to be foreign stays byte-identical.
    {
        Statement quick(db_, "PRAGMA quick_check");
        if (quick.code() != SQLITE_OK) return failure(quick.code(), "reading it");
        std::string problem;
        int rc;
        while ((rc = quick.step()) == SQLITE_ROW)
            if (std::string line = quick.text(0); line != "ok" && problem.empty()) problem = line;
        if (rc != SQLITE_DONE) return failure(rc, "checking it");
        if (!problem.empty()) return {Outcome::Damaged, "integrity check: " + problem};
    }

    std::vector<std::string> objects;
    {
        Statement schema(db_, "SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        if (schema.code() != SQLITE_OK) return failure(schema.code(), "reading its tables");
        int rc;
        while ((rc = schema.step()) == SQLITE_ROW) objects.push_back(schema.text(0));
        if (rc != SQLITE_DONE) return failure(rc, "reading its tables");
    }
    fresh = objects.empty();
    if (fresh) return {Outcome::Ready, ""};

    // Other tables beside ours are allowed: they belong to other parts of the game.
    Statement columns(db_, "PRAGMA table_info(progress)");
    if (columns.code() != SQLITE_OK) return failure(columns.code(), "reading its columns");
    std::string shape;
    int rc;
    while ((rc = columns.step()) == SQLITE_ROW) {
        const std::string type = columns.text(2);
        shape += (shape.empty() ? "" : ", ") + columns.text(1) + (type.empty() ? "" : " " + type) +
                 (columns.integer(5) ? " PRIMARY KEY" : "");
    }
    if (rc != SQLITE_DONE) return failure(rc, "reading its columns");
    if (shape.empty()) return {Outcome::Damaged, "it holds other data: " + listed(objects)};
    if (strcasecmp(shape.c_str(), "key TEXT PRIMARY KEY, value INTEGER") != 0)
        return {Outcome::Damaged, "its progress table has other columns: " + shape};
    return {Outcome::Ready, ""};
}

SqliteStore::Attempt SqliteStore::load() {
    Statement rows(db_, "SELECT key, value FROM progress");
    if (rows.code() != SQLITE_OK) return failure(rows.code(), "reading it");
    MemoryStore loaded;
    std::vector<std::string> unusable;
    int rc;
    while ((rc = rows.step()) == SQLITE_ROW) {
        const sqlite3_int64 value = rows.integer(1);
        if (rows.type(0) == SQLITE_NULL || rows.type(1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX)
            unusable.push_back(rows.type(0) == SQLITE_NULL ? "(null)" : rows.text(0));
        else
            loaded.SetInt(rows.text(0), static_cast<int>(value));
    }
    if (rc != SQLITE_DONE) return failure(rc, "reading it");
    cache_ = std::move(loaded);
    if (!unusable.empty())
        tell(std::to_string(unusable.size()) + " entries in " + path_ +
             " do not hold 32-bit integers; they read as 0 and stay in the file until written: " + listed(unusable));
    return {Outcome::Ready, ""};
}

SqliteStore::Attempt SqliteStore::prepareWrites(bool fresh) {
    if (sqlite3_db_readonly(db_, "main") == 1) return {Outcome::Unwritable, "the file is read-only"};
    {
        // A file system without WAL support keeps its rollback journal; writes still work.
        Statement wal(db_, "PRAGMA journal_mode=WAL");
        if (wal.code() != SQLITE_OK) return failure(wal.code(), "switching to WAL");
        if (int rc = wal.step(); rc != SQLITE_ROW) return failure(rc, "switching to WAL");
    }
    if (int rc = exec("PRAGMA synchronous=NORMAL"); rc != SQLITE_OK) return failure(rc, "setting it up");
    if (int rc = exec("PRAGMA wal_autocheckpoint=0"); rc != SQLITE_OK) return failure(rc, "setting it up");
    if (fresh)
        if (int rc = exec("CREATE TABLE progress(key TEXT PRIMARY KEY, value INTEGER)"); rc != SQLITE_OK)
            return failure(rc, "creating it");
    const char* sql = "INSERT OR REPLACE INTO progress(key, value) VALUES(?1, ?2)";
    if (int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr); rc != SQLITE_OK)
        return failure(rc, "preparing writes");
    return {Outcome::Ready, ""};
}

SqliteStore::Attempt SqliteStore::failure(int code, const std::string& what) const {
    return {isDamage(code) ? Outcome::Damaged : Outcome::Unwritable,
            what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code))};
}

int SqliteStore::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

void SqliteStore::SetInt(const std::string& key, int value) {
    const bool same = cache_.HasKey(key) && cache_.GetInt(key) == value;
    const bool stored = db_ && unsaved_.empty() && same;
    cache_.SetInt(key, value);
    if (!db_) {
        // Kept in memory only: what differs from the file is what this run would lose.
        if (!same) unsaved_.insert(key);
        return;
    }
    if (!unsaved_.empty()) {
        unsaved_.insert(key);
        return;
    }
    if (std::string why; !stored && !write(key, value, &why)) {
        unsaved_.insert(key);
        tell("saving to " + path_ + " failed (" + why + "); progress is kept in memory and saved again when possible");
        return;
    }
    if (!stored) storeFileChanged();
    if (ack_) ack_(key, value);
}

bool SqliteStore::write(const std::string& key, int value, std::string* why) {
    sqlite3_bind_text(insert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(insert_, 2, value);
    const int rc = sqlite3_step(insert_);
    walStarted_ = false;
    if (rc != SQLITE_DONE && why) *why = failure(rc, "writing " + key).reason;
    sqlite3_reset(insert_);
    return rc == SQLITE_DONE;
}

void SqliteStore::checkpoint() {
    // Nothing written since the WAL was started: it holds only that start.
    if (walStarted_ && unsaved_.empty()) return;
    if (foldWal()) startWal();
    storeFileChanged();
}

bool SqliteStore::foldWal() {
    if (!db_) return false;
    if (!unsaved_.empty()) saveUnsaved();
    // A failed checkpoint leaves the WAL as it is and loses nothing; the next one tries again.
    int walFrames = -1;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &walFrames, nullptr);
    // On a full disk the WAL itself may be what took the room: once it is folded in, try again.
    if (!unsaved_.empty() && rc == SQLITE_OK) {
        saveUnsaved();
        rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &walFrames, nullptr);
    }
    return rc == SQLITE_OK && walFrames == 0 && unsaved_.empty();
}

void SqliteStore::startWal() {
    // The first commit into an empty WAL writes the WAL header and syncs it, which takes
    // milliseconds on a busy disk. A commit that changes nothing (the database's user version set
    // to itself) pays for that here, so that the game's next SetInt only appends its pages.
    sqlite3_int64 userVersion = 0;
    {
        Statement version(db_, "PRAGMA user_version");
        if (version.code() != SQLITE_OK || version.step() != SQLITE_ROW) return;
        userVersion = version.integer(0);
    }  // finished before the write, so that the write commits at once
    const std::string sql = "PRAGMA user_version = " + std::to_string(userVersion);
    walStarted_ = exec(sql.c_str()) == SQLITE_OK;
}

void SqliteStore::saveUnsaved() {
    if (exec("BEGIN") != SQLITE_OK) return;
    for (const std::string& key : unsaved_) {
        if (!write(key, cache_.GetInt(key))) {
            exec("ROLLBACK");
            return;
        }
    }
    if (exec("COMMIT") != SQLITE_OK) {
        exec("ROLLBACK");
        return;
    }
    tell("saving to " + path_ + " works again; the " + std::to_string(unsaved_.size()) +
         " values kept in memory are saved");
    if (ack_)
        for (const std::string& key : unsaved_) ack_(key, cache_.GetInt(key));
    unsaved_.clear();
}

bool SqliteStore::lock() {
    if (lockFd_ >= 0) return true;
    lockFd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (lockFd_ < 0) lockFd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (lockFd_ < 0) return true;  // opening the store says why
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    const bool held = errno == EWOULDBLOCK;
    ::close(lockFd_);
    lockFd_ = -1;
    return !held;
}

void SqliteStore::close() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
    // After SQLite: closing any descriptor of the file drops the process's POSIX locks on it.
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

void SqliteStore::tell(const std::string& message) const {
    const std::string line = "progress store: " + message;
    try {
        if (report_) return report_(line);
    } catch (...) {
        // The report channel itself failed: fall back to stderr below.
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace engine

// The progress store: 32-bit integers under string keys that outlive runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Key-value store of the game's progress. Reads of a key never written yield 0. Implementations
/// never throw out of these calls; problems go to the StoreReport they were opened with.
/// One thread only.
class ProgressStore {
public:
    virtual ~ProgressStore() = default;
    /// The value under `key`, 0 when absent.
    virtual int GetInt(const std::string& key) const = 0;
    /// Stores `value` under `key`; later reads in this and later runs return it.
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    /// Every key with its value, sorted by key (byte order).
    virtual std::vector<std::pair<std::string, int>> entries() const = 0;
    /// A safe point (a scene load): slow housekeeping may happen here and nowhere else.
    virtual void checkpoint() {}
    /// Keys whose current value a file store could not save (sorted); they are lost when the run
    /// ends unless saving works again. Empty for a store that keeps nothing by design.
    virtual std::vector<std::string> unsaved() const { return {}; }
};

/// Reads `key`, adds `delta` and writes the sum back, saturating at the limits of int (a counter
/// near INT_MAX stays there instead of wrapping negative). Returns the value written.
int addInt(ProgressStore& store, const std::string& key, long long delta);

/// Where the store tells its problems (one clear line each).
using StoreReport = std::function<void(const std::string& message)>;

/// Whose file the store path names. One the player named is opened only when it holds a store (or
/// nothing); the game's own file at the default path is a store whatever it holds, so a regular file
/// there that is not a database is a damaged store and is moved aside.
enum class StorePlace { Named, Own };

/// $XDG_DATA_HOME/edgeguard/progress.db, else ~/.local/share/edgeguard/progress.db.
std::string defaultStorePath();

/// ":memory:" gives a MemoryStore; any other path a SqliteStore at that path, creating its folders.
/// Never throws and never returns null: a store that cannot be opened keeps this run's values in
/// memory and says so through `report` (stderr when `report` is empty).
std::unique_ptr<ProgressStore> openStore(const std::string& pathOrMemory, const StoreReport& report,
                                         StorePlace place = StorePlace::Named);

}  // namespace engine

// Where the progress store lives and how it is opened.
#include "engine/store/ProgressStore.h"

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace engine {

// Chooses the default store path, opens a store with memory as the fallback, and adds to counters
// through GetInt and SetInt of whichever store it is given.
std::string defaultStorePath() {
    const std::string file = "/edgeguard/progress.db";
    // Relative XDG paths are invalid and ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return data + file;
    // An empty HOME falls through to the password database. The parentheses make a std::string
    // first, since two char pointers cannot be added.
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0') return home + ("/.local/share" + file);
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir + ("/.local/share" + file);
    return "." + file;
}

int addInt(ProgressStore& store, const std::string& key, long long delta) {
    // Summed in long long so the clamps see the true total: INT_MAX - 1 plus 5 is stored as
    // INT_MAX.
    long long sum = static_cast<long long>(store.GetInt(key)) + delta;
    if (sum > INT_MAX) sum = INT_MAX;
    if (sum < INT_MIN) sum = INT_MIN;
    const int value = static_cast<int>(sum);
    store.SetInt(key, value);
    return value;
}

std::unique_ptr<ProgressStore> openStore(const std::string& pathOrMemory, const StoreReport& report, StorePlace place) {
    if (pathOrMemory == ":memory:") return std::make_unique<MemoryStore>();
    try {
        // SqliteStore handles a failed open itself and stays usable from its cache; the catch
        // below takes only what still escapes its constructor.
        return std::make_unique<SqliteStore>(pathOrMemory, report, place);
    } catch (const std::exception& e) {
        const std::string message = "progress store: cannot open " + pathOrMemory + " (" + e.what() +
                                    "); progress of this run is kept in memory only";
        // Calling an empty std::function would throw, hence the test.
        if (report)
            report(message);
        else
            std::fprintf(stderr, "%s\n", message.c_str());
        return std::make_unique<MemoryStore>();
    }
}

}  // namespace engine

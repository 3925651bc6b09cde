// Where the game's data is at run time: found from the environment and the executable's own folder,
// never from a path compiled in.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The content folder (scenes/, prefab/, art/, settings.json) and the folder of the synthesised sounds.
/// The content folder is, in this order:
///  1. $EDGEGUARD_CONTENT, else $EDGEGUARD_DATA (when one is set, it is the only place looked in);
///  2. the installed data beside the executable, EXE_DIR/../share/edgeguard;
///  3. a developer's build: the folders named in EXE_DIR/edgeguard-data.paths, which the build writes
///     (relative to the build folder, so a moved or renamed checkout still finds its own content).
/// A folder counts when it holds scenes/. The sounds are $EDGEGUARD_AUDIO, else CONTENT/audio when
/// it exists (installed data, a data folder), else the build's sound folder.
struct DataPaths {
    std::string content;  ///< empty: not found
    std::string audio;
    /// Every place looked in for the content, in order, for the message when none was found.
    std::vector<std::string> searched;

    bool found() const { return !content.empty(); }
    /// "no game data found; looked in: A (from $EDGEGUARD_CONTENT), B, ...; set EDGEGUARD_DATA ..."
    std::string missingMessage() const;

    using Getenv = std::function<const char*(const char*)>;
    /// The lookup itself, with the environment and the executable's folder given (tests).
    static DataPaths find(const Getenv& getenv, const std::string& exeDir);
    /// The paths of this process, looked up once.
    static const DataPaths& get();
    /// The folder of the running executable ("" when the platform cannot tell).
    static std::string executableDir();
};

}  // namespace engine

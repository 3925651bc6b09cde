// The data lookup: explicit variables, then the installed data, then the developer's build.
#include "engine/content/DataPaths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Finds the content and sound folders by trying places in order and noting the content places in
// `searched`. The lookup takes the environment and the executable's folder as arguments, and get
// runs it once with the real ones, so later changes to the environment do not alter the result. A
// folder is accepted when it holds scenes/; a failed search leaves content empty, and
// missingMessage turns the places tried into a text for the user.
constexpr const char* kInstalled = "../share/edgeguard";
constexpr const char* kBuildPaths = "edgeguard-data.paths";

// The error_code form makes a missing or unreadable path count as no folder instead of throwing.
bool isDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool holdsContent(const std::string& dir) { return !dir.empty() && isDir(fs::path(dir) / "scenes"); }

std::string tidy(const fs::path& p) { return p.lexically_normal().string(); }

/// Reads "key=path" lines; a relative path is relative to the file's folder.
void readBuildPaths(const fs::path& file, std::string& content, std::string& audio) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        fs::path value = line.substr(eq + 1);
        if (value.empty()) continue;
        // With the file in /work/build, the line content=../content gives /work/content.
        std::string path = tidy(value.is_absolute() ? value : file.parent_path() / value);
        if (key == "content") content = path;
        else if (key == "audio") audio = path;
    }
}

}  // namespace

DataPaths DataPaths::find(const Getenv& getenv, const std::string& exeDir) {
    auto var = [&](const char* name) -> std::string {
        const char* v = getenv(name);
        return v ? v : "";
    };
    DataPaths d;
    std::string buildAudio;
    std::string chosen;
    // A set variable ends the choice even when its folder fails the test, so a mistyped path is
    // reported and not hidden by other data.
    if (std::string c = var("EDGEGUARD_CONTENT"); !c.empty()) {
        d.searched.push_back(c + " (from $EDGEGUARD_CONTENT)");
        if (holdsContent(c)) chosen = c;
    } else if (std::string data = var("EDGEGUARD_DATA"); !data.empty()) {
        d.searched.push_back(data + " (from $EDGEGUARD_DATA)");
        if (holdsContent(data)) chosen = data;
    } else if (exeDir.empty()) {
        d.searched.push_back("the executable's folder (unknown on this system)");
    } else {
        // For the folder /opt/game/bin this is /opt/game/share/edgeguard.
        std::string installed = tidy(fs::path(exeDir) / kInstalled);
        d.searched.push_back(installed);
        if (holdsContent(installed)) chosen = installed;
        fs::path paths = fs::path(exeDir) / kBuildPaths;
        std::string buildContent;
        // Read even when installed data was found, because the sound folder named there may still
        // be needed below.
        if (fs::exists(paths)) readBuildPaths(paths, buildContent, buildAudio);
        if (chosen.empty() && !buildContent.empty()) {
            d.searched.push_back(buildContent + " (from " + tidy(paths) + ")");
            if (holdsContent(buildContent)) chosen = buildContent;
        }
    }
    d.content = chosen;
    // Taken as given, without a look at the disk; the last case likewise names a folder that may
    // not exist, so audio is not left empty.
    if (std::string a = var("EDGEGUARD_AUDIO"); !a.empty()) d.audio = a;
    else if (!chosen.empty() && isDir(fs::path(chosen) / "audio")) d.audio = tidy(fs::path(chosen) / "audio");
    else if (!buildAudio.empty()) d.audio = buildAudio;
    else d.audio = tidy(fs::path(chosen.empty() ? "." : chosen) / "audio");
    return d;
}

std::string DataPaths::missingMessage() const {
    std::string m = "no game data found (a folder with scenes/ in it); looked in:";
    for (const std::string& s : searched) m += "\n  " + s;
    m += "\nInstall the game, or set EDGEGUARD_DATA to its data folder (share/edgeguard of an installed copy).";
    return m;
}

std::string DataPaths::executableDir() {
    char* base = SDL_GetBasePath();  // the executable's folder with a trailing separator; no SDL_Init needed
    if (!base) return "";
    std::string dir = base;
    SDL_free(base);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

const DataPaths& DataPaths::get() {
    static const DataPaths paths = find([](const char* name) { return std::getenv(name); }, executableDir());
    return paths;
}

}  // namespace engine

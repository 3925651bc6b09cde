// File chores of the file store: making its folder and moving a damaged store aside.
#include "engine/store/StoreFiles.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// True when something (even a dangling link) has this name, or when we cannot tell.
bool taken(const std::string& name) {
    std::error_code ec;
    fs::file_status st = fs::symlink_status(name, ec);
    return ec ? ec != std::errc::no_such_file_or_directory : fs::exists(st);
}

bool takenWithCompanions(const std::string& name) {
    if (taken(name)) return true;
    for (const char* suffix : kCompanions)
        if (taken(name + suffix)) return true;
    return false;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

bool makeStoreFolder(const std::string& path, std::string& error) {
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) return true;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec && fs::is_directory(folder, ec)) return true;
    error = "cannot create the folder " + folder.string() + ": " + (ec ? ec.message() : "not a directory");
    return false;
}

std::string moveStoreAside(const std::string& path, std::string& error) {
    const std::string base = path + ".damaged-" + timestamp();
    std::string aside = base;
    for (int n = 2; takenWithCompanions(aside); ++n) aside = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    // A stale journal left beside the fresh store would be replayed into it.
    for (const char* suffix : kCompanions)
        if (taken(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
    return aside;
}

}  // namespace engine

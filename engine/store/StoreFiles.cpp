// File chores of the file store: making its folder and moving a damaged store aside.
#include "engine/store/StoreFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

std::string storePathProblem(const std::string& path) {
    if (!path.empty() && path.back() == '/') return "ends with \"/\": it names a folder, not a store file";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "";  // a new store, or one that opening will report on
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "is a device";
    if (S_ISFIFO(st.st_mode)) return "is a FIFO (named pipe)";
    if (S_ISSOCK(st.st_mode)) return "is a socket";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if (st.st_size == 0) return "";
    static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with its terminating zero
    char head[sizeof kHeader] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return "";  // unreadable: opening it reports why
    ssize_t got = 0;
    while (got < static_cast<ssize_t>(sizeof head)) {
        const ssize_t n = ::read(fd, head + got, sizeof head - static_cast<std::size_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    ::close(fd);
    // A store cut short keeps (a part of) the header: that one is damaged, and moved aside.
    if (got > 0 && std::memcmp(head, kHeader, static_cast<std::size_t>(got)) == 0) return "";
    return "is not a progress store (its contents are not an SQLite database)";
}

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

// Runs the game binary as a child process for the reliability tests: limits, user, output files, kills.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace reliability {

/// The game binary the tests were built with.
std::string gameBinary();

/// True when this build runs under the address sanitizer (the game binary then is many times slower).
constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

struct Launch {
    /// Arguments after the binary's name.
    std::vector<std::string> args;
    /// Files that take standard output and standard error; empty: captured into Ended::out / err.
    std::string out, err;
    /// Largest file the child may write (RLIMIT_FSIZE, SIGXFSZ ignored), as on a full disk; below 0: no limit.
    long long fileSizeLimit = -1;
    /// Run as this user and group (needs root); below 0: as we are.
    int uid = -1, gid = -1;
    /// The folder the game starts in; empty: ours.
    std::string cwd = {};
    /// Extra "NAME=value" variables (replacing ours of the same name).
    std::vector<std::string> env = {};
};

/// A started game: its id and the pipes of the output it was not given files for.
struct Child {
    pid_t pid = -1;
    int outFd = -1, errFd = -1;
};

/// Starts the game headless (SDL's offscreen drivers) with `launch`. pid is -1 when that failed.
Child startGame(const Launch& launch);

struct Ended {
    std::string out, err;  // captured output
    bool exited = false;   // by itself, with `code`
    int code = -1;
    bool killed = false;   // by a signal, `signal`
    int signal = 0;
    bool timedOut = false; // still running after the timeout: killed by us
};

/// Waits for the child, reading its captured output; after `timeoutSeconds` it is killed with
/// SIGKILL and reported as timed out.
Ended waitGame(Child& child, double timeoutSeconds);

/// Runs the game to its end (see waitGame).
Ended runGame(const Launch& launch, double timeoutSeconds);

/// The whole file, "" when it cannot be read.
std::string readFile(const std::string& path);

/// The uid and gid of "nobody": tests that must not run as root drop to it.
constexpr int kNobody = 65534;

/// What lies at a path, never following it: its type, inode and contents (a folder's names and
/// contents), so that a test can tell the game left it exactly as it was.
struct Seen {
    bool exists = false;
    mode_t type = 0;
    ino_t inode = 0;
    std::string contents;
    bool operator==(const Seen&) const = default;
};
Seen look(const std::string& path);

/// A fresh folder under the test temp dir, removed when done; `openToAll` lets any user into it.
class TempFolder {
public:
    explicit TempFolder(bool openToAll = false);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path(const std::string& name) const { return root_ + "/" + name; }
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

}  // namespace reliability

// Child processes of the game binary: fork, limits, user, redirections, exec; waiting with a timeout.
#include "tests/reliability/GameProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace reliability {

// Forks the game binary as a child, sends its output to pipes or files, and collects what it wrote
// and how it ended. startGame prepares arguments, environment and pipes before the fork;
// becomeGame then applies limits, user and folder in the child and calls exec. waitGame takes over
// the pipe ends held in Child, empties them while it waits, and resets the pid once the process is
// reaped. look and TempFolder give the tests snapshots of paths and a folder to work in.
std::string gameBinary() { return EDGEGUARD_BINARY; }

namespace {

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void becomeGame(const Launch& l, const std::vector<char*>& argv, const std::vector<char*>& envp,
                             const int outPipe[2], const int errPipe[2]) {
    // A named file wins over the pipe, whose ends are then -1. dup2 leaves close-on-exec off on
    // the copy, so the game gets the standard descriptor while the original closes at exec.
    auto redirect = [](const std::string& file, const int pipeFds[2], int fd) {
        int to = pipeFds[1];
        if (!file.empty()) to = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (to < 0 || dup2(to, fd) < 0) _exit(120);
    };
    redirect(l.out, outPipe, STDOUT_FILENO);
    redirect(l.err, errPipe, STDERR_FILENO);
    const int in = ::open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, STDIN_FILENO);
    if (l.fileSizeLimit >= 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing
        rlimit limit{static_cast<rlim_t>(l.fileSizeLimit), static_cast<rlim_t>(l.fileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(121);
    }
    // Groups go first and the user last: once setuid has given up root, the process may no longer
    // change its groups.
    if (l.uid >= 0 && setgroups(0, nullptr) != 0) _exit(122);
    if (l.gid >= 0 && setgid(static_cast<gid_t>(l.gid)) != 0) _exit(122);
    if (l.uid >= 0 && setuid(static_cast<uid_t>(l.uid)) != 0) _exit(123);
    if (!l.cwd.empty() && chdir(l.cwd.c_str()) != 0) _exit(124);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
}

}  // namespace

Child startGame(const Launch& l) {
    std::vector<std::string> args{gameBinary()};
    args.insert(args.end(), l.args.begin(), l.args.end());
    std::vector<std::string> env;
    // Compares names up to and including '=': "HOME=/a" and "HOME=/b" both give "HOME=", while
    // "HOMEDIR=/a" does not match.
    auto replaced = [&](const std::string& v) {
        for (const std::string& extra : l.env)
            if (v.substr(0, v.find('=') + 1) == extra.substr(0, extra.find('=') + 1)) return true;
        return false;
    };
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (!v.starts_with("SDL_") && !replaced(v)) env.push_back(v);
    }
    env.insert(env.end(), l.env.begin(), l.env.end());
    env.insert(env.end(), {"SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"});
    // These point into args and env, so neither may change from here until exec. They are filled
    // before the fork because allocating memory in the child is not async-signal-safe.
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    for (std::string& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
    if ((l.out.empty() && pipe2(outPipe, O_CLOEXEC) != 0) || (l.err.empty() && pipe2(errPipe, O_CLOEXEC) != 0)) return {};
    Child child;
    child.pid = fork();
    if (child.pid == 0) becomeGame(l, argv, envp, outPipe, errPipe);
    // The parent must give up its write ends, or read would never report end of file and waitGame
    // would run on to its deadline.
    for (int fd : {outPipe[1], errPipe[1]})
        if (fd >= 0) close(fd);
    child.outFd = outPipe[0];
    child.errFd = errPipe[0];
    return child;
}

Ended waitGame(Child& child, double timeoutSeconds) {
    Ended end;
    if (child.pid <= 0) return end;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Read the pipes as the game writes, so that it never blocks on a full pipe.
    auto drain = [&](int& fd, std::string& into, int waitMs) {
        if (fd < 0) return;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, waitMs) <= 0) return;
        char buf[4096];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n > 0) {
            into.append(buf, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            close(fd);
            fd = -1;
        }
    };
    int status = 0;
    bool reaped = false;
    // Goes on after the process is reaped until both pipes reach end of file, so output written
    // just before the exit is kept.
    while (!reaped || child.outFd >= 0 || child.errFd >= 0) {
        drain(child.outFd, end.out, 0);
        drain(child.errFd, end.err, 1);
        if (!reaped) {
            const pid_t r = waitpid(child.pid, &status, WNOHANG);
            if (r == child.pid || r < 0) reaped = true;
            if (r < 0) status = 0;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // A child that is already reaped may have left a pipe open in a process of its own;
            // then the pipes are just closed and the run does not count as timed out.
            if (!reaped) {
                kill(child.pid, SIGKILL);
                waitpid(child.pid, &status, 0);
                reaped = true;
                end.timedOut = true;
            }
            for (int* fd : {&child.outFd, &child.errFd})
                if (*fd >= 0) close(*fd), *fd = -1;
        }
        // With no pipe left to poll, this sleep keeps the loop from spinning.
        if (child.outFd < 0 && child.errFd < 0 && !reaped) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    child.pid = -1;
    end.exited = WIFEXITED(status);
    end.code = end.exited ? WEXITSTATUS(status) : -1;
    end.killed = WIFSIGNALED(status);
    end.signal = end.killed ? WTERMSIG(status) : 0;
    return end;
}

Ended runGame(const Launch& launch, double timeoutSeconds) {
    Child child = startGame(launch);
    return waitGame(child, timeoutSeconds);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

Seen look(const std::string& path) {
    Seen s;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.type = st.st_mode & S_IFMT;
    s.inode = st.st_ino;
    // A FIFO or device is described by type and inode alone, since opening a FIFO could block the
    // test.
    if (S_ISREG(st.st_mode)) s.contents = readFile(path);
    if (S_ISDIR(st.st_mode))
        for (const auto& e : std::filesystem::directory_iterator(path))
            s.contents += e.path().filename().string() + "=" + readFile(e.path().string()) + ";";
    return s;
}

TempFolder::TempFolder(bool openToAll) {
    std::string pattern = ::testing::TempDir() + "edgeguard-reliability-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    root_ = pattern;
    if (openToAll) chmod(root_.c_str(), 0777);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // A folder gets its owner rights back before the iterator steps into it, so one left locked
    // can still be emptied. Errors land in ec because a destructor must not throw.
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

}  // namespace reliability

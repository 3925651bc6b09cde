// Scratch folders, file bytes and captured reports for the progress-store tests.
#pragma once

#include "engine/store/ProgressStore.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing_store {

namespace fs = std::filesystem;

/// A fresh folder under the test temp dir, removed (permissions restored first) when done.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = ::testing::TempDir() + "edgeguard-store-XXXXXX";
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        root_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string path(const std::string& name) const { return root_ + "/" + name; }
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// Collects what a store reports.
struct Reports {
    std::vector<std::string> lines;
    StoreReport sink() {
        return [this](const std::string& message) { lines.push_back(message); };
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }
    std::string all() const {
        std::string out;
        for (const std::string& line : lines) out += line + "\n";
        return out;
    }
};

/// Runs `check` where file permissions apply: directly for a normal user; as root (whom permissions
/// do not stop), in a child process that drops to the user "nobody" first. The child's failures are
/// printed as they happen and fail the test through its exit status. `check` makes its own scratch
/// folders, so that they belong to the user it runs as.
inline void asUnprivileged(const std::function<void()>& check) {
    if (geteuid() != 0) {
        check();
        return;
    }
    constexpr gid_t kNobody = 65534;
    constexpr int kCannotDrop = 125;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0) << "fork failed";
    if (pid == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(kCannotDrop);
        check();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged check ended by signal " << WTERMSIG(status);
    ASSERT_NE(WEXITSTATUS(status), kCannotDrop) << "could not drop to the user nobody (uid " << kNobody << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the check failed as the user nobody (its failures are above)";
}

/// Values at the edges of the range, under keys that are awkward for SQL and for byte order.
inline std::vector<std::pair<std::string, int>> sampleEntries() {
    using namespace std::string_literals;
    return {
        {"", 7},
        {"'); DROP TABLE progress; --", 3},
        {"Level", 1},
        {"LevelBonus12", 0},
        {"Shop New", -1},
        {"TotalCoins", INT_MAX},
        {"it's", INT_MIN},
        {"nul\0inside"s, 42},
        {"\xc3\xa9t\xc3\xa9", -123456},
    };
}

}  // namespace engine::testing_store

// The game binary's output files: never written over what is not a regular file, never over the
// store under another spelling, and a write that fails on a full disk ends the run with 1.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/reliability/GameProcess.h"

namespace fs = std::filesystem;

namespace reliability {
namespace {

// Runs the game with its output options aimed at targets it must refuse or cannot write to, and
// checks the exit code, the message and what is left on disk. The first test compares snapshots
// from before and after the run and expects code 2. The second needs a disk without room, which
// FullDisk makes as root and a file size limit imitates otherwise, and expects code 1 with one
// message.
const char* const kOutputs[] = {"--log", "--record", "--dump-store", "--dump-state", "--screenshot", "--write-ack", "--scene-times"};

// The order matters: the test takes a target from StoreSpelledRelative onwards to mean the store
// itself, so a new kind of foreign target belongs before it.
enum class Target { Device, Directory, Fifo, StoreSpelledRelative, NewStoreSpelledRelative };

TEST(OutputTargets, WhatIsNotARegularFileOrIsTheStoreIsRefusedBeforeAnythingIsOpened) {
    const struct {
        Target target;
        const char* said;
    } targets[] = {
        {Target::Device, "is a device"},
        {Target::Directory, "is a directory"},
        {Target::Fifo, "is a FIFO"},
        {Target::StoreSpelledRelative, "would overwrite the store file"},
        {Target::NewStoreSpelledRelative, "would overwrite the store file"},
    };
    for (const char* option : kOutputs) {
        for (const auto& t : targets) {
            SCOPED_TRACE(std::string(option) + " target " + std::to_string(static_cast<int>(t.target)));
            TempFolder dir;
            const std::string store = dir.path("s.db");
            std::string output = dir.path("out");
            switch (t.target) {
                // Making a device node needs privilege; without it this assertion ends the whole
                // test, not just this round.
                case Target::Device: ASSERT_EQ(mknod(output.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno); break;
                case Target::Directory:
                    fs::create_directory(output);
                    std::ofstream(output + "/keep.txt") << "keep";
                    break;
                case Target::Fifo: ASSERT_EQ(mkfifo(output.c_str(), 0644), 0); break;
                case Target::StoreSpelledRelative: {
                    const Ended made = runGame(Launch{.args = {"--headless", "--store", store, "--frames", "5"}, .out = "", .err = ""}, 60);
                    ASSERT_EQ(made.code, 0) << made.err;
                    output = "./s.db";
                    break;
                }
                // No store exists yet, so the game has no file to compare with and must see from
                // the path alone that this leads to s.db. The folder "sub" is made below so that
                // the path can be resolved.
                case Target::NewStoreSpelledRelative: output = "./sub/../s.db"; break;
            }
            fs::create_directory(dir.path("sub"));
            // The relative spellings hold for the game's folder, not for the test's own, so those
            // targets are looked at through the absolute store path.
            const Seen outBefore = look(t.target >= Target::StoreSpelledRelative ? store : output);
            const Seen storeBefore = look(store);

            Launch launch;
            launch.args = {"--headless", "--store", store, "--frames", "5", option, output};
            launch.cwd = dir.root();
            const Ended end = runGame(launch, 30);
            ASSERT_TRUE(end.exited) << end.err;
            EXPECT_EQ(end.code, 2) << end.err;
            EXPECT_NE(end.err.find(t.said), std::string::npos) << end.err;
            EXPECT_TRUE(look(t.target >= Target::StoreSpelledRelative ? store : output) == outBefore) << "the target changed";
            // For most targets there was no store before, and then the snapshots are equal only if
            // the refused run did not create one.
            EXPECT_TRUE(look(store) == storeBefore) << "the store changed or was made";
        }
    }
}

/// A small tmpfs, filled to the last block (root only), unmounted when done.
class FullDisk {
public:
    explicit FullDisk(const std::string& at) : at_(at) {
        fs::create_directories(at);
        mounted_ = geteuid() == 0 && mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k") == 0;
        if (!mounted_) return;
        std::ofstream out(at + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Writes pages until one fails; 256k holds at most 64 blocks of 4096 bytes, so the loop
        // ends soon.
        while (out.write(block.data(), block.size())) {}
    }
    ~FullDisk() {
        // A lazy unmount works even while something still has a file open there. The tests declare
        // the disk after its TempFolder, so it is gone before the folder is removed.
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

private:
    std::string at_;
    bool mounted_ = false;
};

TEST(OutputTargets, AWriteThatFailsOnAFullDiskIsToldOnceAndTheRunEndsWithOne) {
    for (const char* option : {"--log", "--record", "--write-ack", "--scene-times"}) {
        SCOPED_TRACE(option);
        TempFolder dir;
        FullDisk disk(dir.path("full"));
        const std::string output = dir.path("full/out");
        Launch launch;
        // The store stays in memory, so the output file is what meets the full disk or the size
        // limit.
        launch.args = {"--headless", "--store", ":memory:", "--frames", "300", "--seed", "2", option, output};
        // Without a tmpfs (not root): no file may grow, as on a full disk.
        if (!disk.mounted()) launch.fileSizeLimit = 0;
        const Ended end = runGame(launch, 30);
        ASSERT_TRUE(end.exited) << end.err;
        EXPECT_EQ(end.code, 1) << end.err;
        const std::string line = output + ": write failed: ";
        const std::size_t at = end.err.find(line);
        EXPECT_NE(at, std::string::npos) << end.err;
        // If the line was not found at all, at + 1 wraps round to 0 and this search fails as well,
        // so only the check above reports it.
        EXPECT_EQ(end.err.find(line, at + 1), std::string::npos) << "told more than once:\n" << end.err;
    }
}

}  // namespace
}  // namespace reliability

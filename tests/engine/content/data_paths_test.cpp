// The data lookup: explicit variables, installed data beside the executable, the developer's build.
#include "engine/content/DataPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test builds a small folder tree under a temporary root, then asks DataPaths::find where
// content and audio lie, seen from a given executable folder. The environment is a plain map
// handed in by the test, so variables set on the machine do not reach the lookup. No executable
// has to exist, because the search starts from a folder path alone. SetUp empties the root before
// each test and TearDown removes it, so no layout leaks into the next test.
class DataPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("edgeguard_datapaths_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Returns the path as normalised text because the expectations compare strings. With scenes
    // set, a "scenes" folder is made inside, yet the parent is returned; the content folders these
    // tests expect to be found are all made that way.
    std::string dir(const std::string& rel, bool scenes = false) {
        fs::path p = root_ / rel;
        fs::create_directories(scenes ? p / "scenes" : p);
        return p.lexically_normal().string();
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
    DataPaths find(const std::map<std::string, std::string>& env, const std::string& exeDir) {
        // The getter answers nullptr for a name missing from the map, just as getenv does. The
        // pointers it returns belong to env, which outlives this call.
        return DataPaths::find(
            [&env](const char* name) -> const char* {
                auto it = env.find(name);
                return it == env.end() ? nullptr : it->second.c_str();
            },
            exeDir);
    }
    fs::path root_;
};

TEST_F(DataPathsTest, InstalledDataBesideTheExecutableComesWithItsSounds) {
    const std::string bin = dir("usr/bin");
    const std::string data = dir("usr/share/edgeguard", true);
    dir("usr/share/edgeguard/audio");
    DataPaths d = find({}, bin);
    EXPECT_EQ(d.content, data);
    EXPECT_EQ(d.audio, data + "/audio");
}

TEST_F(DataPathsTest, InstalledDataWinsOverTheBuildAndVariablesWinOverBoth) {
    const std::string bin = dir("prefix/bin");
    const std::string installed = dir("prefix/share/edgeguard", true);
    const std::string src = dir("src/content", true);
    // The relative content line is read from the folder holding the paths file:
    // prefix/bin/../../src/content is src/content, which exists. The installed folder therefore
    // wins by precedence, not for lack of a rival.
    write("prefix/bin/edgeguard-data.paths", "content=../../src/content\naudio=sounds\n");
    EXPECT_EQ(find({}, bin).content, installed);

    const std::string mine = dir("mine", true);
    EXPECT_EQ(find({{"EDGEGUARD_DATA", mine}}, bin).content, mine);
    EXPECT_EQ(find({{"EDGEGUARD_CONTENT", src}, {"EDGEGUARD_DATA", mine}}, bin).content, src);
    EXPECT_EQ(find({{"EDGEGUARD_AUDIO", "/snd"}}, bin).audio, "/snd");
}

TEST_F(DataPathsTest, ABuildFindsItsSourcesThroughRelativePathsAfterTheCheckoutMoves) {
    dir("old/content", true);
    dir("old/build/content/audio");
    write("old/build/edgeguard-data.paths", "content=../content\naudio=content/audio\n");
    // Sources and build move together, so ../content seen from new/build is new/content. An
    // absolute path would still name the old place.
    fs::rename(root_ / "old", root_ / "new");
    DataPaths d = find({}, (root_ / "new/build").string());
    EXPECT_EQ(d.content, (root_ / "new/content").string());
    EXPECT_EQ(d.audio, (root_ / "new/build/content/audio").string());
}

TEST_F(DataPathsTest, NothingFoundNamesEveryPlaceLookedIn) {
    const std::string bin = dir("opt/game/bin");
    write("opt/game/bin/edgeguard-data.paths", "content=/gone/content\n");
    DataPaths d = find({}, bin);
    EXPECT_FALSE(d.found());
    const std::string m = d.missingMessage();
    EXPECT_NE(m.find((root_ / "opt/game/share/edgeguard").string()), std::string::npos) << m;
    EXPECT_NE(m.find("/gone/content"), std::string::npos) << m;
    EXPECT_NE(m.find("EDGEGUARD_DATA"), std::string::npos) << m;

    // An explicit folder that is not there is reported, not silently replaced by another.
    dir("opt/game/share/edgeguard", true);
    DataPaths e = find({{"EDGEGUARD_CONTENT", "/no/such/content"}}, bin);
    EXPECT_FALSE(e.found());
    // The installed folder created just above would have been found, so a single entry shows that
    // the search ended at the variable.
    ASSERT_EQ(e.searched.size(), 1u);
    EXPECT_EQ(e.searched[0], "/no/such/content (from $EDGEGUARD_CONTENT)");
}

}  // namespace

// The content linter on a copy of the real content: clean as shipped, and each kind of break is named.
#include "game/level/ContentLint.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "engine/content/Loader.h"

namespace fs = std::filesystem;

namespace {

// Runs the content linter against a throwaway copy of the real content, so a test can damage files
// freely. SetUp copies the content into a directory of its own, a test edits that copy with write
// or replace, lintContent reads it from disk, and reports looks for an expected piece of text in
// the problems found. The edits must be on disk before lintContent is called. TearDown deletes the
// copy.
class ContentLintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of one
        // another's copy.
        root = fs::temp_directory_path() / ("eg_lint_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run can leave its directory behind, and the copy below fails on files that
        // already exist.
        fs::remove_all(root);
        fs::copy(engine::ContentLoader::defaultRoot(), root, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }

    std::string read(const std::string& rel) {
        std::ifstream in(root / rel);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    void replace(const std::string& rel, const std::string& from, const std::string& to) {
        std::string s = read(rel);
        auto at = s.find(from);
        // A failed assertion leaves replace but not the calling test, which goes on with the file
        // unedited. The edit below changes the first match and leaves later ones alone.
        ASSERT_NE(at, std::string::npos) << from;
        write(rel, s.replace(at, from.size(), to));
    }
    bool reports(const LintReport& r, const std::string& text) {
        for (const std::string& p : r.problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    }
    fs::path root;
};

TEST_F(ContentLintTest, TheShippedContentIsClean) {
    LintReport r = lintContent(root.string());
    for (const std::string& p : r.problems) ADD_FAILURE() << p;
    // Level0 to Level60 make 61. The template count is a lower bound, so adding templates does not
    // break the test.
    EXPECT_EQ(r.levels, 61);
    EXPECT_GE(r.templates, 22);
}

TEST_F(ContentLintTest, AMissingWaveRecordIsNamedForEachLevelThatUsesIt) {
    // Drop the last record (position 21, the final boss): only level 60 uses it, and the quick mission's range needs it.
    std::string spine = read("fragments/level/spine.json");
    // The pattern takes the comma before the record too, so the array stays valid JSON. With 22
    // records cut to 21, the last position is 20 and position 21 has nothing behind it.
    spine = std::regex_replace(spine, std::regex(R"(,\s*\{"name": "21Boss"[^}]*\})"), "");
    write("fragments/level/spine.json", spine);
    LintReport r = lintContent(root.string());
    EXPECT_TRUE(reports(r, "scenes/Level60.json: wave position 21 used by step 9 of the catalogue's level 60 has no record (the scene has 21)"));
    EXPECT_TRUE(reports(r, "scenes/Level0.json: the quick mission may draw any of the 22 positions"));
    EXPECT_FALSE(reports(r, "scenes/Level59.json"));
}

// The three breaks hit different records, 4, 1 and 12, so one lint run must report them side by
// side instead of stopping at the first.
TEST_F(ContentLintTest, RecordsNeedAnEnemyTemplateWithAnEnemyTagAndARate) {
    replace("prefab/enemies/2Bird.json", "\"enemyBird\"", "\"bird\"");
    replace("fragments/level/spine.json", "\"LevelNo\": 2, \"rate\": 1", "\"LevelNo\": 2, \"rate\": 0");
    replace("fragments/level/spine.json", "\"enemy\": \"prefab/enemies/9Enemy\", ", "");
    LintReport r = lintContent(root.string());
    EXPECT_TRUE(reports(r, "wave record 4 (2Bird) is tagged \"bird\""));
    EXPECT_TRUE(reports(r, "wave record 1 (2Enemy) has rate 0"));
    EXPECT_TRUE(reports(r, "wave record 12 has no enemy template"));
}

TEST_F(ContentLintTest, BrokenScenesTemplatesAndCatalogueRowsAreReported) {
    write("prefab/enemies/Broken.json", "{\"name\": \"Broken\", \"components\": [{\"type\": \"Nope\"}]}");
    write("scenes/Stray.json", "{\"objects\": [{\"name\": \"x\", \"bogus\": 1}]}");
    // Dropping the closing bracket makes the row unreadable. The check leaves out the row number,
    // so rows may move in the catalogue.
    replace("levels/catalogue.txt", "steps 3: 0(4,5):1", "steps 3: 0(4,5:1");
    LintReport r = lintContent(root.string());
    EXPECT_TRUE(reports(r, "prefab/enemies/Broken.json: /components/0/type: unknown component type \"Nope\""));
    EXPECT_TRUE(reports(r, "scenes/Stray.json: /objects/0/bogus: unknown field"));
    EXPECT_TRUE(reports(r, "levels/catalogue.txt: row "));
}

TEST_F(ContentLintTest, AGiftListMustNameEachGiftLevel) {
    // This replaces the whole base scene but still includes the spine, so the wave records stay.
    // Its list holds Level1 alone: Level4 lacks its entry, while Level5 has none and needs none.
    write("scenes/LevelBase.json", R"({"include": ["fragments/level/spine"], "objects": [{"name": "Gifts", "components": [
        {"type": "openGifts", "allGifts": [{"name": "Dynamite", "levelName": "Level1", "index": 1, "shopIndex": 2, "shopItemsIndex": 1}]},
        {"type": "Gift"}]}]})");
    LintReport r = lintContent(root.string());
    EXPECT_FALSE(reports(r, "scenes/Level1.json"));
    EXPECT_TRUE(reports(r, "scenes/Level4.json: gift level without an entry for Level4"));
    EXPECT_FALSE(reports(r, "scenes/Level5.json"));
}

}  // namespace

// The wave catalogue: the shipped rows hold together, and malformed rows are located.
#include "game/level/WaveCatalogue.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/content/ContentError.h"
#include "engine/content/Loader.h"

namespace {

// Checks the wave catalogue at three levels: facts about the shipped rows, parsing of small texts
// built here, and a run of the game binary on a damaged copy. The shipped rows are loaded once and
// shared, and the tests read them through a walker that visits the groups of a level's steps and
// timelines. The parsing tests start from a minimal complete catalogue and add or replace rows, so
// that an error can be traced to one known row.
const WaveCatalogue& shipped() {
    // The load happens on first use and the object lives until the program ends, so pointers to
    // its levels stay valid across tests.
    static const WaveCatalogue c = WaveCatalogue::load(engine::ContentLoader::defaultRoot());
    return c;
}

/// The smallest and largest count draw(a, b) yields.
std::pair<int, int> drawRange(int a, int b) {
    // The second bound is exclusive in either direction: (3,7) yields 3 to 6, and (5,2) yields 3
    // to 5. Equal bounds yield exactly that number.
    if (a == b) return {a, a};
    if (a < b) return {a, b - 1};
    return {b + 1, a};
}

// Calls fn with each group of a level and its step index, first those written in the step and then
// those in the step's timeline. Log, gift and extra actions carry no group and are passed over. A
// step without a timeline gives null, which skips the inner loop.
template <class Fn>
void forEachGroup(const LevelWaves& l, Fn&& fn) {
    for (std::size_t s = 0; s < l.steps.size(); ++s) {
        for (const WaveAction& a : l.steps[s].actions)
            if (a.kind == WaveAction::Kind::Group) fn(a.group, static_cast<int>(s));
        if (const auto* tl = l.timeline(static_cast<int>(s)))
            for (const TimelineEntry& e : *tl) fn(e.group, static_cast<int>(s));
    }
}

TEST(WaveCatalogue, RandomGiftIsTheLastStepOfEveryLevelButTheQuickMissionTenAndThirtyOne) {
    for (int n = 0; n < WaveCatalogue::kLevels; ++n) {
        const LevelWaves* l = shipped().level(n);
        ASSERT_NE(l, nullptr) << n;
        int gifts = 0;
        for (const WaveStep& s : l->steps) gifts += s.gift;
        // These three levels must have no gift at all; the others need exactly one, and it must
        // sit in the last step.
        bool none = n == 0 || n == 10 || n == 31;
        EXPECT_EQ(gifts, none ? 0 : 1) << "level " << n;
        if (!none) {
            EXPECT_TRUE(l->steps.back().gift) << "level " << n;
        }
    }
}

TEST(WaveCatalogue, OnlyTheKnownLevelsCanFallShortOfTheirTotal) {
    std::set<int> shortLevels;
    for (int n = 1; n < WaveCatalogue::kLevels; ++n) {
        const LevelWaves* l = shipped().level(n);
        // The smallest draw of each group is summed and compared with the largest possible total.
        // A level whose groups yield at least 11 but whose total can be 12 counts as one that can
        // fall short.
        int least = 0;
        forEachGroup(*l, [&](const WaveGroup& g, int) { least += drawRange(g.a, g.b).first; });
        if (least < drawRange(l->totalA, l->totalB).second) shortLevels.insert(n);
    }
    EXPECT_EQ(shortLevels, (std::set<int>{4, 5, 6, 7, 10, 13, 16, 22, 30, 40, 51}));
}

TEST(WaveCatalogue, EachPositionFirstComesInItsRevealLevel) {
    // Levels are visited in ascending order and emplace keeps an existing entry, so each record
    // stays mapped to the lowest level that uses it. The quick mission, level 0, is left out.
    std::map<int, int> first;
    for (int n = 1; n < WaveCatalogue::kLevels; ++n)
        forEachGroup(*shipped().level(n), [&](const WaveGroup& g, int) { first.emplace(g.record, n); });
    std::map<int, int> expected{{0, 1},   {1, 2},   {2, 4},   {3, 6},   {4, 8},   {5, 10},  {6, 13},  {7, 15},
                                {8, 16},  {9, 22},  {10, 26}, {11, 30}, {12, 33}, {13, 35}, {14, 39}, {15, 45},
                                {16, 46}, {17, 48}, {18, 51}, {19, 54}, {20, 57}, {21, 60}};
    EXPECT_EQ(first, expected);
}

TEST(WaveCatalogue, BigOnesComeOneAtATimeAndTheQuickMissionSkipsThem) {
    std::set<int> big{7, 11, 15, 21};
    for (int n = 1; n < WaveCatalogue::kLevels; ++n)
        forEachGroup(*shipped().level(n), [&](const WaveGroup& g, int step) {
            if (big.count(g.record)) {
                // Both bounds must be 1, since (1,2) would also draw one but would not state a
                // fixed count.
                EXPECT_TRUE(g.a == 1 && g.b == 1) << "level " << n << " step " << step;
            }
        });
    std::vector<int> skip = shipped().quickSkip();
    // Only the set of skipped records matters, so the order in the catalogue is evened out before
    // comparing.
    std::sort(skip.begin(), skip.end());
    EXPECT_EQ(skip, (std::vector<int>{7, 11, 15, 21}));
}

TEST(WaveCatalogue, QuickMissionIsFiveStepsOfFive) {
    const LevelWaves& q = *shipped().level(0);
    EXPECT_EQ(q.totalA, 25);
    EXPECT_EQ(q.totalB, 25);
    // Five steps with one group of exactly five enemies each add up to the total of 25, so this
    // level cannot fall short.
    ASSERT_EQ(q.steps.size(), 5u);
    for (const WaveStep& s : q.steps) {
        ASSERT_EQ(s.actions.size(), 1u);
        const WaveGroup& g = s.actions[0].group;
        EXPECT_TRUE(g.quick);
        EXPECT_EQ(g.a, 5);
        EXPECT_EQ(g.b, 5);
        EXPECT_FLOAT_EQ(g.rate, 0.5f);
    }
    EXPECT_FALSE(q.hasBefore);
    EXPECT_FALSE(q.after);
    EXPECT_FALSE(q.giftLevel);
}

TEST(WaveCatalogue, SplitGroupsAndTimelinesKeepTheirOrder) {
    // Level 19 step 0: "6(2,3) [8]:0.5 + 3(5,6) [2]:0.3 + ...": the rate goes to the bracketed record.
    const WaveGroup& g = shipped().level(19)->steps[0].actions[0].group;
    EXPECT_EQ(g.record, 6);
    EXPECT_EQ(g.rateRecord, 8);
    EXPECT_FLOAT_EQ(g.rate, 0.5f);
    // Level 24 step 0 is "5(2,3):0.3 + E" with a three-entry timeline whose waits are consecutive.
    const LevelWaves& l24 = *shipped().level(24);
    // The E in a step becomes an action of its own, and its groups are kept apart in the timeline
    // for the same step index.
    ASSERT_EQ(l24.steps[0].actions.size(), 2u);
    EXPECT_EQ(l24.steps[0].actions[1].kind, WaveAction::Kind::Extra);
    const auto* tl = l24.timeline(0);
    ASSERT_NE(tl, nullptr);
    ASSERT_EQ(tl->size(), 3u);
    EXPECT_FLOAT_EQ((*tl)[0].wait, 5);
    EXPECT_FLOAT_EQ((*tl)[1].wait, 15);
    EXPECT_EQ((*tl)[2].group.record, 5);
    // A step without an E has no timeline, and asking for one gives null instead of an empty list.
    EXPECT_EQ(l24.timeline(1), nullptr);
    // Level 1's gift step logs first.
    const auto& last = shipped().level(1)->steps.back().actions;
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(last[0].kind, WaveAction::Kind::Log);
    EXPECT_EQ(last[0].text, " 4 Level ");
    EXPECT_EQ(last[1].kind, WaveAction::Kind::Gift);
    // Counting timelines over the whole catalogue catches an extra row that is lost or attached
    // twice, which the checks of single levels would miss.
    int timelines = 0;
    for (int n = 0; n < WaveCatalogue::kLevels; ++n)
        for (std::size_t s = 0; s < shipped().level(n)->steps.size(); ++s) timelines += shipped().level(n)->timeline(static_cast<int>(s)) != nullptr;
    EXPECT_EQ(timelines, 30);
}

TEST(WaveCatalogue, DiagnosticLinesAndGiftLevels) {
    EXPECT_EQ(shipped().level(2)->before, "Total Enemy in Level 2 : ");
    // The text is kept word for word from the row and not built from the level number, so level 25
    // prints a 9.
    EXPECT_EQ(shipped().level(25)->before, "Total Enemy in Level 9 : ");
    EXPECT_EQ(shipped().level(60)->before, "Total Enemy in Level : ");
    EXPECT_FALSE(shipped().level(1)->hasBefore);
    EXPECT_FALSE(shipped().level(25)->after);
    EXPECT_TRUE(shipped().level(44)->after);
    std::set<int> gifts;
    for (int n = 0; n < WaveCatalogue::kLevels; ++n)
        if (shipped().level(n)->giftLevel) gifts.insert(n);
    EXPECT_EQ(gifts, (std::set<int>{1, 4, 7, 9, 11, 18, 24, 28, 33, 37, 41, 47, 49, 52, 55}));
}

/// A complete catalogue where every level has one plain step, plus `extra` rows.
std::string minimal(const std::string& extra) {
    // Each level takes two rows, a total and then its steps, so the steps of level n stand in row
    // 2n + 2 and extra text begins after the last level's pair.
    std::string s;
    for (int n = 0; n < WaveCatalogue::kLevels; ++n)
        s += "total " + std::to_string(n) + " 1 2\nsteps " + std::to_string(n) + ": 0(1,2):1\n";
    return s + extra;
}

TEST(WaveCatalogue, MalformedRowsNameTheFileAndRow) {
    // With levels 0 to 60 this is row 123. A second extra row is next + 1.
    const int next = 2 * WaveCatalogue::kLevels + 1;  // the first row after minimal()'s
    // The position is normally a row. When a level is absent altogether there is no row to point
    // to, and the error names the level instead.
    struct Case {
        std::string text;
        std::string where;
        std::string message;
    } cases[] = {
        {minimal("bogus 3\n"), "row " + std::to_string(next), "unknown row kind \"bogus\""},
        {minimal("total 3 1 2\n"), "row " + std::to_string(next), "already has a total"},
        {minimal("total 61 1 2\n"), "row " + std::to_string(next), "outside 0..60"},
        {"total 0 1 2\nsteps 0: 0(1,2:1\n", "row 2", "expected ')'"},
        {"total 0 1 2\nsteps 0: 0(1,2):0\n", "row 2", "rate must be above 0"},
        {"total 0 1 2\nsteps 0: 0(1,2):1 / \n", "row 2", "empty step 1"},
        {"total 0 1 2\nsteps 0: 0(1,2):1 X\n", "row 2", "expected G, E"},
        {"total 0 1 2 3\n", "row 1", "unexpected text"},
        {"steps 0: \"unterminated\n", "row 1", "unterminated text"},
        {minimal("before \"x\" 4\nbefore \"y\" 4\n"), "row " + std::to_string(next + 1), "already has a before line"},
        {"total 0 1 2\nsteps 0: 0(1,2):1\n", "level 1", "no total row"},
        {minimal("extra 3 0: 5 s: 0(1,2):1\n"), "row " + std::to_string(next), "step 0 of level 3 is not marked E"},
        {minimal("extra 3 4: 5 s: 0(1,2):1\n"), "row " + std::to_string(next), "level 3 has no step 4"},
        {minimal("extra 3 0: 5 0(1,2):1\n"), "row " + std::to_string(next), "expected 's'"},
    };
    for (const Case& c : cases) {
        // Parsing has to throw. Returning normally is recorded as a failure, and the loop still
        // goes on to the remaining cases.
        try {
            WaveCatalogue::parse("levels/catalogue.txt", c.text);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "levels/catalogue.txt");
            EXPECT_EQ(e.pointer(), c.where) << e.what();
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
        }
    }
    // A step marked E needs its timeline: reported at the level's steps row.
    std::string s = minimal("");
    // The 17 characters replaced are exactly the old row without its line break, so the row
    // numbers do not shift and level 5 stays in row 12.
    s.replace(s.find("steps 5: 0(1,2):1"), 17, "steps 5: 0(1,2):1 + E");
    try {
        WaveCatalogue::parse("levels/catalogue.txt", s);
        ADD_FAILURE() << "accepted an E step without its timeline";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.pointer(), "row 12") << e.what();
        EXPECT_NE(e.message().find("marked E but has no extra row"), std::string::npos) << e.what();
    }
}

TEST(WaveCatalogue, CommentsBlankLinesAndSpacingAreFree) {
    // The added text mixes a comment line, an empty line, a line of spaces and a trailing comment
    // around one real extra row, which supplies the timeline that the E in the changed step 2
    // needs.
    std::string s = minimal("# a comment\n\n   \nextra 2 0: 1.5 s: 3(2,2) [4]:0.25 # trailing\n");
    // The # inside the quotes belongs to the text, while one outside starts a comment. The row
    // still gives three actions: the log text, the group and the E.
    s.replace(s.find("steps 2: 0(1,2):1"), 17, "steps 2:  \"a # b\"+ 0( 1 , 2 ) :1 +E");
    WaveCatalogue c = WaveCatalogue::parse("x", s);
    const LevelWaves& l = *c.level(2);
    ASSERT_EQ(l.steps[0].actions.size(), 3u);
    EXPECT_EQ(l.steps[0].actions[0].text, "a # b");
    const TimelineEntry& e = l.timeline(0)->front();
    EXPECT_FLOAT_EQ(e.wait, 1.5f);
    EXPECT_EQ(e.group.record, 3);
    EXPECT_EQ(e.group.rateRecord, 4);
    EXPECT_FLOAT_EQ(e.group.rate, 0.25f);
}

TEST(WaveCatalogue, SceneNamesToLevels) {
    // A name must be "Level" plus a plain number up to 60. A leading zero, trailing letters, a
    // lower-case l, a missing number or a number beyond the last level all give -1.
    struct Case {
        const char* name;
        int level;
    } cases[] = {{"Level0", 0}, {"Level7", 7}, {"Level60", 60}, {"Level61", -1}, {"Level01", -1},
                 {"Level", -1}, {"LevelPage", -1}, {"Menu", -1}, {"Level1x", -1}, {"level3", -1}};
    for (const Case& c : cases) EXPECT_EQ(WaveCatalogue::levelOfScene(c.name), c.level) << c.name;
}

TEST(WaveCatalogue, LogNumbersPrintLikeTheGameShowsThem) {
    EXPECT_EQ(logNumber(27.f), "27");
    // 0.3 has no exact float value, so printing too many digits would show something like
    // 0.300000012.
    EXPECT_EQ(logNumber(0.3f), "0.3");
    EXPECT_EQ(logNumber(-1.f), "-1");
    EXPECT_EQ(logNumber(135.f), "135");
}

TEST(WaveCatalogue, ABrokenCatalogueStopsTheGameWithAContentError) {
    // The game's own content with one bad row in the catalogue: a level load fails with the file and
    // the row and the game exits 4, instead of playing levels that have no steps and never end.
    namespace fs = std::filesystem;
    const fs::path real = engine::ContentLoader::defaultRoot();
    // The process id keeps test runs at the same time from sharing a directory, and remove_all
    // clears what an earlier run with the same id left.
    const fs::path dir = fs::path(::testing::TempDir()) / ("broken_catalogue_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    // Everything but the levels folder is linked to the real content. That folder is a real
    // directory here, so the changed catalogue is written to the copy and not through a link.
    for (const fs::directory_entry& e : fs::directory_iterator(real))
        if (e.path().filename() != "levels") fs::create_directory_symlink(e.path(), dir / e.path().filename());
    std::ifstream in(real / "levels/catalogue.txt");
    std::ofstream out(dir / "levels/catalogue.txt");
    // Rows are counted as lines of the text, comments and blanks included, to match the number in
    // the parser's message.
    int row = 0, broken = 0;
    for (std::string line; std::getline(in, line);) {
        ++row;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        if (line.rfind("steps 3:", 0) == 0) {
            line = "steps 3: 0(4,x):1";
            broken = row;
        }
        out << line << "\n";
    }
    // The stream must be closed so that its buffered rows are on disk before the child process
    // reads them.
    out.close();
    // If the catalogue had no row for level 3, nothing would have been damaged and the run would
    // prove nothing.
    ASSERT_GT(broken, 0);
    // The variable points the child at the damaged content, and the in-memory store keeps it away
    // from saved progress. Only its error output is kept, to be searched below.
    const std::string cmd = "EDGEGUARD_CONTENT='" + dir.string() + "' '" EDGEGUARD_BINARY "' --headless --scene Level3 --store :memory: "
                            "--frames 10 >/dev/null 2>'" + (dir / "err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    // The exit code means something only after a normal exit, so a child ended by a signal fails
    // here first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4);
    std::ifstream errIn(dir / "err.txt");
    const std::string err((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
    EXPECT_NE(err.find("levels/catalogue.txt: row " + std::to_string(broken) + ": "), std::string::npos) << err;
    // remove_all deletes the links themselves and does not follow them, so the real content stays.
    fs::remove_all(dir);
}

}  // namespace

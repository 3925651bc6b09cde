// Input files: located parse errors, the accepted forms, and what the player pushes frame by frame.
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"

using namespace engine;

namespace {

// Input files are parsed into events, and an InputScriptPlayer then feeds those events to a world
// one frame at a time. The first tests look at the parser alone: its errors, the forms it accepts
// and the names it checks. The player tests compare what the world received in each frame with the
// script, and the last ones write a recording and read it back through the same parser. Parsing
// collects errors in the script instead of throwing, so callers have to look at ok() or errors
// before using the events.
struct BadLine {
    const char* text;
    int line;
    const char* message;
};

TEST(InputScriptParse, BadLinesAreReportedWithFileAndLine) {
    const BadLine cases[] = {
        {"0 down 1", 1, "down needs X Y (world units) or screen PX PY (design pixels)"},
        {"0 down screen 1", 1, "down needs X Y"},
        {"0 up 1 2 3", 1, "up needs X Y"},
        {"x up 1 2", 1, "bad frame number 'x'"},
        {"-1 down 1 2", 1, "bad frame number '-1'"},
        {"1.5 down 1 2", 1, "bad frame number '1.5'"},
        {"9999999999999999999 down 1 2", 1, "bad frame number"},
        {"5", 1, "missing event after the frame number"},
        {"3 fly 1 2", 1, "unknown event 'fly' (down, move, up, key, click, drag)"},
        {"3 Down 1 2", 1, "unknown event 'Down'"},
        {"0 move 1 y", 1, "bad number 'y'"},
        {"0 move nan 1", 1, "bad number 'nan'"},
        {"0 move 1 inf", 1, "bad number 'inf'"},
        {"0 move 1e99 1", 1, "bad number '1e99'"},
        {"0 move 1,5 1", 1, "bad number '1,5'"},
        {"1 key Space", 1, "unknown key 'Space' (Escape, 1 to 9, Other)"},
        {"1 key", 1, "key needs one key name"},
        {"1 key Escape Escape", 1, "key needs one key name"},
        {"1 click", 1, "click needs an object name"},
        {"1 click   # only a comment", 1, "click needs an object name"},
        {"1 drag Button 3", 1, "drag needs an object name and a world point X Y"},
        {"1 drag Button x 3", 1, "bad number 'x'"},
        {"# heading\n\n   \n0 dwn 1 2", 4, "unknown event 'dwn'"},
        {"5 down 1 2\n3 up 1 2", 2, "frame 3 comes after frame 5 of line 1: lines must be in frame order"},
        {"0 down 1 2\r\n1 up 1\r\n", 2, "up needs X Y"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.text);
        InputScript s = parseInputScript(c.text, "play.in");
        // Exactly one error for each text, even when a good line precedes the faulty one. The
        // message is then checked in two parts, its place as a prefix and its wording as a
        // substring, so the table may give only part of the wording.
        ASSERT_EQ(s.errors.size(), 1u);
        const std::string prefix = "play.in:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(s.errors[0].rfind(prefix, 0), 0u) << s.errors[0];
        EXPECT_NE(s.errors[0].find(c.message), std::string::npos) << s.errors[0];
    }
}

TEST(InputScriptParse, EveryBadLineIsReportedAndGoodLinesAreKept) {
    InputScript s = parseInputScript("0 down 1 2\n1 down\n2 move 3 4\n3 kick\n4 up 3 4\n", "f");
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].rfind("f:2: ", 0), 0u);
    EXPECT_EQ(s.errors[1].rfind("f:4: ", 0), 0u);
    EXPECT_EQ(s.events.size(), 3u);
}

TEST(InputScriptParse, BinaryGarbageGivesErrorsNotACrash) {
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end. All 16 bytes, both lines, reach the parser.
    std::string junk("0 down \0\x01\xff 2\n\xfe\xfe\n", 16);
    InputScript s = parseInputScript(junk, "junk");
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.events.empty());
}

TEST(InputScriptParse, AcceptedForms) {
    const char* text =
        "# a recorded session\n"
        "0 down -3.5 2.25\n"
        "0 move screen 640 360   # trailing comment\n"
        "2 up screen 1e2 -0.5\n"
        "2 key Escape\n"
        "7 click Shop Button\n"
        "7 click Gun#2\n"
        "9 drag Explosive Button 1 -2.5 3\n"
        "\t12\tup\t0\t0\r\n";
    InputScript s = parseInputScript(text, "t");
    ASSERT_TRUE(s.ok()) << s.errors[0];
    ASSERT_EQ(s.events.size(), 8u);
    using K = ScriptEvent::Kind;
    EXPECT_EQ(s.events[0].kind, K::Down);
    EXPECT_FALSE(s.events[0].screen);
    EXPECT_EQ(s.events[0].pos, Vec2(-3.5f, 2.25f));
    EXPECT_EQ(s.events[0].line, 2);
    EXPECT_TRUE(s.events[1].screen);
    EXPECT_EQ(s.events[2].pos, Vec2(100.f, -0.5f));
    EXPECT_EQ(s.events[3].kind, K::Key);
    EXPECT_EQ(s.events[4].name, "Shop Button");
    // A # within a word belongs to the name. Only the one set off by spaces in the "move" line
    // begins a comment.
    EXPECT_EQ(s.events[5].name, "Gun#2");
    EXPECT_EQ(s.events[6].kind, K::Drag);
    // Names may contain spaces and even end in a number, so a drag is read from its end: the last
    // two words, -2.5 and 3, are the point, and everything between "drag" and them is the name.
    EXPECT_EQ(s.events[6].name, "Explosive Button 1");
    EXPECT_EQ(s.events[6].pos, Vec2(-2.5f, 3.f));
    EXPECT_EQ(s.events[7].frame, 12);
    EXPECT_EQ(s.events[7].line, 9);
}

TEST(InputScriptParse, UnknownNamesAreReportedAtTheirLines) {
    InputScript s = parseInputScript("0 click Play\n4 drag Dynamite 1 2\n6 click Nobody\n", "n.in");
    // Names are checked in a separate step after parsing, with the caller deciding what exists.
    // Failures join the same errors list, so a script that parsed well can still end up not ok.
    s.checkNames([](const std::string& n) { return n == "Play" || n == "Dynamite"; });
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0], "n.in:3: no object named \"Nobody\"");
}

TEST(InputScriptParse, UnreadableFileIsAnError) {
    InputScript s = loadInputScript("/nonexistent/dir/play.in");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].rfind("/nonexistent/dir/play.in: cannot read: ", 0), 0u);
}

/// A world with the camera away from the origin and two buttons.
class InputScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        Object* cam = world.createObject("Main Camera");
        // Away from the origin, so a conversion that ignored the camera would give a wrong screen
        // point. World point (2, 1) must land on the centre, (640, 360).
        cam->transform.setPosition({2, 1});
        cam->add<Camera>();
        button = world.createObject("Play");
        auto* r = button->add<UIRect>();
        // A quarter of the 1280 by 720 design screen puts the button's centre at (320, 180), the
        // point that clicks and drags on it must use.
        r->anchor = {0.25f, 0.25f};
        r->size = {200, 80};
        button->add<Button>();
        Object* sprite = world.createObject("Crate");
        sprite->transform.setPosition({4, 1});
    }
    /// The events each frame applied, from frame 0 to n - 1.
    std::vector<std::vector<InputEvent>> play(InputScriptPlayer& p, int n) {
        std::vector<std::vector<InputEvent>> out;
        for (int f = 0; f < n; ++f) {
            // Events are pushed before the step so that this very frame applies them. They are
            // read after the step and copied, giving one list per frame, which is empty where
            // nothing happened.
            p.pushFrame(world, f);
            world.step();
            out.push_back(world.input().frameEvents());
        }
        return out;
    }
    World world;
    Object* button = nullptr;
};

TEST_F(InputScriptPlayerTest, WorldPointsGoThroughTheCamera) {
    InputScript s = parseInputScript("1 down 2 1\n2 up screen 10 20\n", "t");
    InputScriptPlayer p(s.events);
    auto frames = play(p, 3);
    EXPECT_TRUE(frames[0].empty());
    ASSERT_EQ(frames[1].size(), 1u);
    EXPECT_EQ(frames[1][0].type, InputEvent::Down);
    EXPECT_EQ(frames[1][0].screen, Vec2(640, 360));  // the camera's centre
    ASSERT_EQ(frames[2].size(), 1u);
    // A "screen" point is passed on as written, without going through the camera.
    EXPECT_EQ(frames[2][0].screen, Vec2(10, 20));
    EXPECT_TRUE(p.finished());
}

TEST_F(InputScriptPlayerTest, ClickPressesAndReleasesAtTheCentreInItsFrame) {
    InputScript s = parseInputScript("3 click Play\n4 click Crate\n", "t");
    InputScriptPlayer p(s.events);
    auto frames = play(p, 5);
    ASSERT_EQ(frames[3].size(), 2u);
    EXPECT_EQ(frames[3][0].type, InputEvent::Down);
    EXPECT_EQ(frames[3][1].type, InputEvent::Up);
    EXPECT_EQ(frames[3][0].screen, Vec2(320, 180));
    EXPECT_EQ(frames[3][1].screen, Vec2(320, 180));
    // An object without a UIRect is tapped at its world position.
    ASSERT_EQ(frames[4].size(), 2u);
    // Crate is a plain object at (4, 1), so the expected point comes from the same conversion the
    // input system offers, with the camera position as second argument.
    EXPECT_EQ(frames[4][0].screen, Input::worldToScreen({4, 1}, {2, 1}));
}

TEST_F(InputScriptPlayerTest, DragMovesForTenFramesAndReleasesAtTheTarget) {
    InputScript s = parseInputScript("2 drag Play 2 1\n5 key Escape\n", "t");
    InputScriptPlayer p(s.events);
    auto frames = play(p, 15);
    const Vec2 from{320, 180}, to{640, 360};
    ASSERT_EQ(frames[2].size(), 1u);
    EXPECT_EQ(frames[2][0].type, InputEvent::Down);
    EXPECT_EQ(frames[2][0].screen, from);
    // The press is in frame 2, the ten moves fill frames 3 to 12 in equal parts and the release
    // follows in frame 13. At k = 5, frame 7, the pointer is halfway, at (480, 270).
    for (int k = 1; k <= kDragMoveFrames; ++k) {
        SCOPED_TRACE(k);
        const auto& f = frames[2 + k];
        ASSERT_FALSE(f.empty());
        EXPECT_EQ(f[0].type, InputEvent::Move);
        EXPECT_EQ(f[0].screen, from + (to - from) * (k / 10.f));
    }
    // The key of frame 5 comes after the drag's move of that frame.
    ASSERT_EQ(frames[5].size(), 2u);
    EXPECT_EQ(frames[5][1].type, InputEvent::KeyPress);
    ASSERT_EQ(frames[13].size(), 1u);
    EXPECT_EQ(frames[13][0].type, InputEvent::Up);
    EXPECT_EQ(frames[13][0].screen, to);
    EXPECT_TRUE(frames[14].empty());
    EXPECT_TRUE(p.finished());
}

TEST_F(InputScriptPlayerTest, TargetMissingAtItsFrameIsSkippedWithAWarning) {
    // A hidden button counts as missing when its frame comes. The click is dropped whole, with
    // neither a press nor a release, and playback goes on.
    button->SetActive(false);
    InputScript s = parseInputScript("1 click Play\n", "t");
    InputScriptPlayer p(s.events);
    std::vector<std::string> warnings;
    // Set before playing, since the warning is given during pushFrame.
    p.warn = [&](const std::string& m) { warnings.push_back(m); };
    auto frames = play(p, 2);
    EXPECT_TRUE(frames[1].empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "input line 1 (frame 1): no active object named \"Play\"; click skipped");
}

TEST(InputRecorderTest, RecordedLinesReadBackAsTheSameEvents) {
    // Values chosen to suffer if written with too few digits: a long fraction, very small numbers
    // and one just below 720. The key press has no position.
    const std::vector<InputEvent> events = {
        {InputEvent::Down, {100.123456f, 0.000123f}},
        {InputEvent::Move, {-3.3333333f, 719.99994f}},
        {InputEvent::Up, {1279.5f, 1e-7f}},
        {InputEvent::KeyPress, {}},
    };
    const std::string path = ::testing::TempDir() + "recorder_roundtrip_" + std::to_string(getpid()) + ".in";
    {
        InputRecorder rec;
        std::string error;
        ASSERT_TRUE(rec.open(path, error)) << error;
        rec.comment("scene Test");
        // A frame without events must leave no event behind: together with the comment line it
        // still reads back as four events, not more.
        rec.capture(0, {});
        rec.capture(3, {events[0], events[1]});
        rec.capture(7, {events[2], events[3]});
    }
    // The recorder has gone out of scope by now, so its file is closed and complete before it is
    // read.
    InputScript s = loadInputScript(path);
    ASSERT_TRUE(s.ok()) << s.errors[0];
    ASSERT_EQ(s.events.size(), 4u);
    const long long frames[] = {3, 3, 7, 7};
    // Only the three pointer events are compared here; the key has no point to compare and is
    // checked by its kind below.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.events[i].frame, frames[i]);
        EXPECT_TRUE(s.events[i].screen);
        // Bit for bit: a replay must see the very same floats.
        EXPECT_EQ(std::memcmp(&s.events[i].pos, &events[i].screen, sizeof(Vec2)), 0);
    }
    EXPECT_EQ(s.events[3].kind, ScriptEvent::Kind::Key);
    std::filesystem::remove(path);
}

TEST(InputRecorderTest, UnwritablePathIsAnError) {
    InputRecorder rec;
    std::string error;
    // A failed open returns false and puts the reason, beginning with the path, into the string
    // passed in.
    EXPECT_FALSE(rec.open("/nonexistent/dir/rec.in", error));
    EXPECT_EQ(error.rfind("/nonexistent/dir/rec.in: cannot write: ", 0), 0u);
}

}  // namespace

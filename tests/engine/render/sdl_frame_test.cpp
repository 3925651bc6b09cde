// Letterboxing of the design space, pointer mapping, the fixed-step clock and SVG sizes.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sdl/FrameClock.h"
#include "engine/render/sdl/Letterbox.h"
#include "engine/render/sdl/SvgSize.h"

using namespace engine;

namespace {

TEST(Letterbox, FitsSixteenByNineWithBarsOnTheLongSides) {
    struct Case {
        int w, h;
        Letterbox expect;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {1920, 1080, {0, 0, 1920, 1080}},
        {1280, 1024, {0, 152, 1280, 720}},   // taller: bars above and below
        {2000, 720, {360, 0, 1280, 720}},    // wider: bars left and right
        {641, 360, {0, 0, 640, 360}},        // odd pixel goes to the bars
        {0, 0, {0, 0, 1, 1}},                // minimised window: still a usable box
    };
    for (const Case& c : cases) {
        Letterbox b = Letterbox::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(b.x, c.expect.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.y, c.expect.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.w, c.expect.w) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(b.h, c.expect.h) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, OutputAndDesignPixelsRoundTrip) {
    Letterbox b = Letterbox::fit(1280, 1024);
    Vec2 d = b.toDesign({640, 152 + 360});
    EXPECT_FLOAT_EQ(d.x, 640);
    EXPECT_FLOAT_EQ(d.y, 360);
    EXPECT_LT(b.toDesign({10, 100}).y, 0) << "a point in the top bar is above the design space";
    Letterbox big = Letterbox::fit(2560, 1440);
    Vec2 o = big.toOutput({1136, 656});
    EXPECT_FLOAT_EQ(o.x, 2272);
    EXPECT_FLOAT_EQ(o.y, 1312);
    EXPECT_FLOAT_EQ(big.scale(), 2);
}

TEST(FrameClock, RunsWholeFramesAndCapsTheBacklog) {
    const double f = 1.0 / 60.0;
    FrameClock clock(f, 5);
    struct Step {
        double elapsed;
        int frames;
    } steps[] = {
        {f * 0.5, 0}, {f * 0.6, 1},  // the halves add up
        {f, 1},       {f * 3, 3},
        {-1, 0},                     // a clock going backwards counts as nothing
        {10.0, 5},                   // a stall: five frames, the rest dropped
        {f * 0.85, 0},               // only the tenth of a frame begun before is left over
        {f * 0.1, 1},
    };
    for (const Step& s : steps) EXPECT_EQ(clock.advance(s.elapsed), s.frames) << s.elapsed;
    EXPECT_GT(clock.dropped(), 590);
    EXPECT_GT(clock.untilNextFrame(), 0.0);
    EXPECT_LE(clock.untilNextFrame(), f);
}

TEST(FrameClock, KeepsSixtyFramesASecondOnAnUnevenClock) {
    FrameClock clock;
    int frames = 0;
    // 1.507 s of wall time in uneven slices (7 ms and 23 ms alternating), none long enough to drop.
    for (int i = 0; i < 101; ++i) frames += clock.advance(i % 2 ? 0.023 : 0.007);
    EXPECT_EQ(frames, 90);
    EXPECT_EQ(clock.dropped(), 0);
}

TEST(SvgSize, ReadsWidthAndHeightOrTheViewBox) {
    struct Case {
        std::string text;
        bool ok;
        float w, h;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="200" viewBox="0 0 120 200">)", true, 120, 200},
        {R"(<?xml version="1.0"?><svg width='48px' height='40px'>)", true, 48, 40},
        {R"(<svg stroke-width="5" viewBox="0,0,300,30">)", true, 300, 30},
        {R"(<svg width="100%" height="100%" viewBox="0 0 64 32">)", true, 64, 32},
        {R"(<svg width="0" height="10">)", false, 0, 0},
        {R"(<svg>)", false, 0, 0},
        {R"(<html>not a picture</html>)", false, 0, 0},
        {R"(<svg width="12" height="34")", false, 0, 0},  // cut off
    };
    for (const Case& c : cases) {
        Vec2 s;
        EXPECT_EQ(svgDeclaredSize(c.text, s), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(s.x, c.w) << c.text;
            EXPECT_FLOAT_EQ(s.y, c.h) << c.text;
        }
    }
}

}  // namespace

// The demo scene: a headless screenshot is a real picture, and its button reacts to a click.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/headless/Screenshot.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

using namespace engine;

namespace {

// Standard deviation of the luminance, and the share of pixels that differ from the first one.
struct Spread {
    double deviation = 0;
    double varied = 0;
};

// Keeps running sums and gets the deviation as the root of the mean square less the squared mean.
// A flat picture gives 0 and 0; one half black and half white gives a deviation of 127.5 and, as
// the first pixel's half does not differ, 0.5 varied. The surface needs at least one pixel.
Spread spreadOf(SDL_Surface* s) {
    // A fixed 32-bit layout lets the shifts below find red, green and blue whatever format the
    // file was loaded in.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    double sum = 0, sq = 0;
    long long differ = 0, n = 0;
    Uint32 first = static_cast<const Uint32*>(c->pixels)[0];
    for (int y = 0; y < c->h; ++y) {
        // The pitch is in bytes and may exceed the width times four, so rows are found by byte
        // offset.
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(c->pixels) + static_cast<std::ptrdiff_t>(y) * c->pitch);
        for (int x = 0; x < c->w; ++x, ++n) {
            Uint32 p = row[x];
            // The weights add up to 1, which keeps the luminance between 0 and 255.
            double l = 0.3 * ((p >> 16) & 255) + 0.59 * ((p >> 8) & 255) + 0.11 * (p & 255);
            sum += l;
            sq += l * l;
            differ += p != first;
        }
    }
    // Frees the converted copy only; the surface passed in stays with the caller.
    SDL_FreeSurface(c);
    double mean = sum / static_cast<double>(n);
    return {std::sqrt(sq / static_cast<double>(n) - mean * mean), static_cast<double>(differ) / static_cast<double>(n)};
}

// Uses the folder named in the environment, where an empty value counts as unset. Otherwise the
// process id goes in front of the name, so parallel runs do not write to one file.
std::string shotPath(const std::string& name) {
    const char* keep = std::getenv("EDGEGUARD_SHOT_DIR");
    if (keep && *keep) return (std::filesystem::path(keep) / name).string();
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name)).string();
}

class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        // A fixed seed makes random choices repeat from run to run.
        Random::seed(3);
        // With no real backend set, the played clips can be read back through Audio::null(), as
        // the click test does.
        Audio::setBackend(nullptr);
        // The store and the loader are both attached before the scene is loaded.
        world.setStore(&store);
        ContentLoader::instance().attach(world);
        ASSERT_TRUE(world.loadSceneNow("Demo"));
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    CaptureSink log;
    ScopedSink sink{log};
    // Declared before the world, which is given its address, so it is still there when the world
    // is destroyed.
    MemoryStore store;
    World world;
};

TEST_F(DemoSceneTest, ScreenshotIsAPictureWithNothingMissing) {
    steps(90);
    std::string png = shotPath("edgeguard_demo.png");
    ASSERT_TRUE(saveScreenshot(world, png));
    SDL_Surface* s = IMG_Load(png.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    Spread sp = spreadOf(s);
    SDL_FreeSurface(s);
    EXPECT_GT(sp.deviation, 20) << "the picture is nearly flat";
    EXPECT_GT(sp.varied, 0.5);
    // An error logged while loading, stepping or drawing fails the test even if the picture looks
    // varied enough.
    for (const auto& l : log.lines) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    if (!std::getenv("EDGEGUARD_SHOT_DIR")) std::filesystem::remove(png);
}

TEST_F(DemoSceneTest, AScreenshotThatCannotBeWrittenSaysWhereAndLeavesNothing) {
    std::string png = "/nonexistent-folder-for-edgeguard/shot.png";
    EXPECT_FALSE(saveScreenshot(world, png));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find(png), std::string::npos) << log.lines[0].text;
    // A failed save must not leave its partial file behind either.
    EXPECT_FALSE(std::filesystem::exists(png + ".part"));
}

TEST_F(DemoSceneTest, ButtonClickLogsCountsAndDrainsTheBar) {
    steps(2);
    Object* button = world.findByName("ClickButton");
    ASSERT_NE(button, nullptr);
    // The point comes from the button's own rectangle, so the test still hits it if the layout
    // changes.
    Vec2 at = button->get<UIRect>()->screenRect().center();
    for (int i = 0; i < 3; ++i) {
        world.input().push({InputEvent::Down, at});
        world.step();
        world.input().push({InputEvent::Up, at});
        world.step();
    }
    EXPECT_EQ(log.count("Demo button clicked"), 3);
    // The same three clicks must show up in the log, the store and the label.
    EXPECT_EQ(store.GetInt("DemoClicks"), 3);
    EXPECT_EQ(world.findByName("ClicksLabel")->get<Text>()->text, "Clicks: 3");
    // Three clicks leave 0.7, which fits a full bar losing 0.1 each time.
    EXPECT_NEAR(world.findByName("Fill")->get<Image>()->fillAmount, 0.7f, 1e-6f);
    ASSERT_NE(Audio::null(), nullptr);
    // Stops the test here if nothing was played, because back() on an empty list is undefined.
    ASSERT_FALSE(Audio::null()->played.empty());
    EXPECT_EQ(Audio::null()->played.back().clip, "click");
}

}  // namespace

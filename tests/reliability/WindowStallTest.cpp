// The window loop after a stall (a dragged window, a suspended machine): a few catch-up frames at
// most, each of them an ordinary 1/60 s frame for the game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/Loader.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/sdl/WindowApp.h"
#include "engine/store/MemoryStore.h"

namespace reliability {
namespace {

// SDL's headless drivers for one test, and the caller's choice back afterwards.
class HeadlessSdl {
public:
    HeadlessSdl() {
        for (auto& [name, value] : vars_) {
            const char* was = std::getenv(name);
            saved_.emplace_back(name, was ? std::optional<std::string>(was) : std::nullopt);
            setenv(name, value, 1);
        }
    }
    ~HeadlessSdl() {
        for (auto& [name, value] : saved_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }

private:
    const std::pair<const char*, const char*> vars_[3] = {
        {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_RENDER_DRIVER", "software"}, {"SDL_AUDIODRIVER", "dummy"}};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(StalledWindow, RunsAtMostFiveCatchUpFramesOfASixtiethEach) {
    HeadlessSdl sdl;
    engine::Time::reset();
    engine::Random::seed(9);
    engine::Audio::setBackend(nullptr);
    engine::MemoryStore store;
    engine::World world;
    world.setStore(&store);
    engine::ContentLoader::instance().attach(world);
    ASSERT_TRUE(world.loadSceneNow("Level1"));

    using Clock = std::chrono::steady_clock;
    struct Frame {
        Clock::time_point at;
        float dt;
        double gameTime;
    };
    std::vector<Frame> frames;
    constexpr int kStallAt = 20;
    constexpr auto kStall = std::chrono::milliseconds(2000);  // no frame for two seconds: 120 frames due
    world.afterFrame = [&] {
        frames.push_back({Clock::now(), engine::Time::deltaTime, engine::Time::time});
        if (frames.size() == kStallAt) std::this_thread::sleep_for(kStall);
    };
    engine::WindowOptions options;
    options.frames = kStallAt + 40;
    options.sound = false;
    options.vsync = false;
    ASSERT_EQ(engine::runWindowed(world, options), 0);
    world.afterFrame = nullptr;
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(options.frames));

    // Frames of one batch run back to back; batches are a frame's time apart.
    int longestBatch = 0, batch = 1;
    for (std::size_t i = kStallAt + 1; i < frames.size(); ++i) {
        batch = frames[i].at - frames[i - 1].at < std::chrono::milliseconds(4) ? batch + 1 : 1;
        longestBatch = std::max(longestBatch, batch);
    }
    EXPECT_LE(longestBatch, 5) << "after the stall the loop caught up with a burst of frames";
    // The 40 frames after the stall take about their own time, not the stall's.
    EXPECT_GT(frames.back().at - frames[kStallAt].at, std::chrono::milliseconds(40 * 1000 / 60 - 5 * 1000 / 60 - 100));
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_FLOAT_EQ(frames[i].dt, static_cast<float>(engine::Time::fixedDelta)) << "frame " << i;
        EXPECT_NEAR(frames[i].gameTime - frames[i - 1].gameTime, engine::Time::fixedDelta, 1e-9) << "frame " << i;
    }
}

}  // namespace
}  // namespace reliability

// The window loop on SDL's offscreen video driver: pacing, pointer events into the game, sound, quitting.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/sdl/RendererPick.h"
#include "engine/render/sdl/WindowApp.h"
#include "engine/store/MemoryStore.h"

using namespace engine;

namespace {

// Environment variables changed for the scope of one test.
class EnvGuard {
public:
    // A null value removes the variable. The old value is copied into a string first, because
    // setenv may invalidate the pointer that getenv returned.
    void set(const char* name, const char* value) {
        saved_.push_back({name, std::getenv(name) ? std::getenv(name) : "", std::getenv(name) != nullptr});
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvGuard() {
        // Undoing in reverse order matters when a name was set twice: SDL_VIDEODRIVER is first set
        // by SetUp and then removed by a test, so the last restore must be the one with the value
        // from before SetUp.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had) setenv(it->name, it->value.c_str(), 1);
            else unsetenv(it->name);
        }
    }

private:
    struct Saved {
        // Only the pointer is kept, so the name must outlive the guard; string literals do.
        const char* name;
        std::string value;
        // Tells a variable that was set but empty from one that was not set at all, since both are
        // saved with an empty value.
        bool had;
    };
    std::vector<Saved> saved_;
};

// Fills the button part of the event, so it suits button presses and releases but not motion.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads these variables when it starts up its subsystems, so they must be set before
        // runWindowed is called.
        env.set("SDL_VIDEODRIVER", "offscreen");
        env.set("SDL_RENDER_DRIVER", "software");
        env.set("SDL_AUDIODRIVER", "dummy");
        Time::reset();
        Random::seed(5);
        // The audio backend, like the clock and the random generator, is shared by the whole
        // process and is reset so that tests do not affect each other.
        Audio::setBackend(nullptr);
        world.setStore(&store);
        // The loader must be attached before the scene is asked for. If loading fails, the ASSERT
        // in SetUp makes googletest skip the test's body.
        ContentLoader::instance().attach(world);
        ASSERT_TRUE(world.loadSceneNow("Demo"));
    }
    void TearDown() override { Audio::setBackend(nullptr); }
    // The order of these members matters: they are destroyed from the bottom up, so the world goes
    // before the store and log it may use, and the environment is restored last.
    EnvGuard env;
    CaptureSink log;
    ScopedSink sink{log};
    MemoryStore store;
    World world;
};

TEST_F(WindowTest, RunsSixtyFramesASecondAndAClickReachesTheButton) {
    bool musicOnDevice = false;
    world.afterFrame = [&] {
        // The hook runs inside the loop, so events pushed here wait in SDL's queue and come
        // through the same path as real ones. F11 comes along to check that switching to
        // fullscreen does not upset the run.
        if (Time::frameCount == 5) {
            // The demo's button: bottom right, 240 × 80 at 24 px from the edges of a 1280 × 720 window.
            SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 1136, 656), up = mouse(SDL_MOUSEBUTTONUP, 1136, 656);
            SDL_PushEvent(&down);
            SDL_PushEvent(&up);
            SDL_Event f11{};
            f11.type = SDL_KEYDOWN;
            f11.key.keysym.sym = SDLK_F11;
            SDL_PushEvent(&f11);
        }
        if (Time::frameCount == 10)
            if (auto* sdl = dynamic_cast<SdlAudio*>(&Audio::backend()))
                musicOnDevice = sdl->playingOn(SdlAudio::Music) && sdl->playingOn(SdlAudio::Music)->clip == "music";
    };
    WindowOptions opt;
    opt.frames = 45;
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(runWindowed(world, opt), 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(Time::frameCount, 45);
    // The lower bound shows that frames are paced and not run flat out; the upper one leaves room
    // for slow machines.
    EXPECT_GT(seconds, 0.6) << "45 frames at 60 Hz take 0.75 s";
    EXPECT_LT(seconds, 3.0);
    EXPECT_EQ(log.count("Demo button clicked"), 1);
    EXPECT_EQ(store.GetInt("DemoClicks"), 1);
    EXPECT_TRUE(musicOnDevice) << "music that started with the scene carries on in the sound device";
    EXPECT_NE(Audio::null(), nullptr) << "the null backend is back after the window closes";
}

TEST_F(WindowTest, ClosingTheWindowEndsTheRun) {
    world.afterFrame = [] {
        if (Time::frameCount == 3) {
            SDL_Event q{};
            q.type = SDL_QUIT;
            SDL_PushEvent(&q);
        }
    };
    WindowOptions opt;
    // At 60 Hz this would take 10 s, so stopping before frame 10 can only come from the quit
    // event.
    opt.frames = 600;
    opt.sound = false;
    EXPECT_EQ(runWindowed(world, opt), 0);
    EXPECT_LT(Time::frameCount, 10);
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(WindowTest, TheFrameProfileComesEverySoManyFramesWithTheDrawing) {
    WindowOptions opt;
    opt.frames = 25;
    opt.sound = false;
    opt.profileFrames = 10;
    EXPECT_EQ(runWindowed(world, opt), 0);
    int lines = 0;
    for (const auto& l : log.lines)
        if (l.text.rfind("frame profile over 10 frames: logic ", 0) == 0) {
            ++lines;
            // A zero here would mean that the time spent drawing was left out of the profile.
            EXPECT_EQ(l.text.find("draw 0.0 us"), std::string::npos) << l.text;
        }
    EXPECT_EQ(lines, 2) << "frames 10 and 20; the last 5 make no line";
}

TEST_F(WindowTest, WithoutADisplayItSaysHowToRunHeadless) {
    // Goes on top of what SetUp put there. With no driver chosen and neither an X11 nor a Wayland
    // display named, SDL has no screen to open.
    env.set("SDL_VIDEODRIVER", nullptr);
    env.set("DISPLAY", nullptr);
    env.set("WAYLAND_DISPLAY", nullptr);
    EXPECT_EQ(runWindowed(world), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("--headless"), std::string::npos) << log.lines[0].text;
    // The failure comes before the first frame, so the game has not advanced.
    EXPECT_EQ(Time::frameCount, 0);
}

TEST(RendererPickTest, CpuRasterisersAreToldFromGpus) {
    struct Case {
        const char* gl;
        bool cpu;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) HD Graphics 620 (KBL GT2)", false},
        {"Software Rasterizer", true},
        {"SwiftShader Device (LLVM 10.0.0)", true},
        {"GDI Generic", true},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    // The Radeon string also contains "LLVM", so that word alone must not mark a CPU rasteriser.
    // An empty string, meaning nothing is known, counts as not software.
    for (const Case& c : cases) EXPECT_EQ(isSoftwareRasteriser(c.gl), c.cpu) << c.gl;
}

TEST_F(WindowTest, TheRendererFollowsTheChoiceAndAutoFollowsTheOpenGlString) {
    // SetUp forces the software driver; that has to be lifted or the choice under test would have
    // no effect.
    env.set("SDL_RENDER_DRIVER", nullptr);
    const std::string gl = probeGlRenderer();
    std::vector<RendererKind> kinds{RendererKind::Software, RendererKind::Auto};
#ifndef __SANITIZE_ADDRESS__
    // Mesa's GL drivers leave allocations behind when they unload, which LeakSanitizer would report.
    kinds.push_back(RendererKind::Accelerated);
#endif
    for (RendererKind kind : kinds) {
        SCOPED_TRACE(rendererKindName(kind));
        WindowOptions opt;
        opt.frames = 2;
        opt.sound = false;
        opt.renderer = kind;
        ASSERT_EQ(runWindowed(world, opt), 0);
        const std::string& used = Display::rendererInUse();
        if (kind == RendererKind::Software) {
            EXPECT_EQ(used, "software");
        } else if (!gl.empty()) {
            // Auto falls back to software only when the OpenGL string names a CPU rasteriser,
            // while Accelerated keeps the GL renderer even then. With an empty string neither
            // outcome is checked.
            bool software = kind == RendererKind::Auto && isSoftwareRasteriser(gl);
            EXPECT_EQ(used == "software", software) << gl << ": " << Display::rendererReason();
        }
        EXPECT_EQ(log.count("Renderer: " + Display::rendererReason()), 1) << "the choice is logged once";
        // The world and the log are reused for the next kind, so old lines must go for the count
        // of one to hold per run.
        log.lines.clear();
    }
}

}  // namespace

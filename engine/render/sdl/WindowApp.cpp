// The window loop: events, fixed-step logic, drawing and presenting.
#include "engine/render/sdl/WindowApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/sdl/FrameClock.h"
#include "engine/render/sdl/RendererPick.h"
#include "engine/render/sdl/SceneRenderer.h"
#include "engine/render/sdl/SdlInput.h"

namespace engine {

namespace {

bool displayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    // With no display SDL would quietly pick its offscreen driver and nobody would see the game.
    auto set = [](const char* v) { return std::getenv(v) && *std::getenv(v); };
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// Sound that started before the device opened (music that plays when its scene loads) goes on in it.
void openSound(World& world) {
    NullAudio* before = Audio::null();
    std::vector<AudioSource*> carry;
    if (before)
        for (AudioSource* s : world.findAll<AudioSource>())
            if (before->isPlaying(*s) && (s->music || s->loop)) carry.push_back(s);
    Audio::setBackend(std::make_unique<SdlAudio>());
    for (AudioSource* s : carry) s->Play();
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

// Leaving fullscreen puts the window back at its last windowed size, with or without a window
// manager to do it, and the renderer's output follows before the next frame is drawn.
void setFullscreen(Window& w, bool on, int windowedW, int windowedH) {
    SDL_SetWindowFullscreen(w.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on) SDL_SetWindowSize(w.window, windowedW, windowedH);
    SDL_PumpEvents();
}

PointerSpace pointerSpace(const Window& w, const SceneRenderer& scene) {
    PointerSpace p;
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(w.window, &ww, &wh);
    SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
    p.box = scene.letterbox();
    p.windowW = static_cast<float>(ww);
    p.windowH = static_cast<float>(wh);
    p.pixelsPerPoint = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.f;
    return p;
}

}  // namespace

int runWindowed(World& world, const WindowOptions& opt) {
    if (!displayAvailable()) {
        Log::error("No display to open a window on. Run with --headless (add --screenshot FILE for a picture), or start a display first (for example xvfb-run).");
        return 1;
    }
    // The probe runs before this process talks to the display.
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    std::string probedGl = opt.renderer == RendererKind::Auto && !(driver && *driver) ? probeGlRenderer() : "";
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A software renderer blits its frame straight to the window, not through a GL context of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("Couldn't start the video system: ") + SDL_GetError());
        return 1;
    }
    Window w;
    int width = opt.width, height = opt.height;
    SDL_Rect usable;
    if (opt.fitScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // A size remembered from a larger screen still fits this one.
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (opt.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    w.window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (!w.window) {
        Log::error(std::string("Couldn't open the window: ") + SDL_GetError());
        return 1;
    }
    SDL_SetWindowMinimumSize(w.window, 320, 180);
    PickedRenderer picked = pickRenderer(w.window, opt.renderer, opt.vsync, probedGl);
    w.renderer = picked.renderer;
    if (!w.renderer) {
        Log::error("Couldn't make a renderer: " + picked.reason);
        return 1;
    }
    Display::setRendererInUse(picked.name, picked.reason);
    Log::info("Renderer: " + picked.reason);
    if (opt.sound) openSound(world);

    SceneRenderer scene(w.renderer);
    SdlInput input;
    FrameClock clock(Time::fixedDelta, 5);
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    long long ran = 0;
    bool fullscreen = opt.fullscreen;
    Display::requestFullscreen(fullscreen);
    int windowedW = width, windowedH = height;
    scene.draw(world);
    SDL_RenderPresent(w.renderer);

    while (!world.quitRequested() && (opt.frames < 0 || ran < opt.frames)) {
        PointerSpace space = pointerSpace(w, scene);
        SDL_Event e;
        bool resized = false;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                resized = true;
                bool windowed = !fullscreen && !(SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
                if (windowed && (e.window.data1 != windowedW || e.window.data2 != windowedH)) {
                    windowedW = e.window.data1;
                    windowedH = e.window.data2;
                    if (opt.sizeChanged) opt.sizeChanged(windowedW, windowedH);
                }
            }
            switch (input.translate(e, space, world.input())) {
                case SdlInput::Action::Quit: world.quit(); break;
                case SdlInput::Action::ToggleFullscreen: Display::requestFullscreen(!Display::fullscreen()); break;
                case SdlInput::Action::None: break;
            }
        }
        if (Display::fullscreen() != fullscreen) {
            fullscreen = Display::fullscreen();
            setFullscreen(w, fullscreen, windowedW, windowedH);
            resized = true;
        }
        if (world.quitRequested()) break;
        Uint64 now = SDL_GetPerformanceCounter();
        int due = clock.advance(static_cast<double>(now - last) * tick);
        last = now;
        for (int i = 0; i < due && !world.quitRequested() && (opt.frames < 0 || ran < opt.frames); ++i, ++ran) world.step();
        if (due > 0 || resized) {
            scene.draw(world);
            SDL_RenderPresent(w.renderer);
        }
        // Sleep until the next frame is due, counting the time this pass took.
        double wait = clock.untilNextFrame() - static_cast<double>(SDL_GetPerformanceCounter() - last) * tick;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    if (opt.sound) Audio::setBackend(nullptr);
    return 0;
}

}  // namespace engine

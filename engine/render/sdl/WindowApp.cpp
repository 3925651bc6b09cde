// The window loop: events, fixed-step logic, drawing and presenting.
#include "engine/render/sdl/WindowApp.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/sdl/FrameClock.h"
#include "engine/render/sdl/FrameReport.h"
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

/// One pass of the window loop: events, the logic frames due, drawing once when any ran (or the
/// window changed size).
class WindowLoop {
public:
    WindowLoop(World& world, const WindowOptions& opt, Window& w, int width, int height)
        : world_(world), opt_(opt), w_(w), scene_(w.renderer), clock_(Time::fixedDelta, 5),
          tick_(1.0 / static_cast<double>(SDL_GetPerformanceFrequency())), fullscreen_(opt.fullscreen),
          windowedW_(width), windowedH_(height), report_(world, opt.profileFrames) {
        last_ = SDL_GetPerformanceCounter();
        Display::requestFullscreen(fullscreen_);
        scene_.draw(world_);
        if (opt_.notice) scene_.drawNotice(opt_.notice());
        SDL_RenderPresent(w_.renderer);
    }

    /// False once the run is over: the game quit, the window closed or the frames have run.
    bool pass() {
        if (!running()) return false;
        PointerSpace space = pointerSpace(w_, scene_);
        SDL_Event e;
        bool resized = false;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                resized = true;
                bool windowed = !fullscreen_ && !(SDL_GetWindowFlags(w_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
                if (windowed && (e.window.data1 != windowedW_ || e.window.data2 != windowedH_)) {
                    windowedW_ = e.window.data1;
                    windowedH_ = e.window.data2;
                    if (opt_.sizeChanged) opt_.sizeChanged(windowedW_, windowedH_);
                }
            }
            switch (input_.translate(e, space, world_.input())) {
                case SdlInput::Action::Quit: world_.quit(); break;
                case SdlInput::Action::ToggleFullscreen: Display::requestFullscreen(!Display::fullscreen()); break;
                case SdlInput::Action::None: break;
            }
        }
        if (Display::fullscreen() != fullscreen_) {
            fullscreen_ = Display::fullscreen();
            setFullscreen(w_, fullscreen_, windowedW_, windowedH_);
            resized = true;
        }
        if (world_.quitRequested()) return false;
        Uint64 now = SDL_GetPerformanceCounter();
        int due = clock_.advance(static_cast<double>(now - last_) * tick_);
        last_ = now;
        for (int i = 0; i < due && running(); ++i, ++ran_) {
            world_.step();
            report_.afterLogic();
        }
        if (due > 0 || resized) {
            Uint64 drawStart = SDL_GetPerformanceCounter();
            scene_.draw(world_);
            if (opt_.notice) scene_.drawNotice(opt_.notice());
            SDL_RenderPresent(w_.renderer);
            report_.drew(static_cast<double>(SDL_GetPerformanceCounter() - drawStart) * tick_ * 1e6);
        }
        return true;
    }

    /// Sleeps until the next frame is due, counting the time this pass took.
    void sleepUntilDue() const {
        double wait = clock_.untilNextFrame() - static_cast<double>(SDL_GetPerformanceCounter() - last_) * tick_;
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }

private:
    bool running() const { return !world_.quitRequested() && (opt_.frames < 0 || ran_ < opt_.frames); }

    World& world_;
    const WindowOptions& opt_;
    Window& w_;
    SceneRenderer scene_;
    SdlInput input_;
    FrameClock clock_;
    double tick_;
    Uint64 last_ = 0;
    long long ran_ = 0;
    bool fullscreen_;
    int windowedW_, windowedH_;
    FrameReport report_;
};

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
#ifdef __EMSCRIPTEN__
    // In the browser this function never returns and its frame is given up (see below): the
    // window lives on the heap for the page's life.
    Window& w = *new Window;
#else
    Window w;
#endif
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
    Display::setRendererInUse(picked.name, picked.reason, opt.renderer);
    Log::info("Renderer: " + picked.reason);
    if (opt.sound) openSound(world);

#ifdef __EMSCRIPTEN__
    // The browser calls each pass from its animation frames. Setting the loop up throws to the
    // page's event loop; the stack is given back up to the outermost caller that has something to
    // destroy (the runner, which holds the world, and keeps its frame): what the loop needs from
    // the frames below it is copied to the heap first.
    auto* loop = new WindowLoop(world, *new WindowOptions(opt), w, width, height);
    emscripten_set_main_loop_arg(
        [](void* arg) {
            try {
                if (static_cast<WindowLoop*>(arg)->pass()) return;
            } catch (const std::exception& e) {
                Log::error(std::string("stopped: ") + e.what());
            }
            emscripten_cancel_main_loop();
        },
        loop, 0, 1);
#else
    WindowLoop loop(world, opt, w, width, height);
    while (loop.pass()) loop.sleepUntilDue();
#endif
    if (opt.sound) Audio::setBackend(nullptr);
    return 0;
}

}  // namespace engine

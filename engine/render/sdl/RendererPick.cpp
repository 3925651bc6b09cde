// Renderer choice: the accelerated renderer's OpenGL string decides whether it is worth its cost.
#include "engine/render/sdl/RendererPick.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define EDGEGUARD_GL_PROBE 1
#include <poll.h>       // Required for: poll (the probe's time limit)
#include <signal.h>     // Required for: kill
#include <sys/wait.h>   // Required for: waitpid
#include <unistd.h>     // Required for: fork, pipe, _exit
#endif

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without pulling in the GL headers

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string driverName(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && info.name ? info.name : "";
}

// The current context's renderer string (the GL renderers make their context current), or "".
std::string glRendererString() {
    if (!SDL_GL_GetCurrentContext()) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* s = getString ? getString(kGlRenderer) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

PickedRenderer software(SDL_Window* window, std::string reason) {
    PickedRenderer p;
    p.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!p.renderer) {
        p.reason = std::string("no renderer: ") + SDL_GetError();
        return p;
    }
    p.name = driverName(p.renderer);
    p.reason = std::move(reason);
    return p;
}

#ifdef EDGEGUARD_GL_PROBE
// In the child: a hidden window with a GL context, its renderer string on `fd`, and out.
[[noreturn]] void probeChild(int fd) {
    std::string gl;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
        if (c) gl = glRendererString();
    }
    std::size_t off = 0;
    while (off < gl.size()) {
        ssize_t n = write(fd, gl.data() + off, gl.size() - off);
        if (n <= 0) break;
        off += static_cast<std::size_t>(n);
    }
    _exit(0);  // no exit handlers: the parent's files and libraries are the parent's
}
#endif

}  // namespace

std::string probeGlRenderer() {
#ifdef EDGEGUARD_GL_PROBE
    int fds[2];
    if (pipe(fds) != 0) return "";
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return "";
    }
    if (pid == 0) {
        close(fds[0]);
        probeChild(fds[1]);
    }
    close(fds[1]);
    std::string out;
    char buf[256];
    // A display that hangs the probe costs at most 5 s; the game then asks in-process.
    pollfd p{fds[0], POLLIN, 0};
    bool done = false;
    while (poll(&p, 1, 5000) > 0) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) {
            done = n == 0;
            break;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (!done) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return done ? out : "";
#else
    return "";
#endif
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
    static constexpr std::array<std::string_view, 6> kCpu{"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader",
                                                          "gdi generic"};
    const std::string s = lower(glRenderer);
    return std::any_of(kCpu.begin(), kCpu.end(), [&](std::string_view k) { return s.find(k) != std::string::npos; });
}

PickedRenderer pickRenderer(SDL_Window* window, RendererKind wanted, bool vsync, const std::string& probedGl) {
    const char* forced = std::getenv("SDL_RENDER_DRIVER");
    if (forced && *forced) {
        PickedRenderer p;
        p.renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        if (!p.renderer) return software(window, std::string("software (SDL_RENDER_DRIVER=") + forced + " failed)");
        p.name = driverName(p.renderer);
        p.reason = p.name + " (SDL_RENDER_DRIVER=" + forced + ")";
        return p;
    }
    if (wanted == RendererKind::Software) return software(window, "software (asked for)");
    if (wanted == RendererKind::Auto && isSoftwareRasteriser(probedGl))
        return software(window, "software (the only OpenGL here is " + probedGl + ", which draws on the CPU)");

    PickedRenderer p;
    p.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!p.renderer) return software(window, std::string("software (no accelerated renderer: ") + SDL_GetError() + ")");
    p.name = driverName(p.renderer);
    const std::string gl = glRendererString();
    if (wanted == RendererKind::Accelerated) {
        p.reason = p.name + (gl.empty() ? "" : " on " + gl) + " (asked for)";
        return p;
    }
    if (isSoftwareRasteriser(gl)) {
        // The GL renderer on a CPU rasteriser costs about a core; SDL's own blitter a tenth of that.
        SDL_DestroyRenderer(p.renderer);
        return software(window, "software (the only OpenGL here is " + gl + ", which draws on the CPU)");
    }
    p.reason = p.name + (gl.empty() ? "" : " on " + gl);
    return p;
}

}  // namespace engine

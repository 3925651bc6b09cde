// What the window shows and what the game asks of it: the renderer in use, the fullscreen wish.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// Which SDL renderer a window draws with. Auto takes the accelerated one unless the only OpenGL
/// is a software rasteriser, where SDL's own software renderer draws the same frames far cheaper.
enum class RendererKind { Auto = 0, Accelerated = 1, Software = 2 };

/// "auto", "accelerated", "software".
const char* rendererKindName(RendererKind k);
/// False for any other text.
bool parseRendererKind(std::string_view text, RendererKind& out);

/// Shared between the game (a settings panel) and the window backend, which reads the requests
/// between frames. Headless runs have no window: requests are kept and nothing else happens.
class Display {
public:
    /// Asks the window to go fullscreen (true) or back to a window; the backend applies it.
    static void requestFullscreen(bool on) { fullscreen_ = on; }
    /// The fullscreen state asked for last (or the one the window started with).
    static bool fullscreen() { return fullscreen_; }

    /// The renderer the window draws with ("software", "opengl"; empty without a window) and why
    /// it was picked, for the settings panel and the log.
    static const std::string& rendererInUse() { return renderer_; }
    static const std::string& rendererReason() { return reason_; }
    /// The choice the window was started with.
    static RendererKind rendererAsked() { return asked_; }
    static void setRendererInUse(std::string name, std::string reason, RendererKind asked) {
        renderer_ = std::move(name);
        reason_ = std::move(reason);
        asked_ = asked;
    }

private:
    static inline bool fullscreen_ = false;
    static inline std::string renderer_, reason_;
    static inline RendererKind asked_ = RendererKind::Auto;
};

}  // namespace engine

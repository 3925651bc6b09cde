// The game in a window: SDL window and renderer, sound, input, fixed 60 Hz logic and drawing.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Display.h"
#include "engine/render/headless/Screenshot.h"

namespace engine {

class World;

struct WindowOptions {
    std::string title = "Edgeguard";
    /// Window size in screen points; the design space is letterboxed into it and follows resizes.
    int width = 1280;
    int height = 720;
    /// Shrink the size to the screen's usable area (a size remembered from a larger screen).
    bool fitScreen = false;
    bool fullscreen = false;
    /// Stop after this many logic frames (below 0: run until the game quits or the window closes).
    long long frames = -1;
    /// Open the sound device (SDL2_mixer) for the run.
    bool sound = true;
    /// Wait for the screen's refresh when presenting.
    bool vsync = true;
    /// Which renderer draws (see RendererPick.h); the one in use goes to Display::rendererInUse().
    RendererKind renderer = RendererKind::Auto;
    /// Called with the window's size in points whenever the player changes it (not fullscreen),
    /// so that the caller can remember it.
    std::function<void(int w, int h)> sizeChanged;
    /// Log the frame profile (logic phases and drawing, µs per frame) every this many logic frames; 0: never.
    long long profileFrames = 0;
    /// A short line shown over the top of every frame while it returns text (progress that
    /// cannot be saved); empty: nothing. Asked once per drawn frame.
    std::function<std::string()> notice;
};

/// Runs the world's loaded scene in a resizable window until it quits, the window is closed or
/// `frames` have run. Logic runs in fixed frames of Time::fixedDelta from an accumulator (at most
/// 5 frames of backlog), and each batch of logic frames is drawn once. The pointer (mouse or
/// first finger) goes into world.input() in design pixels; Escape and the back key are
/// Key::Escape; F11 and Display::requestFullscreen switch fullscreen, and the next frame is drawn
/// at the new size. The renderer follows `renderer` (pickRenderer). Without a display (and no SDL_VIDEODRIVER chosen) it says how to run headless and
/// returns 1; otherwise it returns 0. The world's beforeFrame and afterFrame hooks are left free.
/// In the browser the loop runs in the page's animation frames and this never returns.
int runWindowed(World& world, const WindowOptions& options = {});

}  // namespace engine

// Chooses the SDL renderer of a window: accelerated on a real GPU, software over a software GL.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/render/Display.h"

namespace engine {

/// Whether an OpenGL renderer string names a rasteriser that runs on the CPU (Mesa's llvmpipe,
/// softpipe and swrast, and the like). Case is ignored.
bool isSoftwareRasteriser(std::string_view glRenderer);

struct PickedRenderer {
    SDL_Renderer* renderer = nullptr;
    /// SDL's driver name ("software", "opengl", "opengles2").
    std::string name;
    /// One line for the log: what was picked and why.
    std::string reason;
};

/// The OpenGL renderer string of this display, read in a short-lived child process so that the
/// GL driver's memory (about 60 MB for llvmpipe) never lands in the game's own. Call it before
/// SDL's video system starts (the child opens a display connection of its own). Empty where
/// there is no such probe (no fork on the platform) or when it fails; then pickRenderer asks the
/// accelerated renderer itself.
std::string probeGlRenderer();

/// Makes the renderer of `window`. Auto takes SDL's software renderer when the OpenGL renderer
/// string (`probedGl`, or else the one of the accelerated renderer made to find out) names a
/// software rasteriser, and the accelerated renderer otherwise. Accelerated falls back to software
/// when it cannot be made. A driver named in SDL_RENDER_DRIVER is honoured as it is. `renderer` is
/// null, with SDL's error in `reason`, when nothing works.
PickedRenderer pickRenderer(SDL_Window* window, RendererKind wanted, bool vsync, const std::string& probedGl = {});

}  // namespace engine

// Pictures of the world without a display: the software renderer drawing into a surface.
#pragma once

#include <SDL.h>

#include <string>

namespace engine {

class World;

/// Draws the world as a window of w × h pixels would show it, with SDL's software renderer (the
/// same pixels as the software renderer in a window). Needs no display or video driver. Null,
/// with an error line, when it cannot; free the surface with SDL_FreeSurface.
SDL_Surface* renderOffscreen(World& world, int w = 1280, int h = 720);

/// Writes the current world as a w × h PNG. False, with an error line, when it cannot; a file
/// already at `png` is then left as it was.
bool saveScreenshot(World& world, const std::string& png, int w = 1280, int h = 720);

}  // namespace engine

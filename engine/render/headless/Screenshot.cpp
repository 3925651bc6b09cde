// Offscreen frames and PNG screenshots.
#include "engine/render/headless/Screenshot.h"

#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/sdl/SceneRenderer.h"

namespace engine {

// Draws the world into a memory surface and, for screenshots, encodes that surface as a PNG. The
// surface outlives its renderer and passes to the caller, so saveScreenshot frees it once encoding
// is over, before looking at the result.
SDL_Surface* renderOffscreen(World& world, int w, int h) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        Log::error(std::string("Screenshot: no surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (!r) {
        Log::error(std::string("Screenshot: no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    {
        // The inner block ends the scene renderer's life before the SDL renderer it was built on
        // is destroyed.
        SceneRenderer scene(r);
        scene.draw(world);
        // SDL may batch draw commands; flushing carries them out so the pixels are in the surface.
        SDL_RenderFlush(r);
    }
    SDL_DestroyRenderer(r);
    return target;
}

bool saveScreenshot(World& world, const std::string& png, int w, int h) {
    SDL_Surface* s = renderOffscreen(world, w, h);
    if (!s) return false;
    // Written beside the target and renamed over it, so a failed write never leaves half a file.
    std::string part = png + ".part";
    bool ok = IMG_SavePNG(s, part.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        Log::error("Couldn't write the screenshot " + png + ": " + IMG_GetError());
        std::remove(part.c_str());
        return false;
    }
    std::error_code ec;
    // Until this rename succeeds `png` is untouched; on failure only the part file is removed.
    std::filesystem::rename(part, png, ec);
    if (ec) {
        Log::error("Couldn't write the screenshot " + png + ": " + ec.message());
        std::remove(part.c_str());
        return false;
    }
    return true;
}

}  // namespace engine

// SVG rasterisation with SDL2_image, texture upload, and the cache's eviction.
#include "engine/render/sdl/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/sdl/SvgSize.h"

namespace engine {

namespace {
// Loads SVG files by name, rasterises them near the requested scale and keeps the textures within
// a memory budget. get() first asks art() for the file's text and declared size, then looks for a
// raster under the name and a rounded scale, and calls rasterise() when there is none. Source
// texts stay in memory for further scales, while rasters are evicted in endFrame(). `frame_` dates
// each use and `bytes_` must match the sum of the stored rasters.
constexpr int kMaxSide = 4096;
constexpr long long kIdleFrames = 600;

// Expects 32-bit pixels with alpha in the top byte, which is why rasterise() converts first. A
// failed lock counts as not opaque, so the texture is not reported as fit for copying without
// blending.
bool allOpaque(SDL_Surface* s) {
    if (SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        // Steps by pitch, since rows may be padded beyond the width.
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & 0xff000000u) != 0xff000000u) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string artDir) : renderer_(renderer), dir_(std::move(artDir)) {}

TextureCache::~TextureCache() {
    for (auto& [key, e] : rasters_) SDL_DestroyTexture(e.tex.texture);
}

void TextureCache::fail(const std::string& name, const std::string& why) {
    Log::error("Picture art/" + name + ".svg: " + why + "; drawn as a box");
}

TextureCache::Art* TextureCache::art(const std::string& name) {
    auto it = art_.find(name);
    if (it != art_.end()) return it->second.ok ? &it->second : nullptr;
    // The entry exists with `ok` false before any check, so each early return below leaves a
    // remembered failure that later calls answer without reading or logging again.
    Art& a = art_[name];
    // Names must stay below the art folder. The empty test comes first because front() needs a
    // character.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        fail(name, "not a picture name");
        return nullptr;
    }
    std::ifstream in(dir_ + "/" + name + ".svg", std::ios::binary);
    if (!in) {
        fail(name, "no such file");
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    a.text = ss.str();
    if (!svgDeclaredSize(a.text, a.size)) {
        fail(name, "no width, height or viewBox on its <svg> element");
        return nullptr;
    }
    a.ok = true;
    return &a;
}

bool TextureCache::naturalSize(const std::string& name, Vec2& size) {
    Art* a = art(name);
    if (!a) return false;
    size = a->size;
    return true;
}

bool TextureCache::rasterise(const std::string& name, const Art& a, float scale, Entry& out) {
    float longest = std::max(a.size.x, a.size.y);
    // Caps the longer side: 800 units at scale 10 are limited to 4096 / 800 = 5.12.
    scale = std::min(scale, kMaxSide / longest);
    int w = std::max(1, static_cast<int>(std::ceil(a.size.x * scale)));
    SDL_RWops* rw = SDL_RWFromConstMem(a.text.data(), static_cast<int>(a.text.size()));
    // Height 0 lets SDL2_image derive it from the width and the picture's proportions. The stream
    // reads `a.text` in place and is not closed by the loader, hence the close below.
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    ++rasterisations_;
    if (!raw) {
        fail(name, std::string("cannot be rasterised: ") + IMG_GetError());
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        fail(name, std::string("cannot be converted: ") + SDL_GetError());
        return false;
    }
    bool opaque = allOpaque(s);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    out.tex = {t, s->w, s->h, opaque};
    // Four bytes per pixel, so 512 x 256 counts as 524288 towards the budget.
    out.bytes = static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
    SDL_FreeSurface(s);
    if (!t) {
        fail(name, std::string("no texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return true;
}

const TextureCache::Texture* TextureCache::get(const std::string& name, float scale) {
    // The negated comparison also turns away NaN, and log2 below needs a positive, finite scale.
    if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
    Art* a = art(name);
    if (!a) return nullptr;
    // Eight steps per doubling: scale 1 gives 0, 1.04 also 0, 1.05 gives 1 and 2 gives 8. The
    // first scale asked for in a step sets the raster's size for the others.
    long bucket = std::lround(std::log2(scale) * 8);
    std::string key = name;
    key += '#';
    key += std::to_string(bucket);
    auto it = rasters_.find(key);
    if (it == rasters_.end()) {
        Entry e;
        // One failed scale disables the picture at all scales, because art() is asked before the
        // rasters.
        if (!rasterise(name, *a, scale, e)) {
            a->ok = false;  // reported; boxes from now on
            return nullptr;
        }
        bytes_ += e.bytes;
        it = rasters_.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.tex;
}

void TextureCache::endFrame() {
    // Destroys the texture and takes its bytes off the total before the erase invalidates the
    // entry, then returns the next iterator for the sweep.
    auto drop = [this](auto it) {
        SDL_DestroyTexture(it->second.tex.texture);
        bytes_ -= it->second.bytes;
        return rasters_.erase(it);
    };
    for (auto it = rasters_.begin(); it != rasters_.end();)
        it = frame_ - it->second.lastUsed > kIdleFrames ? drop(it) : std::next(it);
    if (bytes_ > budget_) {
        // Gathers ages and keys first, since dropping changes the map. Rasters used in this frame
        // are left out, so the total may stay over budget.
        std::vector<std::pair<long long, std::string>> byAge;
        for (auto& [key, e] : rasters_)
            if (e.lastUsed < frame_) byAge.emplace_back(e.lastUsed, key);
        std::sort(byAge.begin(), byAge.end());
        for (auto& [used, key] : byAge) {
            // Stops as soon as the total fits: with a budget of 64, a total of 70 and oldest
            // rasters of 4 and 5, both go and 61 remains.
            if (bytes_ <= budget_) break;
            drop(rasters_.find(key));
        }
    }
    // Advances last, so the tests above still see this frame's rasters as current.
    ++frame_;
}

}  // namespace engine

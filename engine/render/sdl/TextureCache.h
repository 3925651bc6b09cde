// Pictures of content/art rasterised for one renderer at the size they are drawn, cached.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

/// SVG art is rasterised when first drawn, close to the size it is drawn at (sizes within 1/8
/// of an octave share one raster), so no frame scales a large picture down. A picture that is
/// missing or broken is reported once by name and `get` returns null for it from then on.
class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        /// Every pixel fully opaque: may be copied without blending.
        bool opaque = false;
    };

    TextureCache(SDL_Renderer* renderer, std::string artDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The size the picture declares, in SVG units (100 per world unit for world art, design
    /// pixels for interface art). False (reported once) when it cannot be read.
    bool naturalSize(const std::string& name, Vec2& size);
    /// The picture rasterised at about `scale` × its natural size. Valid until endFrame().
    const Texture* get(const std::string& name, float scale);
    /// Call after each drawn frame: frees rasters unused for 10 s, then the least recently used
    /// ones while the total is over the budget.
    void endFrame();

    std::size_t bytes() const { return bytes_; }
    void setBudget(std::size_t bytes) { budget_ = bytes; }
    /// Rasterisations so far (each is a file read and an SVG render).
    int rasterisations() const { return rasterisations_; }

private:
    struct Art {
        bool ok = false;
        Vec2 size;
        std::string text;  // file contents, kept for later rasters
    };
    struct Entry {
        Texture tex;
        std::size_t bytes = 0;
        long long lastUsed = 0;
    };
    Art* art(const std::string& name);
    void fail(const std::string& name, const std::string& why);
    bool rasterise(const std::string& name, const Art& a, float scale, Entry& out);

    SDL_Renderer* renderer_;
    std::string dir_;
    std::unordered_map<std::string, Art> art_;
    std::unordered_map<std::string, Entry> rasters_;
    std::size_t bytes_ = 0;
    std::size_t budget_ = 64u << 20;
    long long frame_ = 0;
    int rasterisations_ = 0;
};

}  // namespace engine

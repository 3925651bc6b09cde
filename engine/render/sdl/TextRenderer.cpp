// Text layout into a surface per text, uploaded once and tinted when drawn.
#include "engine/render/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/sdl/FontFile.h"
#include "engine/render/sdl/TextLayout.h"

namespace engine {

namespace {
// Turns each distinct text and layout into one white texture, then tints and copies it when drawn.
// Both draw() and bounds() go through render(), which looks in the cache first and otherwise opens
// the font, lays out the lines and composes them on a surface. Fonts stay open until destruction,
// while textures expire by the frame counter that endFrame() advances. endFrame() therefore has to
// run once per frame, after the drawing.
constexpr long long kIdleFrames = 60;
constexpr int kMaxPixelSize = 512;
}  // namespace

std::string TextRenderer::fontPath(bool bold) { return fontFile(bold); }

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer), ttf_(TTF_Init() == 0) {
    if (!ttf_) Log::error(std::string("Text: SDL2_ttf does not start: ") + TTF_GetError());
}

// Fonts are closed before SDL2_ttf shuts down, and the renderer must still exist when its textures
// are destroyed.
TextRenderer::~TextRenderer() {
    for (auto& [key, r] : cache_) SDL_DestroyTexture(r.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttf_) TTF_Quit();
}

TTF_Font* TextRenderer::font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = ttf_ ? TTF_OpenFont(fontPath(bold).c_str(), pixelSize) : nullptr;
    if (!f && ttf_ && !reported_) {
        reported_ = true;
        Log::error("Text: cannot open the font " + fontPath(bold) + ": " + TTF_GetError() + "; texts are not drawn");
    }
    // A failed open is stored as null too, so the file is not tried again for every text at that
    // size.
    fonts_[key] = f;
    return f;
}

TextRenderer::Rendered* TextRenderer::render(const std::string& text, int pixelSize, bool bold, TextAlign align, int wrapWidth,
                                             const std::vector<int>& tabStops) {
    // The key holds what changes the pixels or the layout. Colour is absent because draw() applies
    // it to the finished texture. The text comes last, so commas or colons in it cannot be
    // mistaken for the fields before it: wrap 200 with a stop at 40 ends in ":200,40:" and the
    // text.
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(static_cast<int>(align)) + ":" + std::to_string(wrapWidth);
    for (int s : tabStops) key += "," + std::to_string(s);
    key += ":" + text;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    auto measure = [f](std::string_view s) {
        int w = 0;
        // SDL2_ttf needs a terminated string, which a view does not promise, hence the copy. A
        // failed measurement counts as width 0.
        TTF_SizeUTF8(f, std::string(s).c_str(), &w, nullptr);
        return w;
    };
    int space = std::max(1, measure(" "));
    std::vector<TextLine> lines = layoutText(text, wrapWidth, space * 8, measure, tabStops);
    // Starts at 1 so that a text of spaces alone, whose lines have width 0, still gets a valid
    // surface.
    int blockW = 1;
    for (const TextLine& l : lines) blockW = std::max(blockW, l.width);
    int skip = TTF_FontLineSkip(f);
    int blockH = std::max(1, static_cast<int>(lines.size()) * skip);
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, blockW, blockH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    // The background is transparent white, not black, so filtering at glyph edges does not mix in
    // a dark fringe.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& l = lines[i];
        // Lines are aligned within the widest line; bounds() aligns the block in the rectangle.
        // With a block of 100 and a line of 60 the offset is 0 left, 20 centred and 40 right.
        int offset = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (blockW - l.width) / 2 : blockW - l.width;
        for (const TextLine::Run& run : l.runs) {
            // White glyphs let the colour modulation in draw() produce the requested colour
            // unchanged.
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            // Copies the glyphs' alpha into the block as it is, without blending.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect dst{offset + run.x, static_cast<int>(i) * skip, s->w, s->h};
            SDL_BlitSurface(s, nullptr, block, &dst);
            SDL_FreeSurface(s);
        }
    }
    Rendered r;
    r.texture = SDL_CreateTextureFromSurface(renderer_, block);
    r.w = blockW;
    r.h = blockH;
    r.lastUsed = frame_;
    SDL_FreeSurface(block);
    // A failed upload is not cached, so the next call tries again.
    if (!r.texture) return nullptr;
    SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
    // Later insertions do not move map elements, so the pointer holds until endFrame() erases the
    // entry.
    return &cache_.emplace(std::move(key), r).first->second;
}

SDL_FRect TextRenderer::bounds(const std::string& text, int pixelSize, bool bold, TextAlign align, const SDL_FRect& rect,
                               const std::vector<int>& tabStops) {
    if (text.empty()) return {};
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // A width below one pixel becomes 0, which layoutText() takes as no wrapping.
    int wrap = std::max(0, static_cast<int>(rect.w));
    Rendered* r = render(text, pixelSize, bold, align, wrap, tabStops);
    if (!r) return {};
    float w = static_cast<float>(r->w), h = static_cast<float>(r->h);
    float x = align == TextAlign::Left ? rect.x : align == TextAlign::Center ? rect.x + (rect.w - w) / 2 : rect.x + rect.w - w;
    // Whole pixels keep the glyphs sharp. A block taller than the rectangle sticks out equally
    // above and below, give or take the rounding.
    return SDL_FRect{std::round(x), std::round(rect.y + (rect.h - h) / 2), w, h};
}

void TextRenderer::draw(const std::string& text, int pixelSize, bool bold, TextAlign align, const SDL_FRect& rect, SDL_Color color,
                        const std::vector<int>& tabStops) {
    if (text.empty() || color.a == 0) return;
    SDL_FRect dst = bounds(text, pixelSize, bold, align, rect, tabStops);
    if (dst.w <= 0) return;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The size and wrap width are derived as in bounds(), so this finds the entry bounds() just
    // made or refreshed and the result is not null. Change both places together.
    Rendered* r = render(text, pixelSize, bold, align, std::max(0, static_cast<int>(rect.w)), tabStops);
    // Texts of different colours can share a texture, so the tint is set before every copy.
    SDL_SetTextureColorMod(r->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(r->texture, color.a);
    SDL_RenderCopyF(renderer_, r->texture, nullptr, &dst);
}

void TextRenderer::endFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A text last used in frame 10 survives the sweep of frame 70 and goes in that of frame
        // 71. Calling bounds() counts as use.
        if (frame_ - it->second.lastUsed > kIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace engine

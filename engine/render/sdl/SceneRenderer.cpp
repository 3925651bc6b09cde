// The frame: bars, background, world, interface and the onGui pass; shared drawing helpers.
#include "engine/render/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Loader.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

// A white disc with a soft edge, for particles without a picture.
SDL_Texture* makeDot(SDL_Renderer* r) {
    constexpr int n = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < n; ++y) {
        // The pitch counts bytes and may exceed 32 * 4, so the row offset is taken on a byte
        // pointer before the cast to pixels.
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < n; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // With d = 1 at the rim, alpha is full up to d = 0.75 and falls to 0 at the edge: d =
            // 0.9 gives 0.4, about 102 of 255. The corners have d above 1 and clamp to 0.
            float a = std::clamp((1 - d) * 4, 0.f, 1.f);
            row[x] = (static_cast<Uint32>(a * 255) << 24) | 0x00ffffffu;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

SDL_Color toSdl(Color c) {
    // Clamping comes before the cast because a value above 1 would otherwise wrap around in the
    // byte. 0.5 gives 127.5, which rounds to 128.
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string artDir)
    : renderer_(renderer),
      textures_(renderer, artDir.empty() ? ContentLoader::instance().root() + "/art" : std::move(artDir)),
      text_(renderer),
      dot_(makeDot(renderer)) {
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, this stays false and camera turns are drawn exactly, as
    // on an accelerated one.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SceneRenderer::~SceneRenderer() {
    // The renderer is borrowed, but the dot is owned here. SDL frees a renderer's textures along
    // with it, so this object has to go before the renderer does.
    if (dot_) SDL_DestroyTexture(dot_);
}

Letterbox SceneRenderer::letterbox() const {
    // After a draw the stored box is returned even if the window has since been resized, so it
    // matches the picture that was drawn.
    if (drawn_) return box_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::fit(w, h);
}

// Undoes the camera's position and turn, scales to pixels, and flips y because world y points up
// and output y down. With an unturned camera at the origin, a 1280 × 720 box at 0,0 and 40 pixels
// per unit, (2, 1) lands on (720, 320).
Vec2 SceneRenderer::toOutput(Vec2 p) const {
    Vec2 d = rotate(p - view_.center, -view_.rotation);
    return {box_.x + box_.w / 2 + d.x * view_.ppu, box_.y + box_.h / 2 - d.y * view_.ppu};
}

SDL_FRect SceneRenderer::toOutput(const UIRect::Rect& r) const {
    float s = box_.scale();
    return {box_.x + r.x * s, box_.y + r.y * s, r.w * s, r.h * s};
}

// A null rectangle stands for the whole design space. Others are cut to the letterbox, so nothing
// clipped here can spill onto the black bars.
void SceneRenderer::setClip(const UIRect::Rect* design) {
    SDL_FRect f = design ? toOutput(*design) : SDL_FRect{box_.x, box_.y, box_.w, box_.h};
    float x0 = std::max(f.x, box_.x), y0 = std::max(f.y, box_.y);
    float x1 = std::min(f.x + f.w, box_.x + box_.w), y1 = std::min(f.y + f.h, box_.y + box_.h);
    // Edges round outwards to keep partly covered pixels: 10.4 to 20.2 becomes 10 to 21, a width
    // of 11. Where the rectangles do not meet, the size is held at 0 instead of going negative.
    SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    r.w = std::max(0, static_cast<int>(std::ceil(x1)) - r.x);
    r.h = std::max(0, static_cast<int>(std::ceil(y1)) - r.y);
    // clip_ mirrors what SDL was last given through this method. Code that sets SDL's clip
    // directly leaves it stale, and a later equal request would then be skipped.
    if (r.x == clip_.x && r.y == clip_.y && r.w == clip_.w && r.h == clip_.h) return;
    clip_ = r;
    SDL_RenderSetClipRect(renderer_, &r);
}

void SceneRenderer::draw(World& world) {
    stats_ = {};
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    box_ = Letterbox::fit(ow, oh);
    drawn_ = true;
    // setClip never produces a negative size, so this value matches no request and the first
    // setClip of the frame is sure to reach SDL.
    clip_ = {-1, -1, -1, -1};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    Camera* cam = Camera::main;
    // The main camera may belong to another world or sit on an inactive object. The frame is then
    // drawn from the origin, unturned, over the default background.
    if (cam && (&cam->world() != &world || !cam->object().activeInHierarchy())) cam = nullptr;
    static const Color kNoCamera = Camera{}.background;
    SDL_Color bg = toSdl(cam ? cam->background : kNoCamera);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_FRect all{box_.x, box_.y, box_.w, box_.h};
    SDL_RenderFillRectF(renderer_, &all);
    view_.center = cam ? cam->transform().position() : Vec2{};
    view_.rotation = cam ? cam->transform().rotation() : 0.f;
    view_.ppu = box_.w / kWorldWidth;
    // The remainder folds the angle into -180..180 first, so a camera at 359° counts as turned by
    // -1° and stays within the limit.
    keepUpright_ = software_ && std::abs(std::remainder(view_.rotation, 360.f)) <= 5.f;

    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The world pass sets no clip of its own and relies on this one to stay off the bars.
    setClip(nullptr);
    drawWorld(world);
    drawUi(world);
    // The last interface element may have left its own clip behind.
    setClip(nullptr);
    Gui::drawPass(world, *this);
    SDL_RenderSetClipRect(renderer_, nullptr);
    textures_.endFrame();
    text_.endFrame();
}

void SceneRenderer::drawTexture(const UIRect::Rect& rect, const Sprite& texture, Color tint) {
    setClip(nullptr);
    drawPicture(toOutput(rect), texture.name, tint, 1);
}

void SceneRenderer::drawBox(Vec2 c, float w, float h, const std::string& name, Color tint) {
    // A box in a colour of its own per missing name, outlined, so several missing pictures can be told apart.
    std::size_t hash = std::hash<std::string>{}(name);
    SDL_Color tc = toSdl(tint);
    // Seven bits of the hash give 80 to 207 for a channel, and the tint then scales it: 207 with a
    // tint byte of 128 becomes 103. The shifts give red, green and blue separate bits.
    auto mix = [&](int shift, Uint8 t) { return static_cast<Uint8>((80 + static_cast<int>((hash >> shift) & 0x7f)) * t / 255); };
    SDL_FRect r{c.x - w / 2, c.y - h / 2, w, h};
    SDL_SetRenderDrawColor(renderer_, mix(0, tc.r), mix(8, tc.g), mix(16, tc.b), static_cast<Uint8>(tc.a * 200 / 255));
    SDL_RenderFillRectF(renderer_, &r);
    SDL_SetRenderDrawColor(renderer_, 40, 20, 50, tc.a);
    SDL_RenderDrawRectF(renderer_, &r);
    ++stats_.boxes;
}

void SceneRenderer::drawPicture(const SDL_FRect& dst, const std::string& sprite, Color tint, float fill) {
    if (fill <= 0 || dst.w <= 0 || dst.h <= 0) return;
    SDL_Color c = toSdl(tint);
    if (c.a == 0) return;
    // Without a picture name this is a plain tinted bar, filled from the left. It relies on the
    // blend mode set in draw().
    if (sprite.empty()) {
        SDL_FRect r{dst.x, dst.y, dst.w * fill, dst.h};
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    Vec2 nat;
    const TextureCache::Texture* t = nullptr;
    // The larger of the two ratios is asked for, so the more stretched axis has enough detail: a
    // 100 × 100 picture shown at 200 × 100 asks for scale 2.
    if (textures_.naturalSize(sprite, nat)) t = textures_.get(sprite, std::max(dst.w / nat.x, dst.h / nat.y));
    if (!t) {
        drawBox({dst.x + dst.w * fill / 2, dst.y + dst.h / 2}, dst.w * fill, dst.h, sprite, tint);
        return;
    }
    // Source and target are cut by the same fraction, so a partial fill crops the picture instead
    // of squeezing it. A 200 pixel texture at 0.25 uses 50 columns, and at least one is kept so
    // that a tiny fill has a source.
    SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(t->w) * fill))), t->h};
    SDL_FRect d{dst.x, dst.y, dst.w * fill, dst.h};
    // Blend mode and tints stay on the texture between draws, and other draws may use the same
    // one, so all three are set before the copy.
    SDL_SetTextureBlendMode(t->texture, t->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t->texture, c.a);
    SDL_RenderCopyF(renderer_, t->texture, &src, &d);
}

}  // namespace engine

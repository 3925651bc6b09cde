// The interface pass: images (with fills and button looks) and texts, in UiTree order.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/sdl/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Tints of a button's own image: held down, and not interactable.
constexpr Color kPressedLook{0.72f, 0.72f, 0.72f, 1};
constexpr Color kDisabledLook{0.55f, 0.55f, 0.55f, 1};

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void SceneRenderer::drawUi(World& world) {
    UiTree::collect(world, ui_);
    for (const UiNode& n : ui_) {
        if (n.alpha <= 0) continue;
        auto* img = n.object->get<Image>();
        auto* txt = n.object->get<Text>();
        if (!(img && img->enabled) && !(txt && txt->enabled)) continue;
        setClip(n.clipped ? &n.clip : nullptr);
        Color look = Color::white();
        if (auto* b = n.object->get<Button>(); b && b->enabled) {
            if (!b->interactable || !n.interactable)
                look = kDisabledLook;
            else if (b->pressed())
                look = kPressedLook;
        }
        if (img && img->enabled) drawImage(n, *img, look);
        if (txt && txt->enabled) drawText(n, *txt);
    }
}

void SceneRenderer::drawImage(const UiNode& n, const Image& img, Color look) {
    Color tint = times(img.color, look);
    tint.a *= n.alpha;
    // The fill keeps whatever value the game gave it; only the picture is cut to 0..1.
    float fill = img.filled ? std::clamp(img.fillAmount, 0.f, 1.f) : 1.f;
    if (!std::isfinite(fill)) fill = 0;
    ++stats_.images;
    drawPicture(toOutput(n.screen), img.sprite.name, tint, fill);
}

void SceneRenderer::drawText(const UiNode& n, const Text& t) {
    if (t.text.empty()) return;
    Color c = t.color;
    c.a *= n.alpha;
    int px = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * box_.scale()));
    if (px <= 0) return;
    ++stats_.texts;
    std::vector<int> stops;
    for (float s : t.tabStops) stops.push_back(static_cast<int>(std::lround(s * box_.scale())));
    SDL_FRect area = toOutput(n.screen);
    if (!t.backing.empty()) {
        // The backing hugs the drawn lines: half a line of margin at the sides, a sixth above and below.
        SDL_FRect b = text_.bounds(t.text, px, t.bold, t.alignment, area, stops);
        if (b.w > 0) {
            float mx = 0.5f * static_cast<float>(px), my = static_cast<float>(px) / 6;
            Color tint = Color::white();
            tint.a = n.alpha;
            drawPicture(SDL_FRect{b.x - mx, b.y - my, b.w + 2 * mx, b.h + 2 * my}, t.backing.name, tint, 1);
        }
    }
    text_.draw(t.text, px, t.bold, t.alignment, area, toSdl(c), stops);
}

void SceneRenderer::drawNotice(const std::string& text) {
    if (text.empty()) return;
    SDL_FRect band = toOutput(UIRect::Rect{0, 0, 1280, 44});
    const int px = static_cast<int>(std::lround(22.f * box_.scale()));
    // A long line wraps: the band grows to hold every line, with the margin a single line has.
    if (px > 0) {
        const SDL_FRect room{band.x + static_cast<float>(px), band.y, band.w - 2 * static_cast<float>(px), band.h * 4};
        const SDL_FRect lines = text_.bounds(text, px, true, TextAlign::Center, room);
        band.h = std::max(band.h, lines.h + band.h - static_cast<float>(px) * 1.2f);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 120, 20, 20, 220);
    SDL_RenderFillRectF(renderer_, &band);
    if (px > 0) {
        const SDL_FRect room{band.x + static_cast<float>(px), band.y, band.w - 2 * static_cast<float>(px), band.h};
        text_.draw(text, px, true, TextAlign::Center, room, SDL_Color{255, 255, 255, 255});
    }
}

}  // namespace engine

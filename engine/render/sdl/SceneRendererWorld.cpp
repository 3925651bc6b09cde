// The world pass: sprites, lines, particle systems and world texts seen by the camera.
#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// Adds up the local z of the object and its ancestors, without their scale or rotation: 1 under a
// parent at 2 gives 3.
float worldZ(const Object& o) {
    float z = 0;
    for (const Object* p = &o; p; p = p->parent()) z += p->transform.localZ;
    return z;
}

// The object itself counts too. A text with a UIRect on it or on an ancestor is kept out of the
// world pass.
bool outsideUi(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (p->get<UIRect>()) return false;
    return true;
}

}  // namespace

void SceneRenderer::drawWorld(World& world) {
    items_.clear();
    int seq = 0;
    for (Object* o : world.objects()) {
        if (o->removing() || !o->activeInHierarchy()) continue;
        // Right as it stands for an object without a parent. For others the walk up the parents
        // waits until a drawable component turns up, and is done once per object.
        float z = o->transform.localZ;
        bool zKnown = false;
        // One object can yield several items, for instance a sprite and a text. They share z and
        // may differ in sorting order.
        for (const auto& comp : o->components()) {
            if (!comp->enabled) continue;
            const Component* c = comp.get();
            int order = 0, kind = -1;
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c)) {
                if (s->sprite.empty()) continue;
                order = s->sortingOrder, kind = 0;
            } else if (auto* l = dynamic_cast<const LineRenderer*>(c)) {
                order = l->sortingOrder, kind = 1;
            } else if (auto* p = dynamic_cast<const ParticleSystem*>(c)) {
                if (p->particles().empty()) continue;
                order = p->sortingOrder, kind = 2;
            } else if (auto* t = dynamic_cast<const Text*>(c)) {
                if (t->text.empty() || !outsideUi(*o)) continue;
                order = t->sortingOrder, kind = 3;
            } else {
                continue;
            }
            if (!zKnown && o->parent()) z = worldZ(*o);
            zKnown = true;
            // The kind has to match the type found above, because the drawing loop casts by it
            // without another check. The sequence number follows object order, then component
            // order.
            items_.push_back({order, z, seq++, kind, c});
        }
    }
    // std::sort does not keep equal items in order, so the sequence number settles ties and
    // overlapping pictures do not swap between frames. Items of (order 0, z 5), (order 0, z 1) and
    // (order 1, z 9) are drawn in just that order.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.seq < b.seq;
    });
    for (const Item& it : items_) {
        switch (it.kind) {
            case 0: drawSprite(*static_cast<const SpriteRenderer*>(it.c)); break;
            case 1: drawLine(*static_cast<const LineRenderer*>(it.c)); break;
            case 2: drawParticles(*static_cast<const ParticleSystem*>(it.c)); break;
            default: drawWorldText(*static_cast<const Text*>(it.c)); break;
        }
    }
}

void SceneRenderer::drawSprite(const SpriteRenderer& s) {
    const Transform& t = s.object().transform;
    Vec2 nat;
    bool known = textures_.naturalSize(s.sprite.name, nat);
    // An explicit size wins as soon as one component is set. Otherwise 100 picture pixels make one
    // world unit, and an unknown picture takes 1 × 1. A 200 × 100 picture is 2 × 1 units, or 80 ×
    // 40 pixels at 40 per unit.
    Vec2 units = s.size.x != 0 || s.size.y != 0 ? s.size : known ? nat / 100.f : Vec2{1, 1};
    Vec2 scale = t.lossyScale();
    float w = std::abs(units.x * scale.x) * view_.ppu, h = std::abs(units.y * scale.y) * view_.ppu;
    // Also ends the draw for a size with one component left at 0, and keeps vanishing sprites away
    // from the texture cache.
    if (w < 0.01f || h < 0.01f) return;
    Vec2 c = toOutput(t.position());
    // Width plus height exceeds half the diagonal, so a sprite is not dropped too early at any
    // rotation. For 80 × 40 the reach is 120 while the corners lie about 45 from the centre.
    float reach = w + h;
    if (c.x + reach < box_.x || c.x - reach > box_.x + box_.w || c.y + reach < box_.y || c.y - reach > box_.y + box_.h) return;
    ++stats_.sprites;
    // The sizes above are absolute, so a negative size or scale comes back here as a mirror. It
    // cancels against the flip flag: flipX with a scale of -1 shows the picture unmirrored.
    bool fx = s.flipX != (units.x * scale.x < 0), fy = s.flipY != (units.y * scale.y < 0);
    const TextureCache::Texture* tex = known ? textures_.get(s.sprite.name, std::max(w / nat.x, h / nat.y)) : nullptr;
    if (!tex) {
        drawBox(c, w, h, s.sprite.name, s.color);
        return;
    }
    SDL_Color col = toSdl(s.color);
    if (col.a == 0) return;
    // With keepUpright_ the camera's turn is left out of the angle, though the position from
    // toOutput still contains it. The sprite's own rotation applies either way.
    float angle = std::remainder(t.rotation() - (keepUpright_ ? 0.f : view_.rotation), 360.f);
    // Blending is dropped just for an opaque picture at full alpha and an angle of exactly 0; a
    // turned one keeps it.
    SDL_SetTextureBlendMode(tex->texture, tex->opaque && col.a == 255 && angle == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex->texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex->texture, col.a);
    SDL_FRect d{c.x - w / 2, c.y - h / 2, w, h};
    if (std::abs(angle) < 0.01f && !fx && !fy) {
        SDL_RenderCopyF(renderer_, tex->texture, nullptr, &d);
        return;
    }
    int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise for positive angles, while world y points up, hence the minus sign. The
    // null centre makes it turn about the middle of the target.
    SDL_RenderCopyExF(renderer_, tex->texture, nullptr, &d, -angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SceneRenderer::drawLine(const LineRenderer& l) {
    if (l.positions.size() < 2 || l.width <= 0) return;
    SDL_Color col = toSdl(l.color);
    if (col.a == 0) return;
    ++stats_.lines;
    // The vertex and index buffers are shared with drawParticles, so both methods empty them
    // before use. The whole line then goes out in one call.
    verts_.clear();
    indices_.clear();
    for (std::size_t i = 0; i + 1 < l.positions.size(); ++i) {
        Vec2 a = l.positions[i], b = l.positions[i + 1];
        Vec2 d = (b - a).normalized();
        // Two equal neighbouring points have no direction to widen along, so that segment is
        // skipped.
        if (d.x == 0 && d.y == 0) continue;
        // Half the width, at right angles to the segment: a horizontal one of width 0.2 gets
        // corners 0.1 above and below. Working in world units lets toOutput apply the camera's
        // turn to the corners.
        Vec2 n = Vec2{-d.y, d.x} * (l.width / 2);
        int base = static_cast<int>(verts_.size());
        for (Vec2 p : {a + n, b + n, b - n, a - n}) {
            Vec2 o = toOutput(p);
            verts_.push_back({{o.x, o.y}, col, {0, 0}});
        }
        // Two triangles per quad, offset by the vertices already stored: the second quad starts at
        // 4 and uses 4, 5, 6, 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(), static_cast<int>(indices_.size()));
}

void SceneRenderer::drawParticles(const ParticleSystem& ps) {
    SDL_Texture* tex = dot_;
    if (!ps.sprite.empty()) {
        Vec2 nat;
        const TextureCache::Texture* t = nullptr;
        // One texture serves the whole batch, so its scale comes from the start size and not from
        // each particle. Size 0.5 at 40 pixels per unit with a 100 × 50 picture asks for 20 / 100
        // = 0.2. If the picture is missing, the dot stays in use.
        if (textures_.naturalSize(ps.sprite.name, nat)) t = textures_.get(ps.sprite.name, ps.startSize * view_.ppu / std::max(nat.x, nat.y));
        if (t) tex = t->texture;
    }
    if (!tex) return;
    // A sprite or image drawn earlier with the same texture may have switched blending off. Tints
    // are carried by the vertices, so the texture's own stay white.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    verts_.clear();
    indices_.clear();
    for (const Particle& p : ps.particles()) {
        if (!p.alive || p.size <= 0) continue;
        SDL_Color col = toSdl(p.color);
        if (col.a == 0) continue;
        Vec2 c = toOutput(p.position);
        // Half the edge of a square around the centre. The square stays aligned to the output, so
        // a camera turn moves particles without turning them.
        float h = p.size * view_.ppu / 2;
        int base = static_cast<int>(verts_.size());
        verts_.push_back({{c.x - h, c.y - h}, col, {0, 0}});
        verts_.push_back({{c.x + h, c.y - h}, col, {1, 0}});
        verts_.push_back({{c.x + h, c.y + h}, col, {1, 1}});
        verts_.push_back({{c.x - h, c.y + h}, col, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        ++stats_.particles;
    }
    if (!indices_.empty())
        SDL_RenderGeometry(renderer_, tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(), static_cast<int>(indices_.size()));
}

void SceneRenderer::drawWorldText(const Text& t) {
    const Transform& tr = t.object().transform;
    Vec2 c = toOutput(tr.position());
    float scale = std::abs(tr.lossyScale().y);
    // The font size is in design pixels, scaled by the object's height scale and the letterbox: 24
    // at scale 1.5 in a box of scale 2 gives 72. The object's rotation is not applied.
    int px = static_cast<int>(std::lround(static_cast<float>(t.fontSize) * scale * box_.scale()));
    if (px <= 0) return;
    // Left-aligned text starts at the object, right-aligned ends there, centred is centred on it.
    float w = box_.w, h = static_cast<float>(px) * 4;
    // The area is as wide as the letterbox and shifted so that its aligned edge or middle falls on
    // the object. At x = 300 and width 1280 it starts at 300 for left, -980 for right and -340 for
    // centre.
    float x = t.alignment == TextAlign::Left ? c.x : t.alignment == TextAlign::Right ? c.x - w : c.x - w / 2;
    ++stats_.texts;
    text_.draw(t.text, px, t.bold, t.alignment, SDL_FRect{x, c.y - h / 2, w, h}, toSdl(t.color));
}

}  // namespace engine

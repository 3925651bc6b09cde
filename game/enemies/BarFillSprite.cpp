// World sprite sized from an interface fill.
#include "game/enemies/BarFillSprite.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

// Turns an image's fill fraction into the width and position of a sprite. awake() finds both
// components and records the left edge once; update() relies on that edge and resizes only when
// the clamped fill changes.
void BarFillSprite::awake() {
    if (!image) image = object().get<engine::Image>();
    sprite_ = object().get<engine::SpriteRenderer>();
    if (!image || !sprite_) engine::Log::error("BarFillSprite: " + object().name + " needs an Image and a SpriteRenderer");
    left_ = transform().localPosition().x - width / 2;
}

void BarFillSprite::update() {
    if (!image || !sprite_) return;
    float f = std::clamp(image->fillAmount, 0.f, 1.f);
    // shown_ starts at -1, outside the clamped range, so the first update always gets past this
    // test.
    if (f == shown_) return;
    shown_ = f;
    sprite_->enabled = f > 0;
    sprite_->size = {width * f, height};
    // The sprite is placed by its centre: with left_ 2, width 2 and fill 0.5 it goes to 2 + 2 *
    // 0.5 / 2 = 2.5.
    transform().setLocalPosition({left_ + width * f / 2, transform().localPosition().y});
}

void BarFillSprite::reflect(engine::Fields<BarFillSprite>& f) {
    f.field("image", &BarFillSprite::image).field("width", &BarFillSprite::width).field("height", &BarFillSprite::height);
}

EDGEGUARD_COMPONENT(BarFillSprite);

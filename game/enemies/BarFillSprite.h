// Shows an interface fill image as a world sprite cut from its left edge (health bars over enemies).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

/// Reads `image->fillAmount` (0..1 once clamped) each frame and sizes the sprite of its own object to
/// that part of `width`, keeping the bar's left edge where the full bar's is.
class BarFillSprite : public engine::Component {
public:
    /// The fill to show; the own object's Image when not set.
    engine::Image* image = nullptr;
    /// Size of the full bar in world units.
    float width = 1;
    float height = 0.15f;

    void awake() override;
    void update() override;
    static void reflect(engine::Fields<BarFillSprite>& f);

private:
    engine::SpriteRenderer* sprite_ = nullptr;
    float left_ = 0;
    float shown_ = -1;
};

// Sprite renderer fields for content.
#include "engine/render/SpriteRenderer.h"

namespace engine {

// Binds the picture's fields to their content names. `sprite` is read through the FieldCodec in
// Sprite.h, and `enabled` is inherited, not declared in SpriteRenderer.
void SpriteRenderer::reflect(Fields<SpriteRenderer>& f) {
    f.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("size", &SpriteRenderer::size)
        .field("enabled", &SpriteRenderer::enabled);
}

EDGEGUARD_COMPONENT(SpriteRenderer);

}  // namespace engine

// Line renderer fields for content.
#include "engine/render/LineRenderer.h"

#include "engine/content/Registry.h"

namespace engine {

// Binds the line's fields to their content names. `enabled` is not declared in LineRenderer
// itself, so it comes from the Component base.
void LineRenderer::reflect(Fields<LineRenderer>& f) {
    f.field("positions", &LineRenderer::positions)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color)
        .field("sortingOrder", &LineRenderer::sortingOrder)
        .field("enabled", &LineRenderer::enabled);
}

EDGEGUARD_COMPONENT(LineRenderer);

}  // namespace engine

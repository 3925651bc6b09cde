// Image fields for content.
#include "engine/ui/Image.h"

namespace engine {

// Gives content the picture's fields by name, among them enabled, which Image does not declare
// itself.
void Image::reflect(Fields<Image>& f) {
    f.field("sprite", &Image::sprite).field("color", &Image::color).field("filled", &Image::filled).field("fillAmount", &Image::fillAmount).field("enabled", &Image::enabled)
        .field("raycastTarget", &Image::raycastTarget);
}

EDGEGUARD_COMPONENT(Image);

}  // namespace engine

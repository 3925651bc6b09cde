// Button fields for content.
#include "engine/ui/Button.h"

namespace engine {

void Button::reflect(Fields<Button>& f) {
    f.field("interactable", &Button::interactable).field("onClick", &Button::onClick).field("onPress", &Button::onPress).field("onRelease", &Button::onRelease);
}

EDGEGUARD_COMPONENT(Button);

}  // namespace engine

// Canvas group fields for content.
#include "engine/ui/CanvasGroup.h"

#include "engine/content/Registry.h"

namespace engine {

void CanvasGroup::reflect(Fields<CanvasGroup>& f) { f.field("alpha", &CanvasGroup::alpha).field("interactable", &CanvasGroup::interactable); }

EDGEGUARD_COMPONENT(CanvasGroup);

}  // namespace engine

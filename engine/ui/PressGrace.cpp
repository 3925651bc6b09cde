// The moment a panel was shown, and whether its buttons take presses yet.
#include "engine/ui/PressGrace.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

void PressGrace::awake() { shownAt_ = Time::unscaledTime; }
void PressGrace::onEnable() { shownAt_ = Time::unscaledTime; }

bool PressGrace::holding() const { return enabled && Time::unscaledTime < shownAt_ + seconds - 1e-6; }

const PressGrace* PressGrace::holdingAt(const Object& o) {
    for (const Object* at = &o; at; at = at->parent())
        if (const auto* g = at->get<PressGrace>(); g && g->holding()) return g;
    return nullptr;
}

void PressGrace::reflect(Fields<PressGrace>& f) { f.field("seconds", &PressGrace::seconds); }

EDGEGUARD_COMPONENT(PressGrace);

}  // namespace engine

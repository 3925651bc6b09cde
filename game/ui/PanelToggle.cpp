// Panel show and hide.
#include "game/ui/PanelToggle.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"

// Button calls that set the panel to a fixed state rather than flip it; with no panel set they do
// nothing.
void PanelToggle::Show() {
    if (panel) panel->SetActive(true);
}

void PanelToggle::Hide() {
    if (panel) panel->SetActive(false);
}

void PanelToggle::reflect(engine::Fields<PanelToggle>& f) { f.field("panel", &PanelToggle::panel).method("Show", &PanelToggle::Show).method("Hide", &PanelToggle::Hide); }

EDGEGUARD_COMPONENT(PanelToggle);

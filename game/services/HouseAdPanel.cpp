// House ad overlay: kept across scene loads until closed.
#include "game/services/HouseAdPanel.h"

#include "engine/content/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

void HouseAdPanel::start() { openedAt_ = engine::Time::unscaledTime; }

void HouseAdPanel::update() {
    if (autoCloseSeconds > 0 && engine::Time::unscaledTime - openedAt_ >= autoCloseSeconds) Close();
}

void HouseAdPanel::Close() {
    if (object().removing()) return;
    if (closedFlag) *closedFlag = true;
    world().destroy(&object());
}

void HouseAdPanel::reflect(engine::Fields<HouseAdPanel>& f) { f.field("autoCloseSeconds", &HouseAdPanel::autoCloseSeconds).method("Close", &HouseAdPanel::Close); }

EDGEGUARD_COMPONENT(HouseAdPanel);

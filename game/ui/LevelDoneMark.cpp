// Level done mark: read once when the level page starts.
#include "game/ui/LevelDoneMark.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/state/PrefsClass.h"

// Reads the value stored for this button's level and shows the mark when it is above zero; a later
// change to the store does not reach the mark until start runs again.
void LevelDoneMark::start() {
    if (mark) mark->SetActive(world().store().GetInt(PrefsClass::key(PrefsClass::SingleLevel, level)) > 0);
}

void LevelDoneMark::reflect(engine::Fields<LevelDoneMark>& f) { f.field("level", &LevelDoneMark::level).field("mark", &LevelDoneMark::mark); }

EDGEGUARD_COMPONENT(LevelDoneMark);

// First-run defaults: five boosts, a six-shot shotgun equipped, level 1 released.
#include "game/ui/ForAllFirst.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "game/state/PrefsClass.h"

// Seeds a store whose first-run flag is still 0 and then sets that flag in the same store, so a
// later start returns before it can overwrite the player's progress.
void ForAllFirst::start() {
    engine::ProgressStore& s = world().store();
    if (s.GetInt(PrefsClass::forallFirst) != 0) return;
    s.SetInt(PrefsClass::Reapers, 5);
    s.SetInt(PrefsClass::shotGunClip, 6);
    s.SetInt(PrefsClass::key(PrefsClass::opnImagwWeapons, 1), 1);
    s.SetInt(PrefsClass::key(PrefsClass::equipWeapons, 1), 1);
    s.SetInt(PrefsClass::Level, 1);
    // Written after the defaults, so the flag is not set before they are.
    s.SetInt(PrefsClass::forallFirst, 1);
}

EDGEGUARD_COMPONENT(ForAllFirst);

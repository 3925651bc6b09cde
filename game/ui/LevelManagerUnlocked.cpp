// Level buttons locked or unlocked by the released level.
#include "game/ui/LevelManagerUnlocked.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/level/ButtonSetting.h"
#include "game/state/PrefsClass.h"

// Locks or unlocks its own button at start by the released level that ButtonSetting holds in a
// static, not by reading the store. That static must therefore be set before this runs. A level
// equal to the released one is open: with 7 released, 7 can be pressed and 8 cannot.
void LevelManagerUnlocked::start() {
    if (ButtonSetting::releasedLevelStatic < level)
        LevelLocked();
    else
        Levelunlocked();
}

// The lock is two things, the button's interactable flag and the picture over it; Levelunlocked
// sets the same two the other way, so change them together.
void LevelManagerUnlocked::LevelLocked() {
    if (auto* b = object().get<engine::Button>()) b->interactable = false;
    if (image) image->enabled = true;
}

void LevelManagerUnlocked::Levelunlocked() {
    if (auto* b = object().get<engine::Button>()) b->interactable = true;
    if (image) image->enabled = false;
    engine::Log::info("...............Button........................");
}

// Loads the level given by the caller, not the one in the level field.
void LevelManagerUnlocked::LevelSelect(int _level) { world().loadScene(PrefsClass::key(PrefsClass::Level, _level)); }

void LevelManagerUnlocked::reflect(engine::Fields<LevelManagerUnlocked>& f) {
    f.field("level", &LevelManagerUnlocked::level)
        .field("image", &LevelManagerUnlocked::image)
        .method("LevelLocked", &LevelManagerUnlocked::LevelLocked)
        .method("Levelunlocked", &LevelManagerUnlocked::Levelunlocked)
        .method("LevelSelect", &LevelManagerUnlocked::LevelSelect);
}

EDGEGUARD_COMPONENT(LevelManagerUnlocked);

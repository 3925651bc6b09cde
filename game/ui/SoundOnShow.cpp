// The sound of a panel that shows.
#include "game/ui/SoundOnShow.h"

#include "engine/content/Registry.h"
#include "game/ui/UiSounds.h"

void SoundOnShow::onEnable() { UiSounds::play(clip, sting); }

void SoundOnShow::reflect(engine::Fields<SoundOnShow>& f) { f.field("clip", &SoundOnShow::clip).field("sting", &SoundOnShow::sting); }

EDGEGUARD_COMPONENT(SoundOnShow);

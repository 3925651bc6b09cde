// Registers the life-icon marker for content.
#include "game/player/TImerClass.h"

#include "engine/content/Registry.h"

EDGEGUARD_COMPONENT(TImerClass);

// Registers the clip-icon marker for content.
#include "game/player/GunCLipButton.h"

#include "engine/content/Registry.h"

EDGEGUARD_COMPONENT(GunCLipButton);

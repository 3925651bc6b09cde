// Registers the freeze marker for content.
#include "game/explosives/EnemyFreeze.h"

#include "engine/content/Registry.h"

EDGEGUARD_COMPONENT(EnemyFreeze);

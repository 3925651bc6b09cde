// Marks a fire-bird missile.
#include "game/enemies/ShooterArrow.h"

#include "engine/content/Registry.h"

EDGEGUARD_COMPONENT(ShooterArrow);

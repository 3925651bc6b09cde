// Registers the animation marker for content.
#include "game/enemies/AnimationControl.h"

#include "engine/content/Registry.h"

EDGEGUARD_COMPONENT(AnimationControl);

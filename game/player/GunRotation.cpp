// Turning towards the pointer on every press.
#include "game/player/GunRotation.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/player/PointerAim.h"

void GunRotation::update() {
    if (world().input().pointerDown()) turnTowards(transform(), pointerWorldPoint(world()));
}

EDGEGUARD_COMPONENT(GunRotation);

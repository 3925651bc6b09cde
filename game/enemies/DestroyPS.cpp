// Self-removal after a fixed lifetime; the first request decides, so one is enough.
#include "game/enemies/DestroyPS.h"

#include "engine/content/Registry.h"
#include "engine/core/World.h"

void DestroyPS::update() {
    if (requested_) return;
    requested_ = true;
    world().destroy(&object(), lifetime);
}

EDGEGUARD_COMPONENT(DestroyPS);

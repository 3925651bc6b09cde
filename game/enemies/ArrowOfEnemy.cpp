// The fire bird's missile.
#include "game/enemies/ArrowOfEnemy.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

// Moves the object a fixed step per update against its right vector, with no timer or hit test;
// destroyArrow() is registered by name.
void ArrowOfEnemy::update() { transform().translate(transform().right() * -kStepPerFrame); }

void ArrowOfEnemy::destroyArrow() { world().destroy(&object()); }

void ArrowOfEnemy::reflect(engine::Fields<ArrowOfEnemy>& f) { f.method("destroyArrow", &ArrowOfEnemy::destroyArrow); }

EDGEGUARD_COMPONENT(ArrowOfEnemy);

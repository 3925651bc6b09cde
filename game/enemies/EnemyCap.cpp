// Fields of the enemy cap for content.
#include "game/enemies/EnemyCap.h"

#include "engine/content/Registry.h"
#include "engine/ui/Image.h"

void EnemyCap::reflect(engine::Fields<EnemyCap>& f) { f.field("capImage", &EnemyCap::capImage); }

EDGEGUARD_COMPONENT(EnemyCap);

// The bat's gun.
#include "game/enemies/BatUpdate.h"

#include "engine/content/Registry.h"

void BatUpdate::reflect(engine::Fields<BatUpdate>& f) { f.base<ShooterBase>().method("Shoot", &ShooterBase::Shoot); }

EDGEGUARD_COMPONENT(BatUpdate);

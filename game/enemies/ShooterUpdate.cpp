// The fire bird's gun.
#include "game/enemies/ShooterUpdate.h"

#include "engine/content/Registry.h"

// Registers the base's `Bullet` field and makes the inherited `Shoot` callable by name.
void ShooterUpdate::reflect(engine::Fields<ShooterUpdate>& f) { f.base<ShooterBase>().method("Shoot", &ShooterBase::Shoot); }

EDGEGUARD_COMPONENT(ShooterUpdate);

// Shared part of the enemy shooters: finding the fire point and spawning the missile.
#include "game/enemies/ShooterBase.h"

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

void ShooterBase::awake() {
    firePoint = object().findChild("firePoint");
    if (!firePoint) engine::Log::error("No firePoint? WHAT?!");
}

engine::Object* ShooterBase::spawnBullet() {
    if (!firePoint || !Bullet) return nullptr;
    return engine::Instantiate(Bullet, firePoint->transform.position(), firePoint->transform.rotation());
}

void ShooterBase::reflect(engine::Fields<ShooterBase>& f) { f.field("Bullet", &ShooterBase::Bullet); }

// Shared part of the enemy shooters: the missile template and the "firePoint" child it leaves from.
#pragma once

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"

namespace engine {
class Object;
}

/// Base of ShooterUpdate, BatUpdate and AirFireUpdate. The fire point is the child named
/// "firePoint", looked up when the object is created; without one the shooter never shoots.
class ShooterBase : public engine::Component {
public:
    /// The missile template.
    engine::Template Bullet;

    void awake() override;
    /// Spawns `Bullet` at the fire point, turned as the fire point is.
    void Shoot() { spawnBullet(); }
    /// The same, returning the missile (null when none was spawned).
    engine::Object* spawnBullet();

    static void reflect(engine::Fields<ShooterBase>& f);

private:
    engine::Object* firePoint = nullptr;
};

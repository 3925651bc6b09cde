// The flame effect's motion and lifetime.
#include "game/player/FireParticleGun.h"

#include "engine/content/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
// Moves the object by a position kept in the component: awake stores the start and the end time,
// and update advances x, writes it back and destroys the object at the end time.
constexpr float kSpeed = 8;
}

void FireParticleGun::awake() {
    durationF = engine::Time::time + duration;
    vec = transform().position();
}

void FireParticleGun::update() {
    vec.x += kSpeed * engine::Time::deltaTime;
    transform().setPosition(vec);
    if (engine::Time::time >= durationF) world().destroy(&object());
}

EDGEGUARD_COMPONENT(FireParticleGun);

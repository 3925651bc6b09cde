// Ballistic throws of the dynamite and the molotov.
#include "game/player/Projectile.h"

#include <cmath>
#include <string>

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/player/WeaponSound.h"
#include "game/state/BattleFlags.h"

namespace {
constexpr int kThrowSound = 5;
constexpr float kHalfGravity = 4.905f;
}  // namespace

engine::Vec2 Projectile::launchVelocity(engine::Vec2 from, engine::Vec2 target, float seconds) {
    const float T = seconds;
    const float dx = target.x - from.x;
    const float rise = target.y - from.y + T * T * kHalfGravity;
    // Angle θ = atan(rise / dx) and speed v = dx / (cos θ × T) give v cos θ = dx / T and
    // v sin θ = rise / T; the components directly also cover a target straight above or below.
    return {dx / T, rise / T};
}

void Projectile::Throw(float target_x, float target_y) {
    playWeaponSound(kThrowSound);
    if (timeTillHit <= 0) {
        engine::Log::error("Projectile: timeTillHit must be above 0, is " + std::to_string(timeTillHit));
        return;
    }
    const int k = battle::Freez.kind;
    if (k < 0 || k >= static_cast<int>(Explosives.size()) || !Explosives[static_cast<std::size_t>(k)]) {
        engine::Log::error("Projectile: no thrown template for explosive kind " + std::to_string(k));
        return;
    }
    engine::Vec2 from = throwPoint ? throwPoint->transform.position() : transform().position();
    engine::Object* o = engine::Instantiate(Explosives[static_cast<std::size_t>(k)], from, 0);
    if (!o) return;
    auto* rb = o->get<engine::Rigidbody2D>();
    if (!rb) {
        engine::Log::error("Projectile: the thrown " + o->name + " has no Rigidbody2D");
        return;
    }
    rb->setVelocity(launchVelocity(from, {target_x, target_y}, timeTillHit));
}

void Projectile::reflect(engine::Fields<Projectile>& f) {
    f.field("throwPoint", &Projectile::throwPoint).field("Explosives", &Projectile::Explosives).field("timeTillHit", &Projectile::timeTillHit);
}

EDGEGUARD_COMPONENT(Projectile);

// The airstrike plane's crossing.
#include "game/player/Airstrike.h"

#include "engine/content/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/state/BattleFlags.h"

namespace {
// Moves the plane by advancing a stored position each frame and, past the right-hand limit,
// removes it and clears the flag that marks an airstrike.
constexpr engine::Vec2 kStart{-15.58f, 2};
constexpr float kSpeed = 3;
constexpr float kLeaveX = 17;
}  // namespace

void Airstrike::awake() { mov = kStart; }

void Airstrike::update() {
    mov.x += kSpeed * engine::Time::deltaTime;
    transform().setPosition(mov);
    // removing() keeps the exit from being handled again once removal is pending.
    if (transform().position().x > kLeaveX && !object().removing()) {
        world().destroy(&object());
        battle::Freez.isOnlyAirStrike = false;
    }
}

EDGEGUARD_COMPONENT(Airstrike);

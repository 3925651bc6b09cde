// The airstrike plane's gun.
#include "game/enemies/AirFireUpdate.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "game/state/BattleFlags.h"

// Waits for the shared isAirstrike flag, starts the firing routine and clears the flag, so later
// frames start no other until it is set again. The routine waits half a second before each shot,
// the first included.
void AirFireUpdate::update() {
    if (!battle::Freez.isAirstrike) return;
    engine::Log::info("True.............................");
    startRoutine(call());
    battle::Freez.isAirstrike = false;
}

engine::Routine AirFireUpdate::call() {
    for (;;) {
        co_await engine::wait(0.5);
        Shoot();
        engine::Log::info("Bat Fire.................");
    }
}

void AirFireUpdate::reflect(engine::Fields<AirFireUpdate>& f) { f.base<ShooterBase>(); }

EDGEGUARD_COMPONENT(AirFireUpdate);

// Battery lines for the ground enemies.
#include "game/explosives/BatteryRendrer.h"

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "game/enemies/EnemyM.h"
#include "game/explosives/Freez.h"

// While the shared battery flag is set, each frame looks through the ground enemies and spawns one
// line object for every unmarked one, so enemies that arrive later are served too.
void BatteryRendrer::update() {
    if (!Freez::isBattery) return;
    enemy = world().findAll<EnemyM>();
    for (EnemyM* e : enemy) {
        if (e->isBattery) continue;
        e->isBattery = true;
        if (BRendrer) engine::Instantiate(BRendrer);
    }
    // The pointers are valid for this frame only, since enemies may be removed before the next.
    enemy.clear();
}

void BatteryRendrer::reflect(engine::Fields<BatteryRendrer>& f) { f.field("BRendrer", &BatteryRendrer::BRendrer); }

EDGEGUARD_COMPONENT(BatteryRendrer);

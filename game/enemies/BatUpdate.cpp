// The bat's gun.
#include "game/enemies/BatUpdate.h"

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "game/enemies/BatArrowM1.h"
#include "game/enemies/EnemyBird.h"

// Fires a missile and stamps it with the damage of the nearest EnemyBird, searching from this
// object up through its parents. The first bird met wins. Without a missile, or a BatArrowM1 on
// it, nothing is stamped.
void BatUpdate::Shoot() {
    engine::Object* missile = spawnBullet();
    BatArrowM1* m = missile ? missile->get<BatArrowM1>() : nullptr;
    if (!m) return;
    for (engine::Object* o = &object(); o; o = o->parent())
        if (const EnemyBird* bird = o->get<EnemyBird>()) {
            m->damage = bird->PlayerDamage;
            return;
        }
}

void BatUpdate::reflect(engine::Fields<BatUpdate>& f) { f.base<ShooterBase>().method("Shoot", &BatUpdate::Shoot); }

EDGEGUARD_COMPONENT(BatUpdate);

// The oil can's blast: damage and burning for what stands near the can.
#include "game/player/SparkBlast.h"

#include "engine/content/Registry.h"
#include "engine/physics/Physics.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"

// Hurts a ground enemy or bird at the moment it enters the trigger: the tag picks the branch, and
// the matching component takes the damage first and then, with burn set, the fire. A tagged object
// without that component is passed over.
void SparkBlast::onTriggerEnter(engine::Collider2D& c) {
    // Interned once, on the first contact, and reused by later ones.
    static const engine::TagId kEnemy = engine::internTag("enemy");
    static const engine::TagId kBird = engine::internTag("enemyBird");
    engine::Object& other = c.object();
    if (other.compareTag(kEnemy)) {
        if (EnemyM* e = other.get<EnemyM>()) {
            e->DamageEnemy(damage);
            if (burn) e->BurnEnemy();
        }
    }
    if (other.compareTag(kBird)) {
        if (EnemyBird* b = other.get<EnemyBird>()) {
            b->DamageEnemyBird(damage);
            if (burn) b->BurnEnemyBird();
        }
    }
}

void SparkBlast::reflect(engine::Fields<SparkBlast>& f) { f.field("damage", &SparkBlast::damage).field("burn", &SparkBlast::burn); }

EDGEGUARD_COMPONENT(SparkBlast);

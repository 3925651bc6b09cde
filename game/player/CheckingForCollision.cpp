// Blast contacts with ground enemies and birds.
#include "game/player/CheckingForCollision.h"

#include "engine/content/Registry.h"
#include "engine/physics/Physics.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"
#include "game/state/BattleFlags.h"

// Applies a blast to each enemy or bird it touches: battle::Freez.kind 0 deals DAMAGE_DYNAMIE, 1
// starts a burn, and other values do nothing. The kind is read at the moment of contact, so a
// change affects later contacts of the same blast. A tagged object without the matching component
// is ignored.
void CheckingForCollision::onTriggerEnter(engine::Collider2D& c) {
    static const engine::TagId kEnemy = engine::internTag("enemy");
    static const engine::TagId kBird = engine::internTag("enemyBird");
    engine::Object& other = c.object();
    if (other.compareTag(kEnemy)) {
        if (EnemyM* e = other.get<EnemyM>()) {
            if (battle::Freez.kind == 0) e->DamageEnemy(DAMAGE_DYNAMIE);
            else if (battle::Freez.kind == 1) e->BurnEnemy();
        }
    }
    if (other.compareTag(kBird)) {
        if (EnemyBird* b = other.get<EnemyBird>()) {
            if (battle::Freez.kind == 0) b->DamageEnemyBird(DAMAGE_DYNAMIE);
            else if (battle::Freez.kind == 1) b->BurnEnemyBird();
        }
    }
}

EDGEGUARD_COMPONENT(CheckingForCollision);

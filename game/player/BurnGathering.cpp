// Gathering enemies for the burning particles, and the burn each entered particle causes.
#include "game/player/BurnGathering.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"

// Prepares and applies burning by particles. The first function rebuilds the enemy and bird lists
// and the particle system's trigger set from the tagged objects; the second walks those lists and
// burns whatever is not latched yet. The latches on the enemies carry the state between calls, so
// repeated particles do not restart a burn while the latch is set.
int gatherBurnTargets(engine::ParticleSystem& ps, const std::vector<engine::Ref<engine::Collider2D>>& base,
                      std::vector<engine::Ref<EnemyM>>& enemies, std::vector<engine::Ref<EnemyBird>>& birds) {
    static const engine::TagId kEnemy = engine::internTag("enemy");
    static const engine::TagId kBird = engine::internTag("enemyBird");
    enemies.clear();
    birds.clear();
    // Starting again from base drops the colliders registered by the previous call.
    ps.triggerColliders.assign(base.begin(), base.end());
    int registered = 0;
    engine::World& w = engine::World::get();
    w.forEachWithTag(kEnemy, [&](engine::Object* o) {
        EnemyM* e = o->get<EnemyM>();
        if (!e) return;
        enemies.emplace_back(e);
        // An enemy without a collider is still listed and can burn, but is not counted: three
        // enemies, one lacking a collider, and two birds return 4.
        if (auto* c = o->get<engine::Collider2D>()) {
            ps.triggerColliders.emplace_back(c);
            ++registered;
        }
    });
    w.forEachWithTag(kBird, [&](engine::Object* o) {
        EnemyBird* b = o->get<EnemyBird>();
        if (!b) return;
        birds.emplace_back(b);
        if (auto* c = o->get<engine::Collider2D>()) {
            ps.triggerColliders.emplace_back(c);
            ++registered;
        }
    });
    return registered;
}

void burnFromParticle(const std::vector<engine::Ref<EnemyM>>& enemies, const std::vector<engine::Ref<EnemyBird>>& birds,
                      bool latchBirdFirst) {
    for (const engine::Ref<EnemyM>& r : enemies) {
        engine::Log::info("foreach...............................................");
        EnemyM* e = r.get();
        // A reference may have gone null since the gathering, so it is tested before use.
        if (!e || e->isRain) continue;
        e->isRain = true;
        e->BurnEnemy();
    }
    for (const engine::Ref<EnemyBird>& r : birds) {
        engine::Log::info("foreach...............................................");
        EnemyBird* b = r.get();
        if (!b || b->isRainBird) continue;
        // Decides whether BurnEnemyBird() runs with the latch already set; either way it is set
        // afterwards.
        if (latchBirdFirst) b->isRainBird = true;
        b->BurnEnemyBird();
        b->isRainBird = true;
    }
}

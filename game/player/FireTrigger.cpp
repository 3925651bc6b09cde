// Acid-rain burner: gathering at each trigger event.
#include "game/player/FireTrigger.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/BurnGathering.h"
#include "game/player/WeaponsUpdate.h"

namespace {
// Handles a particle trigger event in one go: it gathers the enemies, then tints each entered
// particle red and burns from the fresh lists. Between events, update copies the public switch to
// the particle system and clears the shared fire flag.
const engine::Color kRed{1, 0, 0, 1};
}

void FireTrigger::awake() {
    enter = true;
    ps = object().get<engine::ParticleSystem>();
    if (!ps) {
        engine::Log::error("FireTrigger on " + object().name + ": no ParticleSystem on the object");
        return;
    }
    base_ = ps->triggerColliders;
}

void FireTrigger::update() {
    // Cleared even when the object has no particle system, since the flag is shared through
    // WeaponsUpdate.
    if (WeaponsUpdate::isFire) WeaponsUpdate::isFire = false;
    if (ps) ps->triggerEnabled = enter;
}

void FireTrigger::onParticleTrigger() {
    if (!enter || !ps) return;
    ps->triggerEnabled = true;
    std::vector<engine::Particle*>& entered = ps->enteredParticles();
    a = gatherBurnTargets(*ps, base_, enemy, enemyBird);
    for (engine::Particle* p : entered) {
        engine::Log::info("Enter True");
        p->color = kRed;
        // Runs over the full lists once per entered particle, not just for the enemy that was
        // touched.
        burnFromParticle(enemy, enemyBird, false);
    }
}

EDGEGUARD_COMPONENT(FireTrigger);

// Per-frame burner: gathering in the frame step, burning at the trigger event.
#include "game/player/ExampleClass.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/BurnGathering.h"

namespace {
// Every frame the scene's enemies are gathered into two lists, and a particle trigger event then
// tints the entered particles red and burns from those lists. Both steps need the particle system
// found in awake and do nothing without it.
const engine::Color kRed{1, 0, 0, 1};
}

void ExampleClass::awake() {
    enter = true;
    ps = object().get<engine::ParticleSystem>();
    if (!ps) {
        engine::Log::error("ExampleClass on " + object().name + ": no ParticleSystem on the object");
        return;
    }
    // Copied before this component's first gathering, so base_ keeps the colliders the system
    // started with.
    base_ = ps->triggerColliders;
}

void ExampleClass::update() {
    if (!ps) return;
    a = gatherBurnTargets(*ps, base_, enemy, enemybird);
    ps->triggerEnabled = enter;
}

void ExampleClass::onParticleTrigger() {
    if (!enter || !ps) return;
    for (engine::Particle* p : ps->enteredParticles()) {
        engine::Log::info("Enter True");
        p->color = kRed;
        burnFromParticle(enemy, enemybird, true);
    }
}

EDGEGUARD_COMPONENT(ExampleClass);

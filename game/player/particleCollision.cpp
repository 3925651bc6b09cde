// Particle trigger events that spawn a burn effect.
#include "game/player/particleCollision.h"

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

// Fetches the particle system of its own object once, logs every frame whether that system's
// trigger is enabled, and spawns burn on a trigger event.
void particleCollision::awake() { ps = object().get<engine::ParticleSystem>(); }

void particleCollision::update() {
    if (ps) engine::Log::info(ps->triggerEnabled ? "Callback" : "Ignore");
}

void particleCollision::onParticleTrigger() {
    // No code in this class sets enter; content can, and while it is false an event is only
    // logged.
    if (!enter) {
        engine::Log::info("Nothing");
        return;
    }
    engine::Log::info("Particle");
    engine::Instantiate(burn);
}

void particleCollision::reflect(engine::Fields<particleCollision>& f) {
    f.field("burn", &particleCollision::burn).field("enter", &particleCollision::enter);
}

EDGEGUARD_COMPONENT(particleCollision);

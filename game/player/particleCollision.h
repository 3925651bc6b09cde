// A particle system that spawns its `burn` template whenever particles enter a registered collider.
#pragma once

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

class particleCollision : public engine::Component {
public:
    engine::ParticleSystem* ps = nullptr;
    /// Spawned at the template's own position and rotation at every trigger event.
    engine::Template burn;
    bool enter = false;

    void awake() override;
    void update() override;
    void onParticleTrigger() override;
    static void reflect(engine::Fields<particleCollision>& f);
};

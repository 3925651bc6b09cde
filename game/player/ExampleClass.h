// Burning particles that register the scene's enemies every frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine
class EnemyM;
class EnemyBird;

/// On a particle system of the acid rain. Each frame it gathers the scene's enemies and registers
/// their colliders; a particle entering any of them burns every enemy whose latch is clear.
class ExampleClass : public engine::Component {
public:
    bool enter = true;

    void awake() override;
    void update() override;
    void onParticleTrigger() override;

    int registered() const { return a; }

private:
    engine::ParticleSystem* ps = nullptr;
    int a = 0;
    std::vector<engine::Ref<EnemyM>> enemy;
    std::vector<engine::Ref<EnemyBird>> enemybird;
    std::vector<engine::Ref<engine::Collider2D>> base_;
};

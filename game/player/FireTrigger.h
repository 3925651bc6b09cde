// Burning particles of the acid rain: a particle entering a registered collider burns every enemy once.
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

/// On a particle system of the acid rain. The colliders the content registers (the ground the
/// drops fall on) start the first trigger event; each event gathers the scene's enemies, registers
/// their colliders, and sets every one whose latch is clear burning.
class FireTrigger : public engine::Component {
public:
    /// React to particles entering a trigger collider.
    bool enter = true;

    void awake() override;
    void update() override;
    void onParticleTrigger() override;

    const std::vector<engine::Ref<EnemyM>>& gatheredEnemies() const { return enemy; }
    int registered() const { return a; }

private:
    engine::ParticleSystem* ps = nullptr;
    int a = 0;
    std::vector<engine::Ref<EnemyM>> enemy;
    std::vector<engine::Ref<EnemyBird>> enemyBird;
    std::vector<engine::Ref<engine::Collider2D>> base_;
};

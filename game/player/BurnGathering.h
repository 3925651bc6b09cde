// The scene's enemies gathered for a burning particle system, and their colliders registered with it.
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine
class EnemyM;
class EnemyBird;

/// Fills `enemies` and `birds` with every ground enemy ("enemy") and bird ("enemyBird") of the
/// scene and makes the particle system's trigger set exactly `base` plus their colliders, so the
/// set follows the enemies present and never grows past them. Linear in the scene's objects;
/// allocates only while the vectors grow to their largest size.
/// Returns the number of enemy colliders registered.
int gatherBurnTargets(engine::ParticleSystem& ps, const std::vector<engine::Ref<engine::Collider2D>>& base,
                      std::vector<engine::Ref<EnemyM>>& enemies, std::vector<engine::Ref<EnemyBird>>& birds);

/// What one entered particle does: it turns red, and every gathered enemy whose burn latch is
/// clear starts burning and gets its latch set. `latchBirdFirst` sets a bird's latch before its burn.
void burnFromParticle(const std::vector<engine::Ref<EnemyM>>& enemies, const std::vector<engine::Ref<EnemyBird>>& birds,
                      bool latchBirdFirst);

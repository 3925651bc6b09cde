// The rolling goblin cannon: pushed towards the player, hurts it on collision, shot to pieces.
#pragma once

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/enemies/EnemyStats.h"

namespace engine {
class Rigidbody2D;
}

/// Tagged "Cannon": the wave spawner's search for enemies does not see it, so it never holds
/// back the end of a wave. It pays no points and counts no kill.
class Cannon : public engine::Component {
public:
    Cannon() { stats.Health = 100; }

    EnemyStats stats;
    /// Damage to the player per collision.
    int damage = 50;
    /// Debris spawned where it is shot to pieces (optional); removed after 1 s.
    engine::Template pieces;
    /// Force (newtons) that rolls it towards the player every physics step.
    static constexpr float kPush = -0.8f;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision2D& collision) override;
    /// The level's player figure has a trigger collider: touching it counts as the collision.
    void onTriggerEnter(engine::Collider2D& other) override;
    void DamageEnemy(int d);

    static void reflect(engine::Fields<Cannon>& f);

private:
    void hitPlayer(engine::Object& other);
    engine::Rigidbody2D* rb = nullptr;
};

// The ground enemy: walks in, halts and attacks the player, takes damage, burns, freezes and dies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/enemies/EnemyStats.h"
#include "game/state/BattleFlags.h"

namespace engine {
class Animator;
class Collider2D;
class Rigidbody2D;
}  // namespace engine
class GameMaster;
class StatusIndicator;

/// One per ground-enemy object (tag "enemy"). The per-kind numbers come from its template.
class EnemyM : public engine::Component {
public:
    /// The object's own rigid body.
    engine::Rigidbody2D* rb = nullptr;
    /// Halted: true stands still, false walks.
    bool isMove = false;
    /// The object's own controller (triggers "attack", "Death", "FLyHat"), taken at the first frame.
    engine::Animator* abnim = nullptr;
    /// Constraints of the rigid body at creation; restored when a freeze ends.
    int originalConst = 0;
    /// Shown while burning.
    engine::Object* burnEnemy = nullptr;
    /// A hit that leaves the health at or above this knocks the hat off.
    int hatOffHealth = 0;
    /// The hat child; removed at the end of the hat-off animation.
    engine::Object* hat = nullptr;
    /// Burn latch of the fire and acid-rain sources; cleared 6 s after a burn starts.
    bool isRain = false;
    /// The battery lines already have a line object for this enemy.
    bool isBattery = false;
    /// Wears a hat. Never cleared.
    bool isHat = false;
    /// Points paid for the kill.
    int EnemyPoints = 0;
    /// World units per second.
    float moveSpeed = 1;
    /// Damage of each attack on the player.
    int playerDamageAmount = 0;
    /// A freeze holds the ground enemies; no ground enemy damages the player while it is set (shared).
    static inline bool& isFreezeOn = battle::EnemyM.isFreezeOn;
    /// The level's score keeper, found at the first frame.
    GameMaster* gm = nullptr;
    EnemyStats stats;
    /// Effect object removed 1 s after `destroySpark`.
    engine::Object* g = nullptr;

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider2D& other) override;

    /// Subtracts damage; knocks the hat off, starts the death, updates the bar.
    void DamageEnemy(int damage);
    /// 30 damage over 6 s (10 at 1, 3 and 6 s); a second call adds a second sequence.
    void BurnEnemy();
    void freezeOn();
    void freezeOff();
    /// End of a stop barrier's countdown: one attack, then walk on.
    void AttackOnStopExplosive();
    void EnableAnim();
    void DisableAnim();

    // Animation events.
    /// End of "Death": pays the kill and removes the enemy.
    void DestroyEnemy();
    /// End of "FLyHat": removes the hat.
    void destroyHat();
    void destroySpark();

    void attack();
    void hateOff();
    void death();
    /// One attack on the player whose collider is `c` (no damage while a freeze holds).
    void playerDamage(engine::Collider2D* c);
    /// Attacks every 4 s until the enemy is removed.
    engine::Routine Attack(engine::Ref<engine::Collider2D> c);
    void againAttack(engine::Ref<engine::Collider2D> c);
    /// Spawns the floating text showing `no` at the enemy.
    void SpawnTextE(int no);
    engine::Routine burnLife(engine::Object* h);
    engine::Routine damageCall();
    engine::Routine stopAnim();

    static void reflect(engine::Fields<EnemyM>& f);

private:
    engine::Vec2 mov;
    StatusIndicator* statusIndicator = nullptr;
    bool walkShown_ = true;
};

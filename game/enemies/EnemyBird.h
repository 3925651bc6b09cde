// A flying enemy: health, bubble, burning, freezing, death, points and the bird-kill counter.
#pragma once

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/enemies/EnemyStats.h"
#include "game/state/BattleFlags.h"

namespace engine {
class Rigidbody2D;
}
class GameMaster;
class StatusIndicator;

/// Flight and shooting come from other components of the bird (travellers, EnemyFire, BatFire).
class EnemyBird : public engine::Component {
public:
    EnemyBird() { stats.Health = 100; }

    engine::Rigidbody2D* rb = nullptr;
    /// The body's constraints at the first frame; restored when a freeze ends.
    int originalConst = 0;
    /// Shown while the bird burns; hidden at the first frame.
    engine::Object* burnEnemy = nullptr;
    /// A hit that leaves the health at or above this pops the bubble (again and again).
    int bubbleOffHealth = 0;
    engine::Object* Bubble = nullptr;
    /// Spawned where the bubble pops; removed after 0.8 s.
    engine::Template popSprite;
    bool isBubble = false;
    /// Burn latch of the fire and acid-rain sources; cleared 6 s after a burn starts.
    bool isRainBird = false;
    int birdPoints = 0;
    /// What a bat missile costs the player (the player reads the first bird's value).
    int PlayerDamage = 20;
    GameMaster* gm = nullptr;
    /// Remains spawned where the bird died; removed after 0.5 s.
    engine::Template birdDead;
    /// A bird that pays its points but counts no bird kill and leaves no remains.
    bool isEnemy = false;
    EnemyStats stats;
    /// Set while a bird's kill has been paid and its removal is pending (any bird's; shared).
    static inline bool& isEach = battle::EnemyBird.isEach;

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider2D& other) override;
    /// A bird removed before its removal routine ran (scene load, off-screen) releases `isEach`.
    void onDestroy() override;

    void DamageEnemyBird(int damage);
    /// Six hits of 5 at 1, 3, 6, 10, 15 and 21 s; the flame shows for the first 6 s.
    void BurnEnemyBird();
    void freezeOnBird();
    /// Releases every bird and restarts one firing cycle of every fire-bird shooter on this bird.
    void freezeOffBird();
    /// Birds do not react to the stop barrier's release.
    void AttackOnStopExplosive() {}

    void bubbleOff();
    void destroyBubble();
    void SpawnText(int no);
    engine::Routine sound();
    engine::Routine DestroyEnemyBird();
    engine::Routine burnLifeBird(engine::Object* h);
    engine::Routine damageCallBirdRainMolotov();

    static void reflect(engine::Fields<EnemyBird>& f);

private:
    StatusIndicator* statusIndicator = nullptr;
    engine::ObjRef bubbleRef_;
    /// Reached 0 health: paid, its one removal routine started; later hits change nothing more.
    bool dying_ = false;
    /// This bird set `isEach` and has not cleared it yet.
    bool holdsEach_ = false;
};

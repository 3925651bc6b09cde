// Stand-in until the ground-enemy branch lands: the damage and burn calls the weapons use.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/enemies/EnemyStats.h"

class EnemyM : public engine::Component {
public:
    /// Shown while burning.
    engine::Object* burnEnemy = nullptr;
    /// Burn latch of the fire and acid-rain sources.
    bool isRain = false;
    /// A freeze holds the ground enemies; no ground enemy damages the player while it is set.
    static inline bool isFreezeOn = false;
    EnemyStats stats;

    void start() override { stats.Init(); }
    void DamageEnemy(int damage) { stats.curHealth(stats.curHealth() - damage); }
    void BurnEnemy() {
        if (burnEnemy) burnEnemy->SetActive(true);
    }
};

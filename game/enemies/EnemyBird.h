// Stand-in until the birds branch lands: the damage and burn calls the weapons use.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/enemies/EnemyStats.h"

class EnemyBird : public engine::Component {
public:
    engine::Object* burnEnemy = nullptr;
    bool isRainBird = false;
    EnemyStats stats;

    void start() override { stats.Init(); }
    void DamageEnemyBird(int damage) { stats.curHealth(stats.curHealth() - damage); }
    void BurnEnemyBird() {
        if (burnEnemy) burnEnemy->SetActive(true);
    }
};

// Stand-in until the birds branch lands: the rolling cannon's damage call.
#pragma once

#include "engine/core/Component.h"
#include "game/enemies/EnemyStats.h"

class Cannon : public engine::Component {
public:
    EnemyStats stats;
    void start() override { stats.Init(); }
    void DamageEnemy(int damage) { stats.curHealth(stats.curHealth() - damage); }
};

// The health record of an enemy.
#include "game/enemies/EnemyStats.h"

#include <algorithm>

#include "engine/content/Registry.h"

// Holds each write of the current health within range: with `Health` 20, writing -10 stores 0 and
// writing 35 stores 20.
void EnemyStats::curHealth(int value) { _curHealth = std::max(0, std::min(value, Health)); }

void EnemyStats::Init() { curHealth(Health); }

void EnemyStats::reflect(engine::Fields<EnemyStats>& f) { f.field("Health", &EnemyStats::Health); }

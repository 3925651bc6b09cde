// The player's health record.
#include "game/player/PlayerStats.h"

#include <algorithm>

#include "engine/content/Registry.h"

// The value is clamped to the present maximum, so Health must be set before Init can fill
// anything.
void PlayerStats::curHealth(int value) { _curHealth = std::max(0, std::min(value, Health)); }

void PlayerStats::Init() { curHealth(Health); }

void PlayerStats::reflect(engine::Fields<PlayerStats>& f) { f.field("Health", &PlayerStats::Health); }

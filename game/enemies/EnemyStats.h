// Stand-in until the ground-enemy branch lands: the enemy health record.
#pragma once

#include <algorithm>

/// `Health` is the maximum; the current health is kept in 0 .. `Health` on every write.
class EnemyStats {
public:
    int Health = 20;
    int curHealth() const { return _curHealth; }
    void curHealth(int value) { _curHealth = std::clamp(value, 0, Health); }
    void Init() { _curHealth = Health; }

private:
    int _curHealth = 0;
};

// The health record of an enemy: maximum and current health.
#pragma once

namespace engine {
template <class T>
class Fields;
}

/// `Health` is the maximum; the current health is kept in 0 .. `Health` on every write.
class EnemyStats {
public:
    int Health = 20;

    int curHealth() const { return _curHealth; }
    /// Writes the current health, clamped to 0 .. Health.
    void curHealth(int value);
    /// Current health := maximum.
    void Init();

    static void reflect(engine::Fields<EnemyStats>& f);

private:
    int _curHealth = 0;
};

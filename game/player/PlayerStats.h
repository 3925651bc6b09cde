// The player's health record: maximum and current health.
#pragma once

namespace engine {
template <class T>
class Fields;
}

/// `Health` is the maximum (0 until the level start sets it); the current health is kept in
/// 0 .. `Health` on every write.
class PlayerStats {
public:
    int Health = 0;

    int curHealth() const { return _curHealth; }
    /// Writes the current health, clamped to 0 .. Health.
    void curHealth(int value);
    /// Current health := maximum.
    void Init();

    static void reflect(engine::Fields<PlayerStats>& f);

private:
    int _curHealth = 0;
};

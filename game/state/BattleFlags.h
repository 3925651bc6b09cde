// The battle flags through which a level's components see each other's state, in one place.
#pragma once

#include "engine/core/Math.h"

/// Each group is named after the component that owns its flags, and that component keeps them as
/// static members under the same names (`Freez::isStop` is `battle::Freez.isStop`), so code inside
/// a subsystem reads them as before; other subsystems read them here and need not include the owner.
/// The flags live for the whole run, not per scene: `BattleState::startLevel()` clears the ones that
/// describe a running effect; the picked explosive, the gun, the reload threshold and the tongue are
/// also set back by their components' first frames; nothing else resets them.
namespace battle {

/// Explosive deployment.
struct FreezFlags {
    /// Length of a freeze in seconds, and the lifetime of its effect objects.
    float destroySpeef = 5;
    /// Explosive type − 1 of the explosive last picked up (−1 at every level start).
    int kind = 0;
    /// A drag has started and has not yet been over the battlefield or an enemy.
    bool isFreezPanel = false;
    bool isAgainFreeze = false;
    bool isDynamite = false;
    bool isMolotov = false;
    /// A stop barrier stands that no enemy has touched yet.
    bool isStop = false;
    /// A freeze is in force; blocks a second freeze.
    bool isOnlyFreeze = false;
    /// A stop barrier's countdown has not finished; blocks acid rain.
    bool isOnlyStop = false;
    bool isBattery = false;
    bool isAirstrike = false;
    bool isOnlyAirStrike = false;
};

/// Weapon firing.
struct WeaponsUpdateFlags {
    /// Fire permission: the held pointer has been over the battlefield or an enemy since the last accepted tap.
    bool underPanel = false;
    /// The pointer's world position at the last shot.
    engine::Vec2 mousePosArrow{0, 0};
    /// Reload tick threshold in seconds: 3 normally, 1 while a reload boost runs.
    int reloadClip = 3;
    /// Never set; cleared every frame by the acid-rain trigger component.
    bool isFire = false;
};

/// The current gun.
struct GunChooseFlags {
    /// 0 shotgun, 1 M16, 2 flame thrower, 3 crossbow.
    int gunIndex = 0;
    bool isShotgun = false;
};

/// The ground enemies.
struct EnemyMFlags {
    /// A freeze holds the ground enemies; no ground enemy damages the player while it is set.
    bool isFreezeOn = false;
};

/// The birds.
struct EnemyBirdFlags {
    /// Set while a bird's kill has been paid and its removal is pending (any bird's).
    bool isEach = false;
};

/// The lane travellers.
struct TravelForFireToPlayerFlags {
    /// Birds are frozen: lane travellers stand still and fire birds skip their attacks.
    bool isTravel = false;
};

/// The random travellers.
struct Travel2Flags {
    /// Birds are frozen: random travellers stand still and bats hold fire.
    bool isBirdFridge = false;
};

/// The frog defense.
struct FrogFlags {
    /// The frog's tongue is out towards a bird.
    bool isLineDraw = false;
};

/// The throw of an armed explosive.
struct TestingFlags {
    /// Target point of the last explosive throw.
    engine::Vec2 pos{0, 0};
};

inline FreezFlags Freez;
inline WeaponsUpdateFlags WeaponsUpdate;
inline GunChooseFlags gunChoose;
inline EnemyMFlags EnemyM;
inline EnemyBirdFlags EnemyBird;
inline TravelForFireToPlayerFlags TravelForFireToPlayer;
inline Travel2Flags travel2;
inline FrogFlags Frog;
inline TestingFlags Testing;

}  // namespace battle

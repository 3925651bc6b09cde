// The texts of the progress-store keys, held in one place.
#pragma once

#include <string>

/// Key texts of the progress store (and the shop scene's name). Per-item and per-level
/// keys are a prefix followed by a decimal number: `key(PrefsClass::equipWeapons, 2)`.
struct PrefsClass {
    static const std::string TotalCoins;
    static const std::string LevelGifts;
    static const std::string Level;
    static const std::string Reapers;
    static const std::string forallFirst;
    static const std::string LevelBonus;
    static const std::string opeEnemy;
    static const std::string FirstFour;
    static const std::string equipWeapons;
    static const std::string CounterFirstFour;
    static const std::string opnImagwWeapons;
    static const std::string NoOfWeapons;
    static const std::string shotGunClip;
    static const std::string FirstFourExplosives;
    static const std::string equipExplosives;
    static const std::string CounterFirstFourExplosives;
    static const std::string openImageExplosives;
    static const std::string NoOfExploisves;
    static const std::string opnImageDefense;
    static const std::string FeedFrog;
    static const std::string killEnemy;
    static const std::string killBird;
    static const std::string QuickMission;
    static const std::string SingleLevel;
    static const std::string SingleLevelFailed;
    /// A scene name, not a key.
    static const std::string ShopNew;

    /// prefix + n with no separator and no leading zeros ("equipWeapons" + 2 is "equipWeapons2").
    static std::string key(const std::string& prefix, int n) { return prefix + std::to_string(n); }
};

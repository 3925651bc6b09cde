// Explosive deployment: dragging explosives onto the battlefield, and its shared flags.
#pragma once

#include "engine/core/Component.h"

/// Shared flags of the explosive deployment; they live for the whole run (scene loads keep them).
class Freez : public engine::Component {
public:
    /// Length of a freeze in seconds, and the lifetime of its effect objects.
    static inline float destroySpeef = 5;
    /// Explosive type − 1 of the explosive last picked up (−1 at every level start).
    static inline int kind = 0;
    /// A drag has started and has not yet been over the battlefield or an enemy.
    static inline bool isFreezPanel = false;
    static inline bool isAgainFreeze = false;
    static inline bool isDynamite = false;
    static inline bool isMolotov = false;
    /// A stop barrier stands that no enemy has touched yet.
    static inline bool isStop = false;
    /// A freeze is in force; blocks a second freeze.
    static inline bool isOnlyFreeze = false;
    static inline bool isOnlyStop = false;
    static inline bool isBattery = false;
    static inline bool isAirstrike = false;
    static inline bool isOnlyAirStrike = false;
};

// Explosive deployment: dragging explosives onto the battlefield, and its shared flags.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

/// One per level scene. So far: the level-start reset of `kind`, the button counts, and the oil
/// can that the player's shots remove. The drag, drop and per-type actions are still to come.
class Freez : public engine::Component {
public:
    /// One explosive button of the level.
    struct Explosives {
        std::string name;
        /// 1 dynamite, 2 molotov, 3 freeze, 4 acid rain, 5 oil can, 6 stop barrier, 7 airstrike.
        int type = 0;
        engine::Template exploGameObject;
        engine::Template afterExplosion;
        /// Shows the stored count "NoOfExplosives" + type.
        engine::Text* t = nullptr;
        static void reflect(engine::Fields<Explosives>& f);
    };

    std::vector<Explosives> explo;
    /// The most recently placed effect object (the oil can while it stands).
    engine::ObjRef listFreeze;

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

    void start() override;
    /// Every button's `t` := its stored count.
    void ShowTextOnExplosives();
    /// Removes `listFreeze` when it is the oil can (tagged "oilCan"); nothing when it is gone or another effect.
    void destroyOilCan();

    static void reflect(engine::Fields<Freez>& f);
};

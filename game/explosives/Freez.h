// Explosive deployment: dragging explosives onto the battlefield, and its shared flags.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/state/BattleFlags.h"

namespace engine {
class Text;
}
class EnemyM;
class EnemyBird;

/// One per level scene. A press on an explosive button (`InstanFreeze`) spawns its drag icon;
/// the release (`freezParticle`) either cancels, when the pointer never reached the battlefield,
/// or uses one of the stored stock and starts the type's action at the release point.
class Freez : public engine::Component {
public:
    /// One explosive button of the level.
    struct Explosives {
        std::string name;
        /// 1 dynamite, 2 molotov, 3 freeze, 4 acid rain, 5 oil can, 6 stop barrier, 7 airstrike.
        int type = 0;
        /// The drag icon.
        engine::Template exploGameObject;
        /// The freeze's after-effect.
        engine::Template afterExplosion;
        /// Shows the stored count "NoOfExplosives" + type.
        engine::Text* t = nullptr;
        static void reflect(engine::Fields<Explosives>& f);
    };

    /// Spawned with every acid rain.
    engine::Template RainExtras;
    /// Effect template of each type, at index `kind` (type − 1).
    std::vector<engine::Template> freeze;
    /// The stop barrier's cracked and broken looks.
    engine::Sprite one, two;
    std::vector<Explosives> explo;
    /// The most recently placed effect object (the oil can while it stands).
    engine::ObjRef listFreeze;

    // The shared flags of explosive deployment (meanings in game/state/BattleFlags.h).
    static inline float& destroySpeef = battle::Freez.destroySpeef;
    static inline int& kind = battle::Freez.kind;
    static inline bool& isFreezPanel = battle::Freez.isFreezPanel;
    static inline bool& isAgainFreeze = battle::Freez.isAgainFreeze;
    static inline bool& isDynamite = battle::Freez.isDynamite;
    static inline bool& isMolotov = battle::Freez.isMolotov;
    static inline bool& isStop = battle::Freez.isStop;
    static inline bool& isOnlyFreeze = battle::Freez.isOnlyFreeze;
    static inline bool& isOnlyStop = battle::Freez.isOnlyStop;
    static inline bool& isBattery = battle::Freez.isBattery;
    static inline bool& isAirstrike = battle::Freez.isAirstrike;
    static inline bool& isOnlyAirStrike = battle::Freez.isOnlyAirStrike;

    /// Where the airstrike plane enters.
    static constexpr engine::Vec2 kAirstrikeStart{-15.58f, 2};
    /// Seconds an acid rain lasts.
    static constexpr double kRainSeconds = 7;
    /// A cancelled drag icon is removed this long after the release.
    static constexpr double kCancelSeconds = 2;

    void start() override;
    /// Every button's `t` := its stored count.
    void ShowTextOnExplosives();
    /// Removes `listFreeze` when it is the oil can (tagged "oilCan"); nothing when it is gone or another effect.
    void destroyOilCan();
    /// Drag start on the button of type `a`: an icon when the stock is above 0 and the type is not blocked.
    void InstanFreeze(int a);
    /// Drop of the button of type `a`: cancel, or use one and act by type.
    void freezParticle(int a);

    /// The first touch of a standing barrier (`isStop`): starts its countdown, which belongs to the
    /// deployment and so runs on when the enemy or bird that touched it first dies.
    void startBarrierCountdown();
    /// The stop barrier's countdown: cracks at 2 and 5 s, falls at 10 s and frees acid rain.
    engine::Routine attackImage();
    /// The end of a freeze, `destroySpeef` seconds after its drop (`a` is not used).
    engine::Routine delayFreeze(int a);
    /// Clears `isBattery` after 7 s.
    engine::Routine battery();

    /// The drag icon of the last drag that had one (tests and the window read it).
    engine::Object* dragIcon() const;
    /// The stop barrier placed last, while it stands.
    engine::Object* stopBarrier() const;

    static void reflect(engine::Fields<Freez>& f);

private:
    /// Writes the stored count less one and shows it on the button.
    void useOne(Explosives& e, int stored);
    /// The type's action at `point`; a blocked type does nothing and uses nothing.
    void act(Explosives& e, int stored, engine::Vec2 point);
    /// `freeze[k]` exists; the spawns below need it.
    bool hasEffect(int k) const;
    engine::Object* spawnEffect(int k, engine::Vec2 point);
    engine::Object* spawnEffect(int k);
    void removeIcon();

    std::vector<EnemyM*> em;
    std::vector<EnemyBird*> enemyBird;
    engine::ObjRef fr;
    engine::ObjRef ps;
    engine::ObjRef stop;
};

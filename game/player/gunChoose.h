// The current gun and the gun buttons.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/state/BattleFlags.h"

namespace engine {
class SpriteRenderer;
}
class Player;

/// The gun changes are bound to the level's gun buttons; the shotgun is selected at the first frame.
class gunChoose : public engine::Component {
public:
    /// Renderers of the idle and the firing gun picture.
    engine::SpriteRenderer* srMove = nullptr;
    engine::SpriteRenderer* srShoot = nullptr;
    /// The gun's picture, one per gun.
    std::vector<engine::Sprite> guns;

    /// The current gun, 0 shotgun, 1 M16, 2 flame thrower, 3 crossbow (shared: game/state/BattleFlags.h).
    static inline int& gunIndex = battle::gunChoose.gunIndex;
    static inline bool& isShotgun = battle::gunChoose.isShotgun;

    void start() override;

    void _1ShotGun();
    void _2M16();
    void _3FlameOver();
    void _4CrossBow();

    static void reflect(engine::Fields<gunChoose>& f);

private:
    void select(int index);
    engine::Ref<Player> p;
};

// The throw of an armed dynamite or molotov at the next pointer release.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/state/BattleFlags.h"

class Freez;
class Projectile;

/// One per level. Every release records the pointer's world point in `pos`; a release over a
/// collider while a dynamite or molotov is armed throws it there.
class Testing : public engine::Component {
public:
    /// Target point of the last explosive throw (shared).
    static inline engine::Vec2& pos = battle::Testing.pos;

    void start() override;
    void update() override;
    static void reflect(engine::Fields<Testing>& f);

private:
    engine::Ref<Freez> freez;
    engine::Ref<Projectile> p;
};

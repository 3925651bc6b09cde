// A gun shot: flies one unit per frame and hits by the target's tag and the gun current at the hit.
#pragma once

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/ShotHit.h"

namespace engine {
class Collider2D;
}
class Freez;

/// On every gun's shot template. Once its x is at or left of the latest aim point's x it is
/// removed after `duration` seconds; wherever it is, it is removed once it leaves the battlefield
/// (x beyond ±20, y beyond ±10), so a miss never flies on.
class ArrowM : public engine::Component {
public:
    float step = 0;
    /// Damage to ground enemies, birds and cannons of the shotgun and M16 (and to cannons of every gun).
    static inline int damage = 25;
    /// Spawned on an oil can that is hit, for 1 s.
    engine::Template sparkForOilCan;
    engine::Object* bubble = nullptr;

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider2D& c) override;
    /// The bird rule: burn (flame thrower), 100 and fly on (crossbow), or 25 and stop.
    void BirdEnemydamage(engine::Collider2D& c);

    static void reflect(engine::Fields<ArrowM>& f);

private:
    static shot::Rules rules();
    float duration = 2;
    double durationF = 0;
    engine::Ref<Freez> fr;
};

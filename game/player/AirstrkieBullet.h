// An airstrike bullet: falls straight down and hits by the target's tag.
#pragma once

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/ShotHit.h"

namespace engine {
class Collider2D;
}
class Freez;

/// Falls at 5 units per second for `duration` seconds. Hits like a crossbow shot (100, falls on)
/// while the player's current gun is the crossbow, else 25 and removed. No sounds.
class AirstrkieBullet : public engine::Component {
public:
    float step = 0;
    static inline int damage = 25;
    engine::Template sparkForOilCan;

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider2D& c) override;
    void BirdEnemydamage(engine::Collider2D& c);

    static void reflect(engine::Fields<AirstrkieBullet>& f);

private:
    static shot::Rules rules();
    float duration = 2;
    double durationF = 0;
    engine::Ref<Freez> fr;
    engine::Vec2 move;
};

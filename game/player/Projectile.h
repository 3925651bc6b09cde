// The thrower: throws the armed explosive on an arc that reaches the target after `timeTillHit`.
#pragma once

#include <vector>

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

/// One object of the level. `Throw` spawns `Explosives[Freez::kind]` at `throwPoint` with the
/// velocity that, under gravity 9.81 and no drag, passes through the target after `timeTillHit` s.
class Projectile : public engine::Component {
public:
    engine::Object* throwPoint = nullptr;
    /// Thrown templates by explosive kind: 0 dynamite, 1 molotov. Each needs a Rigidbody2D.
    std::vector<engine::Template> Explosives;
    /// Flight time in seconds.
    float timeTillHit = 1;

    void Throw(float target_x, float target_y);
    /// The launch velocity from `from` to `target` in `seconds`.
    static engine::Vec2 launchVelocity(engine::Vec2 from, engine::Vec2 target, float seconds);

    static void reflect(engine::Fields<Projectile>& f);
};

// What a gun shot or an airstrike bullet does to what it touches.
#pragma once

namespace engine {
class Object;
struct Template;
class World;
}  // namespace engine
class Freez;

namespace shot {

/// Where the two shot kinds differ.
struct Rules {
    /// A plain hit on a ground enemy or a bird, and every hit on a cannon.
    int damage = 25;
    /// Gun shots: the flame thrower's burns instead of damaging, hits play the gun's sound (an oil
    /// can its own) and an oil can stops the shot. Airstrike bullets: none of these.
    bool gunShot = false;
};

/// The rule for the object `other` that `shot` touched, by its tag, with the gun current now: on a
/// ground enemy or a bird the crossbow deals 100 and the shot flies on, the flame thrower (gun
/// shots) burns and the shot flies on, any other gun deals `damage` and the shot is removed; an
/// oil can is shot (see shootOilCan); a cannon takes `damage`.
void hit(engine::World& world, engine::Object& shot, engine::Object& other, const Rules& rules, Freez* freez,
         const engine::Template& spark);

/// The bird's part of `hit`, without the sound.
void hitBird(engine::World& world, engine::Object& shot, engine::Object& bird, const Rules& rules);

}  // namespace shot

/// Logs the hit, lets `freez` (when there is one) forget the can, removes the can that was hit and
/// leaves a spark from `spark` for a second where it stood.
void shootOilCan(engine::World& world, Freez* freez, engine::Object& can, const engine::Template& spark);

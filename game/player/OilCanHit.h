// What a shot or an airstrike bullet does to the oil can it hits.
#pragma once

namespace engine {
class Object;
struct Template;
class World;
}  // namespace engine
class Freez;

/// Logs the hit, lets `freez` (when there is one) forget the can, removes the can that was hit and
/// leaves a spark from `spark` for a second where it stood.
void shootOilCan(engine::World& world, Freez* freez, engine::Object& can, const engine::Template& spark);

// The pointer's world point and turning an object towards it, shared by the gun's aim and turn.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

/// The pointer position of this frame in world units, through the main camera (a camera at
/// the origin when the scene has none).
engine::Vec2 pointerWorldPoint(engine::World& world);

/// Turns `t` about z so that its x axis points at `target` (atan2(dy, dx) × 57.29578 degrees).
/// A target on the object's own position leaves the angle 0.
void turnTowards(engine::Transform& t, engine::Vec2 target);

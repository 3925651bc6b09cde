// Small helpers the two waypoint travellers share.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace waypoints {

/// "Stands on the waypoint": equal up to float noise from the physics round trip.
inline bool standsOn(engine::Vec2 position, const engine::Object* point) {
    return point && engine::Vec2::distance(position, point->transform.position()) < 1e-4f;
}

inline bool valid(const std::vector<engine::Object*>& points, int index) {
    return index >= 0 && index < static_cast<int>(points.size());
}

}  // namespace waypoints

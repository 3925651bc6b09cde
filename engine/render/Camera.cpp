// Camera conversions between design pixels and world units.
#include "engine/render/Camera.h"

#include "engine/content/Registry.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace engine {

// Both conversions go through Input with the position of this camera's own transform, so results
// follow the object as it moves; reflection offers only the background colour to content.
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const { return Input::screenToWorld(screen, transform().position()); }
Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return Input::worldToScreen(world, transform().position()); }

void Camera::reflect(Fields<Camera>& f) { f.field("background", &Camera::background); }

EDGEGUARD_COMPONENT(Camera);

}  // namespace engine

// Pointer-to-world conversion and the aim angle.
#include "game/player/PointerAim.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

// Turns the frame's pointer position into a world point and rotates an object to face such a
// point.
engine::Vec2 pointerWorldPoint(engine::World& world) {
    engine::Vec2 screen = world.input().pointerScreen();
    if (engine::Camera::main) return engine::Camera::main->ScreenToWorldPoint(screen);
    return engine::Input::screenToWorld(screen);
}

void turnTowards(engine::Transform& t, engine::Vec2 target) {
    engine::Vec2 d = (target - t.position()).normalized();
    // atan2 keeps the quadrant: d = (-0.71, 0.71) gives 135 degrees, where atan of the ratio would
    // give -45.
    t.setRotation(std::atan2(d.y, d.x) * 57.29578f);
}

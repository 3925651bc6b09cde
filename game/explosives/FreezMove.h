// The drag icon of an explosive: follows the held pointer, glides home when the drag is cancelled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Object;
}

/// On every drag icon template. While the pointer is held the icon covers `moveSpeed` (0..1) of
/// the remaining distance to it each frame; after a release that did not reach the battlefield
/// (`Freez::isFreezPanel` still set) it covers the same share towards its home.
class FreezMove : public engine::Component {
public:
    /// The icon's home; without one, the point where the icon appeared (the button).
    engine::Object* ExploActualPos = nullptr;
    /// The pointer's world position, while it is held.
    engine::Vec2 mousposition{};
    float moveSpeed = 0.1f;

    void awake() override;
    void update() override;
    static void reflect(engine::Fields<FreezMove>& f);

private:
    engine::Vec2 home_{};
};

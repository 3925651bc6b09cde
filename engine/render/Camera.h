// The orthographic camera: which part of the world the screen shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Shows 32 × 18 world units centred on its object's position; `main` is the last one woken.
class Camera : public Component {
public:
    Color background{0.5f, 0.75f, 0.95f, 1};
    static inline Camera* main = nullptr;

    /// Design pixels (1280 × 720) to a world point, and back.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;

    void awake() override { main = this; }
    void onDestroy() override {
        if (main == this) main = nullptr;
    }
    static void reflect(Fields<Camera>& f);
};

}  // namespace engine

// One battery line: grows from its origin towards its own object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class LineRenderer;
class Object;
}  // namespace engine

/// On each battery-line object (spawned by `BatteryRendrer`). Each frame the line's end moves
/// 0.1 / `lineDrawSpeed` of the way further from `origin` towards the object, up to the object.
class Battery : public engine::Component {
public:
    /// The object's two-point line, taken at the first frame when not set.
    engine::LineRenderer* lineRenderer = nullptr;
    /// The point the line starts from.
    engine::Object* origin = nullptr;
    float lineDrawSpeed = 6;
    /// Set by the first drawing of any battery line.
    static inline bool isOne = false;

    void start() override;
    void update() override;
    /// Draws one step (the argument is not used).
    void linedraw(engine::Vec2 destination);
    /// Hides the line.
    void unDraw();
    /// Hides the line after 0.5 s.
    engine::Routine delay();
    static void reflect(engine::Fields<Battery>& f);

private:
    float counter = 0;
    float dist = 0;
};

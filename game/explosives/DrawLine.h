// The frog's tongue: a line that grows from the mouth towards the bird the tongue aims at.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class LineRenderer;
class Object;
}  // namespace engine

/// On the tongue-line object. While `Frog::isLineDraw` is set the line's end moves 0.1 /
/// `lineDrawSpeed` of the distance further from `origin` each frame, following the bird.
class DrawLine : public engine::Component {
public:
    /// Two-point line, taken from the object at the first frame when not set.
    engine::LineRenderer* lineRenderer = nullptr;
    /// The frog's mouth.
    engine::Object* origin = nullptr;
    float lineDrawSpeed = 6;
    /// Set at the first drawing of the app's run.
    static inline bool isOne = false;

    void start() override;
    void update() override;
    /// One growth step towards `destination`.
    void linedraw(engine::Vec2 destination);
    /// Starts a new tongue: length 0, line shown, and "isEat" false again 1 s later.
    void unDraw();
    /// Hides the line (the tongue is in).
    void hide();
    engine::Routine delayForFrogEating();
    /// `unDraw()` at the next frame.
    engine::Routine delay();
    static void reflect(engine::Fields<DrawLine>& f);

private:
    engine::Vec2 mouth() const;
    float counter = 0;
    float dist = 0;
};

// Position, rotation about z and scale of an object, relative to its parent.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Object;

/// Local values are relative to the parent; world values follow the parent chain.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vec2 localPosition() const { return local_; }
    void setLocalPosition(Vec2 p);
    float localZ = 0;  // draw depth hint, no physics meaning

    /// Rotation about z in degrees.
    float localRotation() const { return localRot_; }
    void setLocalRotation(float degrees);
    Vec2 localScale() const { return scale_; }
    void setLocalScale(Vec2 s);

    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;
    void setRotation(float degrees);
    Vec2 lossyScale() const;

    /// Local x axis in world space (the direction a shot flies).
    Vec2 right() const { return engine::rotate({1, 0}, rotation()); }
    void translate(Vec2 worldDelta) { setPosition(position() + worldDelta); }
    void rotate(float degrees) { setLocalRotation(localRot_ + degrees); }

    /// World point of a local point.
    Vec2 transformPoint(Vec2 local) const;

    Object& object() const { return owner_; }
    /// Set whenever the game moves this transform or an ancestor; physics clears it.
    bool moved = true;

private:
    void markMoved();
    Object& owner_;
    Vec2 local_{};
    float localRot_ = 0;
    Vec2 scale_{1, 1};
};

}  // namespace engine

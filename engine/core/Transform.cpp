// Transform arithmetic over the parent chain.
#include "engine/core/Transform.h"

#include "engine/core/Object.h"

namespace engine {

// Descendants are flagged too, since their world position follows this transform.
void Transform::markMoved() {
    moved = true;
    for (Object* c : owner_.children()) c->transform.markMoved();
}

void Transform::setLocalPosition(Vec2 p) {
    local_ = p;
    markMoved();
}

void Transform::setLocalRotation(float degrees) {
    localRot_ = degrees;
    markMoved();
}

void Transform::setLocalScale(Vec2 s) {
    scale_ = s;
    markMoved();
}

// Scales, rotates and translates, then repeats this in each ancestor. For a root with scale (2,2),
// rotation 180 and position (10,0), the point (1,0) becomes (2,0), (-2,0), then (8,0).
Vec2 Transform::transformPoint(Vec2 p) const {
    Vec2 scaled{p.x * scale_.x, p.y * scale_.y};
    Vec2 inParent = engine::rotate(scaled, localRot_) + local_;
    Object* parent = owner_.parent();
    return parent ? parent->transform.transformPoint(inParent) : inParent;
}

Vec2 Transform::position() const {
    Object* parent = owner_.parent();
    return parent ? parent->transform.transformPoint(local_) : local_;
}

void Transform::setPosition(Vec2 world) {
    Object* parent = owner_.parent();
    if (!parent) {
        setLocalPosition(world);
        return;
    }
    // Invert the parent's transform: translate, rotate back, unscale.
    const Transform& pt = parent->transform;
    Vec2 d = engine::rotate(world - pt.position(), -pt.rotation());
    Vec2 s = pt.lossyScale();
    // A zero scale has no inverse, so that coordinate becomes 0. An unrotated root parent at
    // (10,0) with scale 2 turns world (14,6) into local (2,3).
    setLocalPosition({s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0});
}

float Transform::rotation() const {
    Object* parent = owner_.parent();
    return parent ? parent->transform.rotation() + localRot_ : localRot_;
}

// Angles add up along the chain without wrapping: under a parent at 30 degrees, a world angle of
// 90 is stored as 60.
void Transform::setRotation(float degrees) {
    Object* parent = owner_.parent();
    setLocalRotation(parent ? degrees - parent->transform.rotation() : degrees);
}

Vec2 Transform::lossyScale() const {
    Object* parent = owner_.parent();
    if (!parent) return scale_;
    Vec2 p = parent->transform.lossyScale();
    return {p.x * scale_.x, p.y * scale_.y};
}

}  // namespace engine

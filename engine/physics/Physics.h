// Rigid bodies and colliders over Box2D, as components.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
template <class T>
class Fields;

enum class BodyType { Dynamic, Kinematic, Static };

/// Constraint locks, combinable as bits.
enum RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = 3,
    FreezeAll = 7,
};

/// A body simulated by Box2D. The object's transform follows the body after each step;
/// moving the transform from a component moves the body before the next step.
class Rigidbody2D : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1.f;
    float mass = 1.f;
    int constraints = None;
    float linearDrag = 0.f;

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    /// Force in newtons at the centre of mass, applied over the next step.
    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);
    void setConstraints(int c);
    void setGravityScale(float g);
    void setBodyType(BodyType t);

    b2Body* body() const { return body_; }
    static void reflect(Fields<Rigidbody2D>& f);

    void awake() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void ensureBody();
    b2Body* body_ = nullptr;
    Vec2 pendingVelocity_{};
    bool hasPendingVelocity_ = false;
    Vec2 pendingForce_{};
    Vec2 lockedPosition_{};
    int slot_ = -1;  // index in the physics world's body list
};

/// Base of box and circle colliders. A collider without a rigid body on its object gets
/// a body of its own: a trigger one follows its transform and reports contacts; a solid
/// one is static scenery.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{};
    /// Collision filtering: this collider's category bits and the categories it touches.
    int category = 1;
    int mask = 0xFFFF;

    /// Whether a world point lies inside this collider.
    bool overlapPoint(Vec2 worldPoint) const;

    void awake() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;

protected:
    virtual void createFixture(b2Body* body, Vec2 scale) = 0;
    b2Fixture* fixture_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;

private:
    friend class PhysicsWorld;
    void attach();
    void detach();
    b2Body* ownBody_ = nullptr;  // when no rigid body is attached
    long long order_ = 0;
    int slot_ = -1;     // index in the physics world's collider list once attached
    Vec2 synced_{};     // where the own body was last put (its transform's position)
    Vec2 sweep_{};      // how far the last physics step carried the own body beyond it
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    static void reflect(Fields<BoxCollider2D>& f);

protected:
    void createFixture(b2Body* body, Vec2 scale) override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    static void reflect(Fields<CircleCollider2D>& f);

protected:
    void createFixture(b2Body* body, Vec2 scale) override;
};

/// A solid contact as the two components see it.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // our own collider
    Object* object() const { return collider ? &collider->object() : nullptr; }
    Vec2 point{};
    Vec2 relativeVelocity{};
};

}  // namespace engine

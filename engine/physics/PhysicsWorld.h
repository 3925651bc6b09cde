// The Box2D world: stepping, transform sync, queued contacts and point queries.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2World;
class b2Body;

namespace engine {

class World;
class Rigidbody2D;
class Collider2D;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    b2World& b2() { return *world_; }

    /// Pushes moved transforms into bodies, steps Box2D by dt and pulls bodies back into transforms.
    /// Contacts that begin are queued, never delivered inside Box2D's callbacks.
    void step(World& world, float dt);
    /// Delivers queued trigger and collision contacts to the components of both objects.
    void dispatchContacts(World& world);

    /// The collider at a world point (the most recently created when several overlap), or null.
    Collider2D* overlapPoint(Vec2 point) const;
    /// Every active collider at a world point, in no particular order; `out` is cleared first.
    void overlapPointAll(Vec2 point, std::vector<Collider2D*>& out) const;

    Vec2 gravity{0, -9.81f};

    /// Wall time of the parts of step(), in microseconds summed over steps, while the world profiles.
    struct StepProfile {
        double attach = 0;  // new colliders into Box2D
        double sync = 0;    // moved transforms into bodies
        double box2d = 0;   // b2World::Step
        double pull = 0;    // bodies back into transforms
    };
    const StepProfile& stepProfile() const { return profile_; }

    // Registration by components.
    void addBody(Rigidbody2D* rb);
    void removeBody(Rigidbody2D* rb);
    void addCollider(Collider2D* c);
    void removeCollider(Collider2D* c);

    struct Contact {
        Collider2D* a;
        Collider2D* b;
        ObjRef objA, objB;
        bool trigger;
        Vec2 point;
        Vec2 relativeVelocity;
    };
    std::vector<Contact> queued;
    /// Count of contacts dispatched since start (for benchmarks).
    long long dispatchedCount = 0;

private:
    class Listener;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    void syncBody(b2Body* body, Object& o);
    /// Calls fn(Collider2D*) for every active collider whose shape holds `point`.
    template <class Fn>
    void forEachAt(Vec2 point, Fn&& fn) const;
    void syncSwept(Collider2D* c, float dt);
    template <class T, class Fn>
    static void forEachCompacting(std::vector<T*>& v, Fn&& fn);
    template <class T>
    static void removeAtSlot(std::vector<T*>& v, T* x);
    // Registered bodies and attached colliders in creation order; removal leaves a null that
    // the next step's sync pass squeezes out.
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> pendingColliders_;
    std::vector<Transform*> synced_;  // scratch: transforms whose move reached a body this step
    std::vector<Contact> dispatching_;
    long long nextOrder_ = 1;
    StepProfile profile_;
};

}  // namespace engine

// Stepping Box2D with transform sync and deferred contact delivery.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <type_traits>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
// Largest step per frame on either axis that is swept ahead. Box2D re-inserts a proxy whose fat
// box reaches more than 0.4 beyond its 0.1 margin; a swept box reaches five steps ahead.
constexpr float kMaxSweep = 0.075f;
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

using Clock = std::chrono::steady_clock;
double micros(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double, std::micro>(to - from).count(); }

}  // namespace

/// Queues contacts as Box2D reports them; nothing is delivered from inside the step.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& pw) : pw_(pw) {}
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        if (!a || !b) return;
        Contact c{a, b, a->object().ref(), b->object().ref(), fa->IsSensor() || fb->IsSensor(), {}, {}};
        if (!c.trigger) {
            b2WorldManifold m;
            contact->GetWorldManifold(&m);
            if (contact->GetManifold()->pointCount > 0) c.point = {m.points[0].x, m.points[0].y};
            b2Vec2 rv = fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity();
            c.relativeVelocity = {rv.x, rv.y};
        }
        pw_.queued.push_back(c);
    }

private:
    PhysicsWorld& pw_;
};

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2{0, -9.81f})), listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() = default;

// Squeezes the nulls of removed entries out of a list, keeping order and slot indices.
template <class T, class Fn>
void PhysicsWorld::forEachCompacting(std::vector<T*>& v, Fn&& fn) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < v.size(); ++r) {
        T* x = v[r];
        if (!x) continue;
        if (w != r) {
            v[w] = x;
            x->slot_ = static_cast<int>(w);
        }
        ++w;
        fn(x);
    }
    v.resize(w);
}

template <class T>
void PhysicsWorld::removeAtSlot(std::vector<T*>& v, T* x) {
    if (x->slot_ >= 0 && static_cast<std::size_t>(x->slot_) < v.size() && v[static_cast<std::size_t>(x->slot_)] == x)
        v[static_cast<std::size_t>(x->slot_)] = nullptr;
    x->slot_ = -1;
}

void PhysicsWorld::addBody(Rigidbody2D* rb) {
    rb->slot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
}

void PhysicsWorld::removeBody(Rigidbody2D* rb) { removeAtSlot(bodies_, rb); }

void PhysicsWorld::addCollider(Collider2D* c) {
    c->order_ = nextOrder_++;
    pendingColliders_.push_back(c);
}

void PhysicsWorld::removeCollider(Collider2D* c) {
    if (c->slot_ >= 0)
        removeAtSlot(colliders_, c);
    else
        pendingColliders_.erase(std::remove(pendingColliders_.begin(), pendingColliders_.end(), c), pendingColliders_.end());
}

// Enables or disables the body with its object and moves it where a component put the transform.
void PhysicsWorld::syncBody(b2Body* body, Object& o) {
    bool active = o.activeInHierarchy();
    if (body->IsEnabled() != active) body->SetEnabled(active);
    Transform& t = o.transform;
    if (!t.moved) return;
    synced_.push_back(&t);
    Vec2 p = t.position();
    float angle = t.rotation() * kDegToRad;
    // Setting a transform to where the body already is would only cost a broad-phase update.
    const b2Vec2& at = body->GetPosition();
    if (at.x == p.x && at.y == p.y && body->GetAngle() == angle) return;
    body->SetTransform({p.x, p.y}, angle);
}

// A trigger that a component moves by small steps gets the velocity of its last step, so that
// Box2D's step sweeps its proxy ahead and the broad phase re-inserts it (and searches for its
// pairs) less often. Contacts are still found where the transform is, at the start of the step;
// the step then carries the body one step ahead, which point queries allow for (sweep_) and the
// next sync puts right.
void PhysicsWorld::syncSwept(Collider2D* c, float dt) {
    b2Body* body = c->ownBody_;
    Object& o = c->object();
    bool active = o.activeInHierarchy();
    if (body->IsEnabled() != active) body->SetEnabled(active);
    Transform& t = o.transform;
    Vec2 target = c->synced_;
    float angle = body->GetAngle();
    if (t.moved) {
        synced_.push_back(&t);
        target = t.position();
        angle = t.rotation() * kDegToRad;
    }
    Vec2 d{target.x - c->synced_.x, target.y - c->synced_.y};
    if (!active || !(std::fabs(d.x) <= kMaxSweep && std::fabs(d.y) <= kMaxSweep)) d = {};
    const b2Vec2& at = body->GetPosition();
    if (at.x != target.x || at.y != target.y || body->GetAngle() != angle) body->SetTransform({target.x, target.y}, angle);
    c->synced_ = target;
    if (d != c->sweep_) {
        body->SetLinearVelocity({d.x / dt, d.y / dt});
        c->sweep_ = d;
    }
}

void PhysicsWorld::step(World& world, float dt) {
    const bool timed = world.profiling;
    Clock::time_point t0 = timed ? Clock::now() : Clock::time_point{};
    world_->SetGravity({gravity.x, gravity.y});
    // New colliders join at the step boundary, never inside a callback.
    for (Collider2D* c : pendingColliders_) {
        c->attach();
        c->slot_ = static_cast<int>(colliders_.size());
        colliders_.push_back(c);
    }
    pendingColliders_.clear();
    Clock::time_point t1 = timed ? Clock::now() : t0;

    // Moved transforms into bodies; the flags are cleared once every body of an object has seen them.
    synced_.clear();
    forEachCompacting(bodies_, [&](Rigidbody2D* rb) {
        Object& o = rb->object();
        if (o.transform.moved) rb->lockedPosition_ = o.transform.position();
        syncBody(rb->body_, o);
    });
    forEachCompacting(colliders_, [&](Collider2D* c) {
        if (!c->ownBody_) return;
        if (c->ownBody_->GetType() == b2_dynamicBody)  // a trigger; solid scenery is static
            syncSwept(c, dt);
        else
            syncBody(c->ownBody_, c->object());
    });
    for (Transform* t : synced_) t->moved = false;
    Clock::time_point t2 = timed ? Clock::now() : t1;

    world_->Step(dt, 8, 3);
    Clock::time_point t3 = timed ? Clock::now() : t2;

    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        b2Vec2 p = body->GetPosition();
        if (rb->constraints & (FreezePositionX | FreezePositionY)) {
            b2Vec2 v = body->GetLinearVelocity();
            if (rb->constraints & FreezePositionX) {
                p.x = rb->lockedPosition_.x;
                v.x = 0;
            }
            if (rb->constraints & FreezePositionY) {
                p.y = rb->lockedPosition_.y;
                v.y = 0;
            }
            body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(v);
        }
        Transform& t = rb->object().transform;
        Vec2 now{p.x, p.y};
        float rot = body->GetAngle() / kDegToRad;
        if (now != t.position()) t.setPosition(now);
        if (!(rb->constraints & FreezeRotation) && rot != t.rotation()) t.setRotation(rot);
        t.moved = false;  // children keep their flag and follow at the next step
        rb->lockedPosition_ = now;
    }
    if (timed) {
        Clock::time_point t4 = Clock::now();
        profile_.attach += micros(t0, t1);
        profile_.sync += micros(t1, t2);
        profile_.box2d += micros(t2, t3);
        profile_.pull += micros(t3, t4);
    }
}

void PhysicsWorld::dispatchContacts(World& world) {
    dispatching_.clear();
    dispatching_.swap(queued);
    auto deliver = [&](ObjRef selfRef, Collider2D* own, Collider2D* other, ObjRef otherRef, const Contact& c) {
        Object* self = world.resolve(selfRef);
        if (!self || !world.resolve(otherRef)) return;
        auto toObject = [&](Object* target) {
            auto& comps = target->components();
            for (std::size_t i = 0; i < comps.size(); ++i) {
                Component* comp = comps[i].get();
                if (c.trigger)
                    comp->onTriggerEnter(*other);
                else
                    comp->onCollisionEnter(Collision2D{other, own, c.point, c.relativeVelocity});
                if (!world.resolve(otherRef)) return;
            }
        };
        toObject(self);
        ++dispatchedCount;
    };
    for (const Contact& c : dispatching_) {
        deliver(c.objA, c.a, c.b, c.objB, c);
        deliver(c.objB, c.b, c.a, c.objA, c);
    }
    dispatching_.clear();
}

template <class Fn>
void PhysicsWorld::forEachAt(Vec2 point, Fn&& fn) const {
    struct Query : b2QueryCallback {
        b2Vec2 p;
        std::remove_reference_t<Fn>* fn;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = colliderOf(f);
            if (!c || !f->GetBody()->IsEnabled() || !f->TestPoint({p.x + c->sweep_.x, p.y + c->sweep_.y})) return true;
            if (c->object().activeInHierarchy()) (*fn)(c);
            return true;
        }
    } q;
    q.p = {point.x, point.y};
    q.fn = &fn;
    b2AABB box;
    box.lowerBound = {point.x - 0.001f, point.y - 0.001f};
    box.upperBound = {point.x + 0.001f, point.y + 0.001f};
    world_->QueryAABB(&q, box);
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point) const {
    Collider2D* best = nullptr;
    forEachAt(point, [&](Collider2D* c) {
        if (!best || c->order_ > best->order_) best = c;
    });
    return best;
}

void PhysicsWorld::overlapPointAll(Vec2 point, std::vector<Collider2D*>& out) const {
    out.clear();
    forEachAt(point, [&](Collider2D* c) { out.push_back(c); });
}

}  // namespace engine

// Stepping Box2D with transform sync and deferred contact delivery.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

template <class T>
void eraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) {
        *it = v.back();
        v.pop_back();
    }
}

void syncBodyFromTransform(b2Body* body, Object& o) {
    bool active = o.activeInHierarchy();
    if (body->IsEnabled() != active) body->SetEnabled(active);
    if (!o.transform.moved) return;
    Vec2 p = o.transform.position();
    body->SetTransform({p.x, p.y}, o.transform.rotation() * kDegToRad);
}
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

void PhysicsWorld::addBody(Rigidbody2D* rb) { bodies_.push_back(rb); }
void PhysicsWorld::removeBody(Rigidbody2D* rb) { eraseValue(bodies_, rb); }

void PhysicsWorld::addCollider(Collider2D* c) {
    c->order_ = nextOrder_++;
    pendingColliders_.push_back(c);
}

void PhysicsWorld::removeCollider(Collider2D* c) {
    eraseValue(colliders_, c);
    pendingColliders_.erase(std::remove(pendingColliders_.begin(), pendingColliders_.end(), c), pendingColliders_.end());
}

void PhysicsWorld::step(World& world, float dt) {
    (void)world;
    world_->SetGravity({gravity.x, gravity.y});
    // New colliders join at the step boundary, never inside a callback.
    for (Collider2D* c : pendingColliders_) {
        c->attach();
        colliders_.push_back(c);
    }
    pendingColliders_.clear();

    for (Rigidbody2D* rb : bodies_) {
        Object& o = rb->object();
        syncBodyFromTransform(rb->body_, o);
        if (o.transform.moved) rb->lockedPosition_ = o.transform.position();
    }
    for (Collider2D* c : colliders_)
        if (c->ownBody_) syncBodyFromTransform(c->ownBody_, c->object());
    for (Rigidbody2D* rb : bodies_) rb->object().transform.moved = false;
    for (Collider2D* c : colliders_) c->object().transform.moved = false;

    world_->Step(dt, 8, 3);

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

Collider2D* PhysicsWorld::overlapPoint(Vec2 point) const {
    struct Query : b2QueryCallback {
        b2Vec2 p;
        Collider2D* best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (!f->GetBody()->IsEnabled() || !f->TestPoint(p)) return true;
            Collider2D* c = colliderOf(f);
            if (c && c->object().activeInHierarchy() && (!best || c->order_ > best->order_)) best = c;
            return true;
        }
    } q;
    q.p = {point.x, point.y};
    b2AABB box;
    box.lowerBound = {point.x - 0.001f, point.y - 0.001f};
    box.upperBound = {point.x + 0.001f, point.y + 0.001f};
    world_->QueryAABB(&q, box);
    return q.best;
}

}  // namespace engine

// Rigid body and collider components: their Box2D bodies and fixtures.
#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Builds the Box2D side of the components and passes their settings on to it. A rigid body creates
// one body from its fields and transform; a collider on the same object hangs its fixture on that
// body, and a collider alone makes a body of its own and must destroy it. Setters store their
// value even when there is no body yet, and ensureBody() applies it at creation. The end of the
// file lists the fields content can set and registers the components.
constexpr float kDegToRad = 3.14159265358979f / 180.f;
b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

// --- Rigidbody2D -----------------------------------------------------------------

void Rigidbody2D::awake() {
    ensureBody();
    world().physics().addBody(this);
}

void Rigidbody2D::ensureBody() {
    // Both awake() and a collider's attach() call this, in either order; whoever comes first
    // creates the body.
    if (body_) return;
    b2BodyDef def;
    def.type = toB2(bodyType);
    Vec2 p = transform().position();
    def.position.Set(p.x, p.y);
    def.angle = transform().rotation() * kDegToRad;
    def.gravityScale = gravityScale;
    def.fixedRotation = (constraints & FreezeRotation) != 0;
    def.linearDamping = linearDrag;
    // Bodies moved by setting positions must keep reporting contacts: never sleep.
    def.allowSleep = false;
    def.enabled = object().activeInHierarchy();
    body_ = world().physics().b2().CreateBody(&def);
    lockedPosition_ = p;
    // A velocity set before the body existed is handed over once here.
    if (hasPendingVelocity_) {
        body_->SetLinearVelocity({pendingVelocity_.x, pendingVelocity_.y});
        hasPendingVelocity_ = false;
    }
}

void Rigidbody2D::onDestroy() {
    if (!body_) return;
    // Leaves the physics world's list while body_ is still valid; only then is the body freed.
    world().physics().removeBody(this);
    world().physics().b2().DestroyBody(body_);
    body_ = nullptr;
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!body_) {
        // Kept for ensureBody(); a second call before creation replaces the first.
        pendingVelocity_ = v;
        hasPendingVelocity_ = true;
        return;
    }
    body_->SetLinearVelocity({v.x, v.y});
}

void Rigidbody2D::addForce(Vec2 f) {
    // The last argument wakes the body. Without a body the force is dropped, unlike a velocity,
    // which waits for creation.
    if (body_) body_->ApplyForceToCenter({f.x, f.y}, true);
}

void Rigidbody2D::addImpulse(Vec2 i) {
    if (body_) body_->ApplyLinearImpulseToCenter({i.x, i.y}, true);
}

void Rigidbody2D::setConstraints(int c) {
    constraints = c;
    // The lock position is taken anew from where the object stands now, not from where its body
    // was created.
    lockedPosition_ = transform().position();
    if (body_) body_->SetFixedRotation((c & FreezeRotation) != 0);
}

void Rigidbody2D::setGravityScale(float g) {
    gravityScale = g;
    if (body_) body_->SetGravityScale(g);
}

void Rigidbody2D::setBodyType(BodyType t) {
    bodyType = t;
    if (body_) body_->SetType(toB2(t));
}

// --- Collider2D -------------------------------------------------------------------

void Collider2D::awake() { world().physics().addCollider(this); }

void Collider2D::onDestroy() {
    world().physics().removeCollider(this);
    detach();
}

void Collider2D::onEnable() {
    if (fixture_) fixture_->GetBody()->SetEnabled(object().activeInHierarchy());
}

void Collider2D::onDisable() {}

void Collider2D::attach() {
    if (fixture_) return;
    b2Body* body = nullptr;
    rigidbody_ = object().get<Rigidbody2D>();
    if (rigidbody_) {
        // The collider may attach before the rigid body has woken, so the body is created here if
        // needed.
        rigidbody_->ensureBody();
        body = rigidbody_->body();
    } else {
        b2BodyDef def;
        // Triggers follow their transform as sleepless dynamic bodies without gravity, so that
        // Box2D reports their contacts; solid colliders without a rigid body are scenery.
        def.type = isTrigger ? b2_dynamicBody : b2_staticBody;
        def.gravityScale = 0;
        def.allowSleep = false;
        def.fixedRotation = true;
        Vec2 p = transform().position();
        def.position.Set(p.x, p.y);
        def.angle = transform().rotation() * kDegToRad;
        ownBody_ = world().physics().b2().CreateBody(&def);
        body = ownBody_;
        synced_ = p;
        sweep_ = {};
    }
    // A mirrored object has a negative scale; shape sizes need its absolute value.
    Vec2 s = transform().lossyScale();
    createFixture(body, {std::fabs(s.x), std::fabs(s.y)});
    if (fixture_) {
        // Lets code that gets this fixture from Box2D find its way back to the collider.
        fixture_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
        b2Filter f;
        // Box2D filter bits are 16 wide, so only the low 16 bits of category and mask count.
        f.categoryBits = static_cast<uint16>(category);
        f.maskBits = static_cast<uint16>(mask);
        fixture_->SetFilterData(f);
    }
}

void Collider2D::detach() {
    if (ownBody_) {
        // Destroying a body frees its fixtures with it, so the fixture needs no call of its own.
        world().physics().b2().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    } else if (fixture_ && rigidbody_ && rigidbody_->body()) {
        // Reached only while the rigid body still has its body. After its onDestroy() the fixture
        // has gone with that body, and only the pointer is left to clear.
        rigidbody_->body()->DestroyFixture(fixture_);
    }
    fixture_ = nullptr;
}

// A swept own body sits one step ahead of its transform between physics steps.
bool Collider2D::overlapPoint(Vec2 p) const { return fixture_ && fixture_->TestPoint({p.x + sweep_.x, p.y + sweep_.y}); }

void BoxCollider2D::createFixture(b2Body* body, Vec2 scale) {
    b2PolygonShape shape;
    Vec2 local = offset;
    if (rigidbody_ == nullptr) local = {offset.x * scale.x, offset.y * scale.y};
    // SetAsBox takes half extents: width 2 at scale 1.5 gives 1.5. The floor of 0.005 keeps a zero
    // size from making a degenerate polygon.
    shape.SetAsBox(std::max(0.005f, size.x * scale.x * 0.5f), std::max(0.005f, size.y * scale.y * 0.5f),
                   {local.x, local.y}, 0);
    b2FixtureDef def;
    def.shape = &shape;
    // A sensor reports overlaps but does not push other bodies away.
    def.isSensor = isTrigger;
    def.density = 1;
    fixture_ = body->CreateFixture(&def);
}

void CircleCollider2D::createFixture(b2Body* body, Vec2 scale) {
    b2CircleShape shape;
    // A circle cannot be stretched, so the larger scale wins: radius 0.5 at scale (2, 3) gives
    // 1.5.
    shape.m_radius = std::max(0.005f, radius * std::max(scale.x, scale.y));
    shape.m_p.Set(offset.x * scale.x, offset.y * scale.y);
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = isTrigger;
    def.density = 1;
    fixture_ = body->CreateFixture(&def);
}

}  // namespace engine

// --- content registration --------------------------------------------------------------


namespace engine {

// Must stand before code that uses EnumNames for BodyType, or the general template would be
// instantiated first. A new body type goes into both names and list().
template <>
struct EnumNames<BodyType> {
    static inline const std::vector<std::pair<std::string, BodyType>> names{
        {"dynamic", BodyType::Dynamic}, {"kinematic", BodyType::Kinematic}, {"static", BodyType::Static}};
    static std::string list() { return "\"dynamic\", \"kinematic\", \"static\""; }
};

void Rigidbody2D::reflect(Fields<Rigidbody2D>& f) {
    f.field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("mass", &Rigidbody2D::mass)
        .field("constraints", &Rigidbody2D::constraints)
        .field("linearDrag", &Rigidbody2D::linearDrag);
}

void BoxCollider2D::reflect(Fields<BoxCollider2D>& f) {
    // The settings shared with the circle are listed in both functions, so a new shared one has to
    // be added twice.
    f.field("isTrigger", &BoxCollider2D::isTrigger).field("offset", &BoxCollider2D::offset)
        .field("category", &BoxCollider2D::category).field("mask", &BoxCollider2D::mask).field("size", &BoxCollider2D::size);
}

void CircleCollider2D::reflect(Fields<CircleCollider2D>& f) {
    f.field("isTrigger", &CircleCollider2D::isTrigger).field("offset", &CircleCollider2D::offset)
        .field("category", &CircleCollider2D::category).field("mask", &CircleCollider2D::mask).field("radius", &CircleCollider2D::radius);
}

EDGEGUARD_COMPONENT(Rigidbody2D);
EDGEGUARD_COMPONENT(BoxCollider2D);
EDGEGUARD_COMPONENT(CircleCollider2D);

}  // namespace engine

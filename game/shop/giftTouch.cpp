// Gift touch: a point query under the pointer for objects tagged "Gift".
#include "game/shop/giftTouch.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

// Turns a pointer press into a world point, asks physics for a collider there and logs a hit on a
// tagged object. Without a main camera there is no conversion, so the press is ignored.
void giftTouch::update() {
    if (!world().input().pointerDown() || !engine::Camera::main) return;
    engine::Vec2 p = engine::Camera::main->ScreenToWorldPoint(world().input().pointerScreen());
    // Static, so the tag text is interned once, at the first press that gets here.
    static const engine::TagId kGift = engine::internTag("Gift");
    if (engine::Collider2D* hit = world().physics().overlapPoint(p); hit && hit->object().compareTag(kGift))
        engine::Log::info("Gift");
}

void giftTouch::reflect(engine::Fields<giftTouch>&) {}

EDGEGUARD_COMPONENT(giftTouch);

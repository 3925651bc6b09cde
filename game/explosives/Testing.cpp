// Throwing the armed explosive at the point of the pointer's release.
#include "game/explosives/Testing.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/explosives/Freez.h"
#include "game/player/PointerAim.h"
#include "game/player/Projectile.h"

void Testing::start() {
    freez = world().find<Freez>();
    p = world().find<Projectile>();
}

void Testing::update() {
    if (!world().input().pointerUp()) return;
    // The camera is orthographic: the ray through the pointer starts at its world point.
    pos = pointerWorldPoint(world());
    engine::Collider2D* hit = world().physics().overlapPoint(pos);
    if (!hit) return;
    if (!Freez::isDynamite && !Freez::isMolotov) return;
    engine::Log::info("Collider hit tag : " + hit->object().tag());
    if (Projectile* thrower = p.get()) thrower->Throw(pos.x, pos.y);
    if (Freez* f = freez.get()) f->ShowTextOnExplosives();
    Freez::isMolotov = false;
    Freez::isDynamite = false;
}

void Testing::reflect(engine::Fields<Testing>&) {}

EDGEGUARD_COMPONENT(Testing);

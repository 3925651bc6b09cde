// Gun shots: per-frame flight and the aim-point time limit; the hit rules are in ShotHit.
#include "game/player/ArrowM.h"

#include "engine/content/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/explosives/Freez.h"
#include "game/player/ShotHit.h"
#include "game/player/WeaponsUpdate.h"

namespace {
// Beyond these a shot can hit nothing more: enemies enter at x 18 or less, the view ends at y ±9.
constexpr float kFieldHalfWidth = 20;
constexpr float kFieldHalfHeight = 10;

bool offTheField(engine::Vec2 p) { return p.x > kFieldHalfWidth || p.x < -kFieldHalfWidth || p.y > kFieldHalfHeight || p.y < -kFieldHalfHeight; }
}  // namespace

void ArrowM::awake() {
    durationF = engine::Time::time + duration;
    fr = world().find<Freez>();
}

void ArrowM::update() {
    // One world unit per frame along the shot's own x axis, whatever the frame time.
    transform().translate(transform().right());
    const engine::Vec2 p = transform().position();
    // Removed after its time once left of the aim point, and at once off the battlefield (a miss to the right).
    if ((p.x <= WeaponsUpdate::mousePosArrow.x && engine::Time::time >= durationF) || offTheField(p)) world().destroy(&object());
}

void ArrowM::onTriggerEnter(engine::Collider2D& c) { shot::hit(world(), object(), c.object(), rules(), fr.get(), sparkForOilCan); }

void ArrowM::BirdEnemydamage(engine::Collider2D& c) { shot::hitBird(world(), object(), c.object(), rules()); }

shot::Rules ArrowM::rules() { return {.damage = damage, .gunShot = true}; }

void ArrowM::reflect(engine::Fields<ArrowM>& f) {
    f.field("step", &ArrowM::step).field("sparkForOilCan", &ArrowM::sparkForOilCan).field("bubble", &ArrowM::bubble);
}

EDGEGUARD_COMPONENT(ArrowM);

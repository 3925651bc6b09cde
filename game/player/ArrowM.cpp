// Gun shots: per-frame flight, the aim-point time limit and the hit rules.
#include "game/player/ArrowM.h"

#include "engine/content/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/enemies/Cannon.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"
#include "game/explosives/Freez.h"
#include "game/player/OilCanHit.h"
#include "game/player/WeaponSound.h"
#include "game/player/WeaponsUpdate.h"
#include "game/player/gunChoose.h"

namespace {
constexpr int kCrossbowDamage = 100;
constexpr int kOilCanSound = 8;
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

void ArrowM::onTriggerEnter(engine::Collider2D& c) {
    static const engine::TagId kEnemy = engine::internTag("enemy");
    static const engine::TagId kOilCan = engine::internTag("oilCan");
    static const engine::TagId kBird = engine::internTag("enemyBird");
    static const engine::TagId kCannon = engine::internTag("Cannon");
    engine::Object& other = c.object();

    if (other.compareTag(kEnemy)) {
        const int gun = gunChoose::gunIndex;
        playWeaponSound(gun);
        EnemyM* e = other.get<EnemyM>();
        if (gun == 2) {
            if (e) e->BurnEnemy();
        } else if (gun == 3) {
            if (e) e->DamageEnemy(kCrossbowDamage);
        } else {
            world().destroy(&object());
            if (e) e->DamageEnemy(damage);
        }
    }
    if (other.compareTag(kOilCan)) {
        shootOilCan(world(), fr.get(), other, sparkForOilCan);
        playWeaponSound(kOilCanSound);
        world().destroy(&object());
    }
    if (other.compareTag(kBird)) {
        BirdEnemydamage(c);
        playWeaponSound(gunChoose::gunIndex);
    }
    if (other.compareTag(kCannon)) {
        if (Cannon* k = other.get<Cannon>()) k->DamageEnemy(damage);
    }
}

void ArrowM::BirdEnemydamage(engine::Collider2D& c) {
    EnemyBird* bird = c.object().get<EnemyBird>();
    int dmg = damage;
    switch (gunChoose::gunIndex) {
        case 2:
            if (bird) bird->BurnEnemyBird();
            return;
        case 3: dmg = kCrossbowDamage; break;
        default: world().destroy(&object()); break;
    }
    if (bird) bird->DamageEnemyBird(dmg);
}

void ArrowM::reflect(engine::Fields<ArrowM>& f) {
    f.field("step", &ArrowM::step).field("sparkForOilCan", &ArrowM::sparkForOilCan).field("bubble", &ArrowM::bubble);
}

EDGEGUARD_COMPONENT(ArrowM);

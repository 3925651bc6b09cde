// Airstrike bullets: the fall, the time limit and the hit rules.
#include "game/player/AirstrkieBullet.h"

#include "engine/content/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/enemies/Cannon.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"
#include "game/explosives/Freez.h"
#include "game/player/OilCanHit.h"
#include "game/player/gunChoose.h"

namespace {
constexpr float kFallSpeed = 5;
constexpr int kCrossbowDamage = 100;
}  // namespace

void AirstrkieBullet::awake() {
    move = transform().position();
    durationF = engine::Time::time + duration;
    fr = world().find<Freez>();
}

void AirstrkieBullet::update() {
    move.y -= kFallSpeed * engine::Time::deltaTime;
    transform().setPosition(move);
    if (engine::Time::time >= durationF) world().destroy(&object());
}

void AirstrkieBullet::onTriggerEnter(engine::Collider2D& c) {
    static const engine::TagId kEnemy = engine::internTag("enemy");
    static const engine::TagId kOilCan = engine::internTag("oilCan");
    static const engine::TagId kBird = engine::internTag("enemyBird");
    static const engine::TagId kCannon = engine::internTag("Cannon");
    engine::Object& other = c.object();

    if (other.compareTag(kEnemy)) {
        EnemyM* e = other.get<EnemyM>();
        if (gunChoose::gunIndex == 3) {
            if (e) e->DamageEnemy(kCrossbowDamage);
        } else {
            world().destroy(&object());
            if (e) e->DamageEnemy(damage);
        }
    }
    if (other.compareTag(kOilCan)) {
        shootOilCan(world(), fr.get(), other, sparkForOilCan);
    }
    if (other.compareTag(kBird)) BirdEnemydamage(c);
    if (other.compareTag(kCannon)) {
        if (Cannon* k = other.get<Cannon>()) k->DamageEnemy(damage);
    }
}

void AirstrkieBullet::BirdEnemydamage(engine::Collider2D& c) {
    int dmg = damage;
    if (gunChoose::gunIndex == 3) {
        dmg = kCrossbowDamage;
    } else {
        world().destroy(&object());
    }
    if (EnemyBird* bird = c.object().get<EnemyBird>()) bird->DamageEnemyBird(dmg);
}

void AirstrkieBullet::reflect(engine::Fields<AirstrkieBullet>& f) {
    f.field("step", &AirstrkieBullet::step).field("sparkForOilCan", &AirstrkieBullet::sparkForOilCan);
}

EDGEGUARD_COMPONENT(AirstrkieBullet);

// The hit rules of the gun shots and the airstrike bullets.
#include "game/player/ShotHit.h"

#include "engine/content/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/enemies/Cannon.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"
#include "game/explosives/Freez.h"
#include "game/player/WeaponSound.h"
#include "game/player/gunChoose.h"

namespace {
constexpr int kFlameThrower = 2;
constexpr int kCrossbow = 3;
constexpr int kCrossbowDamage = 100;
constexpr int kOilCanSound = 8;
constexpr double kSparkLife = 1;

enum class Blow { Burn, Pierce, Plain };

// What the current gun's shot does to an enemy or a bird; a plain blow spends the shot.
Blow blowOf(const shot::Rules& rules) {
    const int gun = gunChoose::gunIndex;
    if (gun == kFlameThrower && rules.gunShot) return Blow::Burn;
    if (gun == kCrossbow) return Blow::Pierce;
    return Blow::Plain;
}

// Deals the blow through `burn` or `damage` (null when the target lacks its component).
template <class Target, class Burn, class Damage>
void strike(engine::World& world, engine::Object& shot, Target* target, const shot::Rules& rules, Burn burn, Damage damage) {
    switch (blowOf(rules)) {
        case Blow::Burn:
            if (target) (target->*burn)();
            return;
        case Blow::Pierce:
            if (target) (target->*damage)(kCrossbowDamage);
            return;
        case Blow::Plain:
            world.destroy(&shot);
            if (target) (target->*damage)(rules.damage);
            return;
    }
}
}  // namespace

namespace shot {

void hit(engine::World& world, engine::Object& shot, engine::Object& other, const Rules& rules, Freez* freez,
         const engine::Template& spark) {
    static const engine::TagId kEnemy = engine::internTag("enemy");
    static const engine::TagId kOilCan = engine::internTag("oilCan");
    static const engine::TagId kBird = engine::internTag("enemyBird");
    static const engine::TagId kCannon = engine::internTag("Cannon");

    // The gun's sound before the damage on a ground enemy, after it on a bird: a death sound cuts it there.
    if (other.compareTag(kEnemy)) {
        if (rules.gunShot) playWeaponSound(gunChoose::gunIndex);
        strike(world, shot, other.get<EnemyM>(), rules, &EnemyM::BurnEnemy, &EnemyM::DamageEnemy);
    }
    if (other.compareTag(kOilCan)) {
        shootOilCan(world, freez, other, spark);
        if (rules.gunShot) {
            playWeaponSound(kOilCanSound);
            world.destroy(&shot);
        }
    }
    if (other.compareTag(kBird)) {
        hitBird(world, shot, other, rules);
        if (rules.gunShot) playWeaponSound(gunChoose::gunIndex);
    }
    if (other.compareTag(kCannon)) {
        if (Cannon* k = other.get<Cannon>()) k->DamageEnemy(rules.damage);
    }
}

void hitBird(engine::World& world, engine::Object& shot, engine::Object& bird, const Rules& rules) {
    strike(world, shot, bird.get<EnemyBird>(), rules, &EnemyBird::BurnEnemyBird, &EnemyBird::DamageEnemyBird);
}

}  // namespace shot

void shootOilCan(engine::World& world, Freez* freez, engine::Object& can, const engine::Template& spark) {
    engine::Log::info("Oil Can");
    if (freez) freez->destroyOilCan();
    world.destroy(&can);  // the can that was hit, even when a later drop took its place in listFreeze
    if (engine::Object* s = engine::Instantiate(spark, can.transform.position(), 0)) world.destroy(s, kSparkLife);
}

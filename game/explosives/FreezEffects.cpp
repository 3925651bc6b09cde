// The explosives' timed effects: the end of a freeze, the stop barrier's countdown, the battery flag.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"
#include "game/explosives/Freez.h"
#include "game/state/BattleFlags.h"

namespace {

// These coroutines end what a drop or a touch began: each waits, then clears shared flags, and two
// of them also call on the enemies present at that moment. The barrier is held as a reference and
// resolved after each wait, so one that is already gone is skipped. `em` and `enemyBird` are
// filled, walked and emptied with no wait in between, so no raw pointer outlives a pause.
constexpr double kFirstCrack = 2, kSecondCrack = 3, kFall = 5;
constexpr double kBatterySeconds = 7;
const char* const kStopLine = "Destroy Stop...................";

void setLook(engine::World& w, engine::ObjRef barrier, const engine::Sprite& look) {
    if (engine::Object* o = w.resolve(barrier))
        if (auto* sr = o->get<engine::SpriteRenderer>()) sr->sprite = look;
}

}  // namespace

void Freez::startBarrierCountdown() { startRoutine(attackImage()); }

engine::Routine Freez::attackImage() {
    // Cleared ahead of the first wait, so a touch during the countdown does not find the flag set.
    isStop = false;
    engine::Log::info(kStopLine);
    co_await engine::wait(kFirstCrack);
    setLook(world(), stop, one);
    co_await engine::wait(kSecondCrack);
    setLook(world(), stop, two);
    // The waits are gaps, not times from the start: 2, then 2 + 3 = 5, then 5 + 5 = 10 seconds.
    co_await engine::wait(kFall);
    // Enemies are collected only now, so those that arrived during the countdown are told too,
    // while the barrier has not yet been destroyed here.
    em = world().findAll<EnemyM>();
    for (EnemyM* m : em) m->AttackOnStopExplosive();
    em.clear();
    engine::Log::info(kStopLine);
    if (engine::Object* barrier = world().resolve(stop)) world().destroy(barrier);
    isOnlyStop = false;
}

engine::Routine Freez::delayFreeze(int) {
    co_await engine::wait(destroySpeef);
    engine::Log::info(std::string("Freeze") + (isAgainFreeze ? "True" : "False"));
    isAgainFreeze = false;
    isOnlyFreeze = false;
    em = world().findAll<EnemyM>();
    for (EnemyM* m : em) m->freezeOff();
    em.clear();
    enemyBird = world().findAll<EnemyBird>();
    for (EnemyBird* b : enemyBird) b->freezeOffBird();
    enemyBird.clear();
    // The freeze is over even when no frozen enemy or bird lived to thaw.
    battle::EnemyM.isFreezeOn = false;
    battle::travel2.isBirdFridge = false;
    battle::TravelForFireToPlayer.isTravel = false;
}

engine::Routine Freez::battery() {
    co_await engine::wait(kBatterySeconds);
    isBattery = false;
}

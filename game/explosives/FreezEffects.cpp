// The explosives' timed effects: the end of a freeze, the stop barrier's countdown, the battery flag.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"
#include "game/explosives/Freez.h"

namespace {

constexpr double kFirstCrack = 2, kSecondCrack = 3, kFall = 5;
constexpr double kBatterySeconds = 7;
const char* const kStopLine = "Destroy Stop...................";

void setLook(engine::World& w, engine::ObjRef barrier, const engine::Sprite& look) {
    if (engine::Object* o = w.resolve(barrier))
        if (auto* sr = o->get<engine::SpriteRenderer>()) sr->sprite = look;
}

}  // namespace

engine::Routine Freez::attackImage() {
    // This runs on the enemy that touched the barrier; stop if the deployment itself has gone.
    const engine::Ref<Freez> self(this);
    isStop = false;
    engine::Log::info(kStopLine);
    co_await engine::wait(kFirstCrack);
    if (!self) co_return;
    setLook(world(), stop, one);
    co_await engine::wait(kSecondCrack);
    if (!self) co_return;
    setLook(world(), stop, two);
    co_await engine::wait(kFall);
    if (!self) co_return;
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
}

engine::Routine Freez::battery() {
    co_await engine::wait(kBatterySeconds);
    isBattery = false;
}

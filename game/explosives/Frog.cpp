// The frog's bite: tongue out, eat animation, the "Feed_Frog" count, damage half a second later.
#include "game/explosives/Frog.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/store/ProgressStore.h"
#include "game/enemies/EnemyBird.h"
#include "game/explosives/DrawLine.h"
#include "game/explosives/FrogAnimation.h"
#include "game/state/BattleFlags.h"
#include "game/state/PrefsClass.h"

namespace {
// A bird entering the trigger brings the tongue out at once and starts a routine that later pulls
// it in and deals the damage. The flag `isLineDraw` links the two: a routine that finds it cleared
// hides the line and ends without biting. If two birds enter 0.2 s apart, the first routine bites
// and clears the flag, and the second, 0.2 s later, does no damage unless another entry has set it
// again.
constexpr int kCrossbow = 3;
}

void Frog::start() {
    dl = world().find<DrawLine>();
    if (!dl) engine::Log::error("Frog: no DrawLine in the scene; the tongue is not drawn");
}

void Frog::onTriggerEnter(engine::Collider2D& other) {
    static const engine::TagId kBird = engine::internTag("enemyBird");
    if (!other.object().compareTag(kBird)) return;
    startRoutine(delay(other.object().get<EnemyBird>()));
    isLineDraw = true;
    pos = other.object().ref();
    if (DrawLine* line = dl.get()) line->unDraw();
    if (FrogAnimation::anim) FrogAnimation::anim->SetBool("isEat", true);
    engine::ProgressStore& store = world().store();
    engine::addInt(store, PrefsClass::FeedFrog, 1);
}

engine::Routine Frog::delay(engine::Ref<EnemyBird> enemyBird) {
    co_await engine::wait(kBiteDelay);
    // The flag is copied before it is cleared, because the line is hidden in either case and only
    // then is the bite decided.
    const bool out = isLineDraw;
    isLineDraw = false;
    if (DrawLine* line = dl.get()) line->hide();
    if (!out) co_return;
    // The bird may have been removed during the wait, so the reference is resolved only here; the
    // current gun is likewise read at the bite, not at the entry.
    EnemyBird* bird = enemyBird.get();
    if (battle::gunChoose.gunIndex == kCrossbow) {
        if (bird) bird->DamageEnemyBird(kCrossbowBite);
    } else if (bird) {
        bird->DamageEnemyBird(kBite);
    } else {
        engine::Log::info("Null");
    }
}

void Frog::reflect(engine::Fields<Frog>&) {}

EDGEGUARD_COMPONENT(Frog);

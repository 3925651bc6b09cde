// A flying enemy.
#include "game/enemies/EnemyBird.h"

#include "engine/content/ContentError.h"
#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/store/ProgressStore.h"
#include "game/enemies/EnemyFire.h"
#include "game/enemies/TextOnSpotScript.h"
#include "game/enemies/TravelForFireToPlayer.h"
#include "game/enemies/travel2.h"
#include "game/explosives/Freez.h"
#include "game/level/GameMaster.h"
#include "game/level/StatusIndicator.h"
#include "game/state/BattleFlags.h"
#include "game/state/PrefsClass.h"
#include "game/ui/down3.h"

using engine::Object;
using engine::World;

// Runs a bird from its first frame to its paid removal. This method caches the game master, the
// body with its constraints, and a reference to the bubble. Direct hits and burn ticks both go
// through DamageEnemyBird(), which updates the indicator, may pop the bubble and begins death.
// Death pays at once and leaves the removal to DestroyEnemyBird(). Freezing works through static
// flags that the shooters read, and isEach is likewise shared by all birds.
void EnemyBird::start() {
    gm = world().find<GameMaster>();
    if (burnEnemy) burnEnemy->SetActive(false);
    stats.Init();
    if (statusIndicator) statusIndicator->setHealthEnemy(stats.curHealth(), stats.Health);
    rb = object().get<engine::Rigidbody2D>();
    if (rb) originalConst = rb->constraints;
    if (Bubble) bubbleRef_ = Bubble->ref();
}

void EnemyBird::update() {
    if (transform().position().x < -20) world().destroy(&object());
}

void EnemyBird::DamageEnemyBird(int damage) {
    stats.curHealth(stats.curHealth() - damage);
    if (statusIndicator) statusIndicator->setHealthEnemy(stats.curHealth(), stats.Health);
    // Tested on the health left after the hit: with bubbleOffHealth 60 and 100 health, a hit of 30
    // leaves 70 and pops the bubble, and another leaves 40 and does not.
    if (isBubble && stats.curHealth() >= bubbleOffHealth) bubbleOff();
    if (stats.curHealth() > 0 || dying_) return;
    // Each bird pays and is removed once, at its first hit to 0, whatever other birds die with it.
    dying_ = true;
    SpawnText(birdPoints);
    if (gm) gm->SetScore(birdPoints);
    isEach = true;
    // isEach is one flag for all birds, so this records that the current bird raised it and has to
    // lower it again.
    holdsEach_ = true;
    startRoutine(DestroyEnemyBird());
}

void EnemyBird::bubbleOff() {
    if (popSprite) world().destroy(engine::Instantiate(popSprite, transform().position(), 0), 0.8);
    startRoutine(sound());
    destroyBubble();
}

void EnemyBird::destroyBubble() {
    engine::Log::info("Bubble Destroy.");
    // Looked up through the reference because an earlier pop may already have removed the bubble,
    // which would leave the Bubble pointer dangling.
    if (Object* b = world().resolve(bubbleRef_)) world().destroy(b, 0.2);
}

engine::Routine EnemyBird::sound() {
    co_await engine::wait(0.2);
    if (down3::Instance) down3::Instance->soundPlay(10);
}

void EnemyBird::SpawnText(int no) {
    engine::Template t;
    // A template that fails to load costs only the floating text; the error is logged and the
    // death that asked for it goes on.
    try {
        t = engine::loadTemplate("prefab/TextOnSpot");
    } catch (const engine::ContentError& e) {
        engine::Log::error(std::string("Floating text not shown: ") + e.what());
        return;
    }
    Object* text = engine::Instantiate(t, transform().position(), 0);
    if (auto* s = text ? text->get<TextOnSpotScript>() : nullptr) {
        s->DisplayPoints = no;
        s->DispalyText.clear();
        text->transform.setPosition(transform().position());
    }
}

engine::Routine EnemyBird::DestroyEnemyBird() {
    // The bird can still be removed by other means before the routine resumes, for example
    // off-screen; onDestroy() then lowers isEach in its place.
    co_await engine::wait(0);
    // The lines below still use this bird, so they depend on the object outliving this call.
    GameMaster::KillEnemy(&object());
    if (!isEnemy) {
        engine::ProgressStore& store = world().store();
        engine::addInt(store, PrefsClass::killBird, 1);
        if (birdDead) world().destroy(engine::Instantiate(birdDead, transform().position(), 0), 0.5);
    }
    battle::Frog.isLineDraw = false;
    isEach = false;
    // Cleared together with isEach, so that onDestroy() does not later lower the flag while
    // another bird holds it.
    holdsEach_ = false;
}

void EnemyBird::onDestroy() {
    if (holdsEach_) isEach = false;
}

void EnemyBird::onTriggerEnter(engine::Collider2D& other) {
    static const engine::TagId stop = engine::internTag("stop");
    static const engine::TagId molotov = engine::internTag("myMolotov");
    // Both the tag and the shared flag are needed: touching the barrier while isStop is false
    // starts no countdown.
    if (other.object().compareTag(stop) && battle::Freez.isStop) {
        if (auto* freez = world().find<Freez>()) {
            engine::Log::info("Enemy collide with stop");
            freez->startBarrierCountdown();
        }
    }
    if (other.object().compareTag(molotov))
        engine::Log::info("**********************************************************************myMolotov");
}

void EnemyBird::BurnEnemyBird() {
    // Without a flame object the whole burn is skipped, its damage included.
    if (!burnEnemy) return;
    burnEnemy->SetActive(true);
    startRoutine(burnLifeBird(burnEnemy));
    startRoutine(damageCallBirdRainMolotov());
    engine::Log::info("AcidRain Call");
}

engine::Routine EnemyBird::burnLifeBird(Object* h) {
    co_await engine::wait(6);
    h->SetActive(false);
    isRainBird = false;
}

engine::Routine EnemyBird::damageCallBirdRainMolotov() {
    for (int pause = 1; pause <= 6; ++pause) {
        // Each pause counts from the previous hit, so the second lands at 1 + 2 = 3 s and the
        // third at 3 + 3 = 6 s. All six add up to 30 damage.
        co_await engine::wait(pause);
        DamageEnemyBird(5);
    }
}

void EnemyBird::freezeOnBird() {
    // Both flags are static, so freezing one bird silences every shooter that reads them, while
    // the constraints below hold only this bird's body.
    TravelForFireToPlayer::isTravel = true;
    if (rb) rb->setConstraints(engine::FreezeAll);
    travel2::isBirdFridge = true;
    engine::Log::info("Bird Freeze");
}

void EnemyBird::freezeOffBird() {
    // The flags are lowered before the firing cycles restart: EnemyFiring() tests isTravel after
    // its wait, and the drawn wait can be 0.
    travel2::isBirdFridge = false;
    TravelForFireToPlayer::isTravel = false;
    if (rb) rb->setConstraints(originalConst);
    // Cycles that came due during the freeze have died out, since EnemyFiring() then sets no
    // trigger and ShootAnima() schedules nothing; this gives each shooter a new one.
    for (EnemyFire* shooter : world().findAll<EnemyFire>()) startRoutine(shooter->EnemyFiring(engine::Random::range(0, 8)));
}

void EnemyBird::reflect(engine::Fields<EnemyBird>& f) {
    f.field("burnEnemy", &EnemyBird::burnEnemy)
        .field("bubbleOffHealth", &EnemyBird::bubbleOffHealth)
        .field("Bubble", &EnemyBird::Bubble)
        .field("popSprite", &EnemyBird::popSprite)
        .field("isBubble", &EnemyBird::isBubble)
        .field("birdPoints", &EnemyBird::birdPoints)
        .field("PlayerDamage", &EnemyBird::PlayerDamage)
        .field("birdDead", &EnemyBird::birdDead)
        .field("isEnemy", &EnemyBird::isEnemy)
        .field("stats", &EnemyBird::stats)
        .field("statusIndicator", &EnemyBird::statusIndicator);
}

EDGEGUARD_COMPONENT(EnemyBird);

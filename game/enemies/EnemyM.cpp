// Ground enemy: walking, contacts, the attack cycle, damage, hat, burning, freeze and death.
#include "game/enemies/EnemyM.h"

#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/store/ProgressStore.h"
#include "game/enemies/TextOnSpotScript.h"
#include "game/explosives/Freez.h"
#include "game/level/GameMaster.h"
#include "game/level/StatusIndicator.h"
#include "game/player/Player.h"
#include "game/state/BattleFlags.h"
#include "game/state/PrefsClass.h"
#include "game/ui/down3.h"

namespace {

// Drives a ground enemy that walks left, stops at contacts and attacks the player on a repeating
// timer. isMove reads opposite to its name: true means standing still. update() walks by the
// stored position mov, while contacts and freeze calls switch isMove. playerDamage(), Attack() and
// againAttack() form the attack loop. DamageEnemy() lowers the health and triggers the death
// animation, but the kill is paid in DestroyEnemy(), which is registered by name.
constexpr float kRemoveBelowX = -20;
constexpr double kAttackPeriod = 4;
constexpr double kBurnLength = 6;
constexpr int kBurnTick = 10;
constexpr double kHatFlightWhileFrozen = 1;
constexpr double kSparkLife = 1;
constexpr int kAttackSound = 9;
constexpr int kKillSound = 4;

void playSound(int n) {
    if (down3::Instance) down3::Instance->soundPlay(n);
}

}  // namespace

void EnemyM::awake() {
    rb = object().get<engine::Rigidbody2D>();
    // Taken in awake(), not start(), so a freeze that comes before the first frame cannot pass its
    // own constraints off as the ones to restore.
    if (rb) originalConst = rb->constraints;
}

void EnemyM::start() {
    gm = world().find<GameMaster>();
    if (burnEnemy) burnEnemy->SetActive(false);
    abnim = object().get<engine::Animator>();
    // Sent once unconditionally so that the animator and walkShown_ agree from the start; update()
    // then sends changes only.
    walkShown_ = !isMove;
    if (abnim) abnim->SetBool("isWalk", walkShown_);
    stats.Init();
    mov = transform().position();
    if (statusIndicator) statusIndicator->setHealthEnemy(stats.curHealth(), stats.Health);
    rb = object().get<engine::Rigidbody2D>();
}

void EnemyM::update() {
    if (!isMove) {
        // mov, not the current transform, is the source of the walk: it keeps the y of the first
        // frame and overrides outside pushes while walking. At moveSpeed 2 and a frame of 0.02 s
        // the step is 0.04 units.
        mov.x -= engine::Time::deltaTime * moveSpeed;
        transform().setPosition(mov);
    }
    if (abnim && walkShown_ != !isMove) {
        walkShown_ = !isMove;
        abnim->SetBool("isWalk", walkShown_);
    }
    if (transform().position().x < kRemoveBelowX) world().destroy(&object());
}

void EnemyM::onTriggerEnter(engine::Collider2D& other) {
    static const engine::TagId kStop = engine::internTag("stop");
    static const engine::TagId kPlayer = engine::internTag("Player");
    static const engine::TagId kBattery = engine::internTag("Battery");
    engine::Object& o = other.object();

    if (o.compareTag(kStop) && battle::Freez.isStop) {
        if (Freez* freez = world().find<Freez>()) {
            engine::Log::info("Enemy collide with stop");
            freez->startBarrierCountdown();
        }
    }
    if (o.compareTag(kPlayer)) {
        playerDamage(&other);
        // The hit above lands at the moment of contact; this loop adds further ones 4 s, 8 s, 12 s
        // later and so on.
        startRoutine(Attack(&other));
    }
    // Separate from the countdown test above: the barrier halts the enemy whatever Freez.isStop
    // says.
    if (o.compareTag(kStop)) {
        attack();
        isMove = true;
    }
    if (o.compareTag(kBattery)) {
        engine::Log::info("Battery");
        // Undoes the halt, so the enemy walks on from the position kept in mov.
        isMove = false;
    }
}

void EnemyM::AttackOnStopExplosive() {
    attack();
    isMove = false;
}

// Sound, trigger and halt happen on every call; only the damage depends on the enemy not being
// frozen and on a collider whose object has a Player. A null collider is accepted.
void EnemyM::playerDamage(engine::Collider2D* c) {
    attack();
    isMove = true;
    if (!isFreezeOn && c)
        if (auto* player = c->object().get<Player>()) player->DamageTaken(playerDamageAmount);
}

engine::Routine EnemyM::Attack(engine::Ref<engine::Collider2D> c) {
    co_await engine::wait(kAttackPeriod);
    engine::Log::info(std::string("isFreezeOn : ") + (isFreezeOn ? "True" : "False"));
    // The collider is unwrapped only after the wait, and playerDamage() copes if nothing is left
    // to unwrap.
    playerDamage(c.get());
    againAttack(c);
}

void EnemyM::againAttack(engine::Ref<engine::Collider2D> c) { startRoutine(Attack(c)); }

void EnemyM::attack() {
    playSound(kAttackSound);
    if (abnim) abnim->SetTrigger("attack");
}

void EnemyM::hateOff() {
    if (abnim) abnim->SetTrigger("FLyHat");
    // The hat's own controller, where it has one, shows the flight.
    if (hat)
        if (auto* hatAnim = hat->get<engine::Animator>()) hatAnim->SetTrigger("FLyHat");
}

void EnemyM::death() {
    if (abnim) abnim->SetTrigger("Death");
}

void EnemyM::EnableAnim() {
    if (abnim) abnim->enabled = true;
}

void EnemyM::DisableAnim() {
    if (abnim) abnim->enabled = false;
}

void EnemyM::DamageEnemy(int damage) {
    stats.curHealth(stats.curHealth() - damage);
    // Tested on the health left after the hit: with hatOffHealth 50 and 100 health, a hit of 40
    // leaves 60 and the hat flies, while a hit of 60 leaves 40 and it stays.
    if (isHat && stats.curHealth() >= hatOffHealth) {
        hateOff();
        // A freeze switches the animator off, so it has to be on again for the flight to show;
        // under isOnlyFreeze, stopAnim() switches it off 1 s later.
        EnableAnim();
        if (battle::Freez.isOnlyFreeze) startRoutine(stopAnim());
    }
    if (stats.curHealth() <= 0) {
        SpawnTextE(EnemyPoints);
        // Needed for a frozen enemy too, whose disabled animator would not play the death.
        EnableAnim();
        death();
    }
    if (statusIndicator) statusIndicator->setHealthEnemy(stats.curHealth(), stats.Health);
}

engine::Routine EnemyM::stopAnim() {
    co_await engine::wait(kHatFlightWhileFrozen);
    DisableAnim();
}

void EnemyM::SpawnTextE(int no) {
    engine::Template text;
    // A missing template costs only the floating text; the damage that led here still runs its
    // course.
    try {
        text = engine::loadTemplate("prefab/TextOnSpot");
    } catch (const engine::ContentError& e) {
        engine::Log::error(std::string("EnemyM: no floating text: ") + e.what());
        return;
    }
    engine::Object* o = engine::Instantiate(text, transform().position());
    if (auto* t = o->get<TextOnSpotScript>()) {
        t->DisplayPoints = no;
        t->DispalyText = {};
        o->transform.setPosition(transform().position());
    }
}

void EnemyM::BurnEnemy() {
    if (object().removing()) return;
    if (burnEnemy) burnEnemy->SetActive(true);
    // The flame is optional: without it the routine still clears isRain after 6 s, and the burn
    // damage below still runs.
    startRoutine(burnLife(burnEnemy));
    startRoutine(damageCall());
}

engine::Routine EnemyM::burnLife(engine::Object* h) {
    co_await engine::wait(kBurnLength);
    if (h) h->SetActive(false);
    isRain = false;
}

// The waits add up, so 10 damage falls at 1, 3 and 6 s, 30 in all, the last as the flame's time
// runs out.
engine::Routine EnemyM::damageCall() {
    co_await engine::wait(1);
    DamageEnemy(kBurnTick);
    co_await engine::wait(2);
    DamageEnemy(kBurnTick);
    co_await engine::wait(3);
    DamageEnemy(kBurnTick);
}

void EnemyM::freezeOn() {
    // Constraints alone would not hold the enemy, because update() writes the position directly;
    // this flag stops that.
    isMove = true;
    if (rb) rb->setConstraints(engine::FreezeAll);
    DisableAnim();
    isFreezeOn = true;
}

void EnemyM::freezeOff() {
    // The thaw sets the enemy walking whatever it did before, since freezeOn() keeps no record of
    // the earlier state.
    isMove = false;
    if (rb) rb->setConstraints(originalConst);
    EnableAnim();
    isFreezeOn = false;
}

void EnemyM::DestroyEnemy() {
    if (object().removing()) return;  // the kill is paid once
    if (gm) gm->SetScore(EnemyPoints);
    engine::ProgressStore& store = world().store();
    engine::addInt(store, PrefsClass::killEnemy, 1);
    playSound(kKillSound);
    // Comes last, so that score, kill counter and sound are dealt with before the enemy is handed
    // over for removal.
    GameMaster::KillEnemy(&object());
}

void EnemyM::destroyHat() {
    engine::Log::info("Hat Destroy.");
    if (hat) world().destroy(hat);
    // Cleared so that a repeated call, or a later hateOff(), finds no hat instead of a pointer to
    // a removed object.
    hat = nullptr;
}

void EnemyM::destroySpark() {
    if (g) world().destroy(g, kSparkLife);
    g = nullptr;  // it is on its way out; never touch it again
}

void EnemyM::reflect(engine::Fields<EnemyM>& f) {
    f.field("isMove", &EnemyM::isMove)
        .field("burnEnemy", &EnemyM::burnEnemy)
        .field("hatOffHealth", &EnemyM::hatOffHealth)
        .field("hat", &EnemyM::hat)
        .field("isHat", &EnemyM::isHat)
        .field("EnemyPoints", &EnemyM::EnemyPoints)
        .field("moveSpeed", &EnemyM::moveSpeed)
        .field("playerDamageAmount", &EnemyM::playerDamageAmount)
        .field("stats", &EnemyM::stats)
        .field("statusIndicator", &EnemyM::statusIndicator)
        .field("g", &EnemyM::g)
        .method("DestroyEnemy", &EnemyM::DestroyEnemy)
        .method("destroyHat", &EnemyM::destroyHat)
        .method("destroySpark", &EnemyM::destroySpark)
        .method("DamageEnemy", &EnemyM::DamageEnemy)
        .method("BurnEnemy", &EnemyM::BurnEnemy)
        .method("freezeOn", &EnemyM::freezeOn)
        .method("freezeOff", &EnemyM::freezeOff)
        .method("AttackOnStopExplosive", &EnemyM::AttackOnStopExplosive)
        .method("EnableAnim", &EnemyM::EnableAnim)
        .method("DisableAnim", &EnemyM::DisableAnim);
}

EDGEGUARD_COMPONENT(EnemyM);

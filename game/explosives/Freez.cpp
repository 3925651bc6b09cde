// Explosive deployment: the drag icon, the drop and each type's action, the counts and the oil can.
#include "game/explosives/Freez.h"

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/enemies/EnemyBird.h"
#include "game/enemies/EnemyM.h"
#include "game/player/PointerAim.h"
#include "game/state/BattleFlags.h"
#include "game/state/PrefsClass.h"
#include "game/ui/down3.h"

namespace {

// The values match the `type` of the buttons in `explo`, and the effect template of a type is at
// `freeze[type - 1]`: kFreeze is 3 and uses `freeze[2]`.
enum Type { kDynamite = 1, kMolotov, kFreeze, kAcidRain, kOilCan, kStopBarrier, kAirstrike };
constexpr int kFreezeSound = 6;
constexpr int kRainSound = 7;

// The store holds the real count; the text on a button is only a copy of it.
int storedCount(engine::World& w, int type) { return w.store().GetInt(PrefsClass::key(PrefsClass::NoOfExploisves, type)); }

// Without a `down3` instance the action goes on in silence.
void playSound(int n) {
    if (down3::Instance) down3::Instance->soundPlay(n);
}

// True while a flag holds this type back; the other types can be dragged at any time while stock
// lasts.
bool blocked(int type) {
    return (type == kFreeze && Freez::isOnlyFreeze) || (type == kAcidRain && Freez::isOnlyStop) ||
           (type == kAirstrike && Freez::isOnlyAirStrike);
}

}  // namespace

void Freez::start() {
    // -1 stands for no explosive chosen; a drag sets 0 to 6.
    kind = -1;
    ShowTextOnExplosives();
}

void Freez::ShowTextOnExplosives() {
    for (const Explosives& e : explo)
        if (e.t) e.t->text = std::to_string(storedCount(world(), e.type));
}

void Freez::destroyOilCan() {
    // Only the can: a freeze or rain dropped after it has taken its place in listFreeze.
    static const engine::TagId kOilCanTag = engine::internTag("oilCan");
    // A can that is already gone no longer resolves, so a repeated call does nothing.
    engine::Object* o = world().resolve(listFreeze);
    if (o && o->compareTag(kOilCanTag)) world().destroy(o);
}

// Begins a drag: raises `isFreezPanel`, then spawns the icon at the pointer if the type has stock
// and is not blocked. The flag is raised even when no icon appears, and `freezParticle` reads it
// to tell a cancelled drag from a drop.
void Freez::InstanFreeze(int a) {
    engine::Log::info("Drag");
    battle::WeaponsUpdate.underPanel = false;
    isFreezPanel = true;
    for (const Explosives& e : explo) {
        if (e.type != a || storedCount(world(), e.type) <= 0 || blocked(a)) continue;
        if (a < kDynamite || a > kAirstrike) continue;  // reported at the drop
        // Counted from zero like the index into `freeze`, so the airstrike, type 7, gives 6.
        kind = a - 1;
        if (!e.exploGameObject) {
            engine::Log::error("Freez: the button \"" + e.name + "\" (type " + std::to_string(a) + ") has no drag icon");
            continue;
        }
        // Stored as a reference and resolved at each use, because the icon may be gone by then.
        fr = engine::Instantiate(e.exploGameObject, pointerWorldPoint(world()), 0)->ref();
    }
}

// Ends the drag. If `isFreezPanel` is still set, the drag is cancelled and nothing is used up;
// otherwise the matching button acts at the pointer's position.
void Freez::freezParticle(int a) {
    battle::WeaponsUpdate.underPanel = false;
    if (isFreezPanel) {
        // Released before reaching the battlefield: the icon glides home and goes.
        if (engine::Object* icon = world().resolve(fr)) world().destroy(icon, kCancelSeconds);
        return;
    }
    const engine::Vec2 point = pointerWorldPoint(world());
    for (Explosives& e : explo) {
        if (e.type != a) continue;
        // Read again at the drop, because starting a drag does not reserve anything.
        const int stored = storedCount(world(), e.type);
        if (stored >= 1) act(e, stored, point);
    }
}

// Carries out one drop. The type and its template are checked before anything is spent, so a drop
// that fails these checks leaves the count as it was.
void Freez::act(Explosives& e, int stored, engine::Vec2 point) {
    if (e.type < kDynamite || e.type > kAirstrike) {
        engine::Log::error("Freez: the button \"" + e.name + "\" has type " + std::to_string(e.type) + "; explosive types are 1 to 7");
        return;
    }
    if (!hasEffect(e.type - 1)) {
        engine::Log::error("Freez: no effect template for explosive type " + std::to_string(e.type) + " (freeze[" +
                           std::to_string(e.type - 1) + "]); nothing is used");
        return;
    }
    switch (e.type) {
        case kDynamite:
        case kMolotov: {
            if (e.type == kDynamite) engine::Log::info("Drop");
            // Shown only for this frame: the throw at the release takes over (Testing).
            world().destroy(spawnEffect(e.type - 1, point));
            (e.type == kDynamite ? isDynamite : isMolotov) = true;
            useOne(e, stored);
            removeIcon();
            return;
        }
        case kFreeze: {
            // A blocked drag only lacks its icon and its drop may still arrive here, so the flag
            // is tested again before a freeze is spent.
            if (isOnlyFreeze) return;
            isOnlyFreeze = true;
            playSound(kFreezeSound);
            engine::Object* effect = spawnEffect(kFreeze - 1, point);
            listFreeze = effect->ref();
            // Reaches the enemies present at this moment; those spawned later get no `freezeOn`
            // call from here.
            em = world().findAll<EnemyM>();
            for (EnemyM* m : em) m->freezeOn();
            enemyBird = world().findAll<EnemyBird>();
            for (EnemyBird* b : enemyBird) b->freezeOnBird();
            // Both lists are working space for this call, emptied so that no pointer outlives its
            // enemy.
            em.clear();
            enemyBird.clear();
            engine::Object* after = e.afterExplosion ? engine::Instantiate(e.afterExplosion) : nullptr;
            // The after-effect is optional, and an empty reference stands for none.
            ps = after ? after->ref() : engine::ObjRef{};
            startRoutine(delayFreeze(0));
            isAgainFreeze = true;
            useOne(e, stored);
            removeIcon();
            // Both effects get the same delay, so they disappear together.
            if (after) world().destroy(after, destroySpeef);
            world().destroy(effect, destroySpeef);
            return;
        }
        case kAcidRain: {
            if (isOnlyStop) return;
            removeIcon();
            // No point is passed, so the rain appears at its template's own position and not where
            // it was dropped.
            engine::Object* rain = spawnEffect(kAcidRain - 1);
            listFreeze = rain->ref();
            useOne(e, stored);
            if (RainExtras) engine::Instantiate(RainExtras);
            world().destroy(rain, kRainSeconds);
            playSound(kRainSound);
            return;
        }
        case kOilCan: {
            removeIcon();
            engine::Object* can = spawnEffect(kOilCan - 1, point);
            listFreeze = can->ref();
            useOne(e, stored);
            return;  // stands until a shot hits it
        }
        case kStopBarrier: {
            removeIcon();
            // This flag also holds back acid rain: `blocked` and the acid-rain case both test it.
            isOnlyStop = true;
            engine::Object* barrier = spawnEffect(kStopBarrier - 1, point);
            // The barrier has its own reference, so a later freeze or rain, which writes
            // `listFreeze`, does not displace it.
            stop = barrier->ref();
            isStop = true;
            useOne(e, stored);
            return;
        }
        case kAirstrike: {
            if (isOnlyAirStrike) return;
            isOnlyAirStrike = true;
            removeIcon();
            // The plane enters at a fixed start position; the drop point is not used.
            engine::Object* plane = spawnEffect(kAirstrike - 1, kAirstrikeStart);
            listFreeze = plane->ref();
            useOne(e, stored);
            isAirstrike = true;
            return;
        }
        default:
            return;
    }
}

// `stored` is the count the caller has just read and is at least 1, so the result cannot be
// negative: 3 becomes 2 in both the store and the text.
void Freez::useOne(Explosives& e, int stored) {
    world().store().SetInt(PrefsClass::key(PrefsClass::NoOfExploisves, e.type), stored - 1);
    if (e.t) e.t->text = std::to_string(stored - 1);
}

// The bounds are tested before the element is read, and an entry without a template counts as no
// effect.
bool Freez::hasEffect(int k) const { return k >= 0 && k < static_cast<int>(freeze.size()) && freeze[static_cast<std::size_t>(k)]; }

// `hasEffect(k)` must hold before the call, since the index is not checked here.
engine::Object* Freez::spawnEffect(int k, engine::Vec2 point) { return engine::Instantiate(freeze[static_cast<std::size_t>(k)], point, 0); }

engine::Object* Freez::spawnEffect(int k) { return engine::Instantiate(freeze[static_cast<std::size_t>(k)]); }

void Freez::removeIcon() {
    // After a drag that spawned no icon there may be nothing to resolve, and the call then has no
    // effect.
    if (engine::Object* icon = world().resolve(fr)) world().destroy(icon);
}

engine::Object* Freez::dragIcon() const { return world().resolve(fr); }

engine::Object* Freez::stopBarrier() const { return world().resolve(stop); }

void Freez::Explosives::reflect(engine::Fields<Explosives>& f) {
    f.field("name", &Explosives::name)
        .field("type", &Explosives::type)
        .field("exploGameObject", &Explosives::exploGameObject)
        .field("afterExplosion", &Explosives::afterExplosion)
        .field("t", &Explosives::t);
}

// The four methods are bound by name for content to call, so changing a string here breaks the
// content that uses it.
void Freez::reflect(engine::Fields<Freez>& f) {
    f.field("RainExtras", &Freez::RainExtras)
        .field("freeze", &Freez::freeze)
        .field("one", &Freez::one)
        .field("two", &Freez::two)
        .field("explo", &Freez::explo)
        .method("ShowTextOnExplosives", &Freez::ShowTextOnExplosives)
        .method("destroyOilCan", &Freez::destroyOilCan)
        .method("InstanFreeze", &Freez::InstanFreeze)
        .method("freezParticle", &Freez::freezParticle);
}

EDGEGUARD_COMPONENT(Freez);

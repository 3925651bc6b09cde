// Weapon firing: reload tick, fire test, aim, interval, shot, flash and shake.
#include "game/player/WeaponsUpdate.h"

#include <string>

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/CameraShake.h"
#include "engine/store/ProgressStore.h"
#include "game/player/ListGunClip.h"
#include "game/player/Player.h"
#include "game/player/PointerAim.h"
#include "game/player/gunChoose.h"
#include "game/state/PrefsClass.h"

namespace {

// Reload thresholds and where the clock restarts after a tick: every 2 s, or 0.7 s with a boost.
constexpr int kNormalReload = 3;
constexpr int kBoostReload = 1;
constexpr float kNormalRestart = 1;
constexpr float kBoostRestart = 0.3f;
constexpr float kClockSlack = 1e-4f;
constexpr double kFlashLife = 0.2;
constexpr std::size_t kGuns = 4;

template <class T>
const T* at(const std::vector<T>& v, int i) {
    // Null for an index outside the list, so callers can treat a missing entry like an unset one.
    return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

void WeaponsUpdate::awake() {
    firePoint = object().findChild("firePoint");
    if (!firePoint) engine::Log::error("No firePoint? WHAT?!");
}

// The partners are looked up once and tested at each use: without the clip manager no shot leaves,
// while a missing player or shake only costs the animation or the shake.
void WeaponsUpdate::start() {
    p = world().find<Player>();
    camShake = world().find<engine::CameraShake>();
    lgc = world().find<ListGunClip>();
    if (!camShake) engine::Log::error("No CameraShake script found on GM object.");
    if (delayToFire.size() < kGuns || ArrowPrefab.size() < kGuns || HitPrefab.size() < kGuns)
        engine::Log::error("WeaponsUpdate on " + object().name + ": delayToFire, ArrowPrefab and HitPrefab need one entry per gun (" +
                           std::to_string(kGuns) + "); they have " + std::to_string(delayToFire.size()) + ", " +
                           std::to_string(ArrowPrefab.size()) + " and " + std::to_string(HitPrefab.size()));
    myTimer = 0;
    // The threshold is static and Reapers writes it too; the reset keeps a boost still running
    // when a level ended from carrying over.
    reloadClip = kNormalReload;
}

void WeaponsUpdate::update() {
    // The reload clock stands still until the first call of fire sets isStart.
    if (isStart) {
        myTimer += engine::Time::deltaTime;
        // The sum of frame times rounds below the threshold; that must not cost a frame.
        if (myTimer + kClockSlack >= static_cast<float>(reloadClip)) {
            startRoutine(increaseClips());
            // The first normal tick takes the full 3 s because the clock began at 0; only later
            // ones start from 1. Without a restart the condition would stay true and tick every
            // frame.
            if (reloadClip == kNormalReload) myTimer = kNormalRestart;
            else if (reloadClip == kBoostReload) myTimer = kBoostRestart;
        }
    }
    // A press counts only at exactly normal speed, so nothing fires while the purchase panel holds
    // timeScale at 0.
    if (underPanel && world().input().pointerDown() && engine::Time::timeScale == 1.0f) fire();
}

// Uses up underPanel at once, so it must be raised again before another press fires. The gun turns
// and the reload clock starts even when the interval or an empty clip then prevents the shot.
void WeaponsUpdate::fire() {
    isStart = true;
    underPanel = false;
    engine::Vec2 aim = pointerWorldPoint(world());
    turnTowards(transform(), aim);
    if (!(engine::Time::time > timeToFire)) return;

    // The gun is read once: a last shot that switches to the shotgun does not fire it too.
    const int g = gunChoose::gunIndex;
    const int* delay = at(delayToFire, g);
    if (!delay || fireRate <= 0) {
        engine::Log::error("WeaponsUpdate: no fire interval for gun " + std::to_string(g) + " (delayToFire has " +
                           std::to_string(delayToFire.size()) + ", fireRate " + std::to_string(fireRate) + ")");
        return;
    }
    // A delay of 1 at fireRate 2 gives 0.5 s. It is set before the clip is checked, so a press on
    // an empty gun costs the interval as well.
    timeToFire = engine::Time::time + static_cast<double>(*delay) / fireRate;

    ListGunClip* clips = lgc.get();
    if (!clips) return;
    for (std::size_t i = 0; i < clips->gunsHealthList.size(); ++i) {
        const ListGunClip::gunHealth& r = clips->gunsHealthList[i];
        if (r.gunsIndex != g || r.counterClip <= 0) continue;
        // Set before the spawn, so it already holds this press's point when the shot is created.
        mousePosArrow = aim;
        const engine::Template* shot = at(ArrowPrefab, g);
        if (!shot || !*shot) {
            engine::Log::error("WeaponsUpdate: no shot template for gun " + std::to_string(g));
            return;
        }
        engine::Vec2 from = firePoint ? firePoint->transform.position() : transform().position();
        float rot = firePoint ? firePoint->transform.rotation() : transform().rotation();
        engine::Instantiate(*shot, from, rot);
        // Must come before decreaseClip: Effect reads gunIndex again, and after a last shot that
        // switches guns it would show the shotgun's flash.
        Effect(from);
        clips->decreaseClip();
        if (Player* pl = p.get()) pl->shootAnim();
    }
}

void WeaponsUpdate::Effect(engine::Vec2 /*hitPos*/) {
    // A gun without a flash template goes without one silently; the shake still runs.
    if (const engine::Template* flash = at(HitPrefab, gunChoose::gunIndex); flash && *flash) {
        if (engine::Object* o = engine::Instantiate(*flash)) world().destroy(o, kFlashLife);
    }
    if (engine::CameraShake* shake = camShake.get()) startRoutine(shake->Shake());
}

engine::Routine WeaponsUpdate::increaseClips() {
    // The gun, its count and the stored shotgun size are read after this wait, so the reload goes
    // to the gun current then, not to the one at the tick.
    co_await engine::wait(0);
    ListGunClip* clips = lgc.get();
    if (!clips) co_return;
    const int g = gunChoose::gunIndex;
    const int shotGunClip = world().store().GetInt(PrefsClass::shotGunClip);
    for (std::size_t i = 0; i < clips->gunsHealthList.size(); ++i) {
        ListGunClip::gunHealth& r = clips->gunsHealthList[i];
        if (r.gunsIndex != g) continue;
        switch (g) {
            case 0:
                // The shotgun gains one round per tick up to the stored size: with size 5, a count
                // of 4 becomes 5 and the next tick adds nothing.
                if (gunChoose::isShotgun && r.counterClip < shotGunClip) {
                    r.counterClip += 1;
                    clips->increaseClip();
                }
                break;
            case 1:
                // Unlike the shotgun, this gun gets nothing from a tick until its count is at
                // least one below multipleOf; were that 10, a count of 8 would wait and 9 would
                // call the fill.
                if (r.counterClip >= ListGunClip::multipleOf - 1) clips->fillBullet();
                break;
            case 2:
                // Same rule as for gun 1, but measured against the flame thrower's own multiple.
                if (r.counterClip >= ListGunClip::multipleForFlame - 1) clips->fillFlameThrower();
                break;
            case 3:
                if (r.counterClip >= ListGunClip::multipleOf - 1) clips->fillcrossBow();
                break;
            default:
                break;
        }
    }
}


// Lists what content may set; firePoint, p, camShake and lgc are left out because awake and start
// find them in the running scene.
void WeaponsUpdate::reflect(engine::Fields<WeaponsUpdate>& f) {
    f.field("fireRate", &WeaponsUpdate::fireRate)
        .field("HitPrefab", &WeaponsUpdate::HitPrefab)
        .field("delayToFire", &WeaponsUpdate::delayToFire)
        .field("ArrowPrefab", &WeaponsUpdate::ArrowPrefab)
        .field("durationTime", &WeaponsUpdate::durationTime)
        .field("Damage", &WeaponsUpdate::Damage)
        .field("whatToHit", &WeaponsUpdate::whatToHit)
        .field("arrowSpeed", &WeaponsUpdate::arrowSpeed)
        .field("BulletTrailPrefab", &WeaponsUpdate::BulletTrailPrefab)
        .field("MuzzleFlashPrefab", &WeaponsUpdate::MuzzleFlashPrefab)
        .field("effectSpawnRate", &WeaponsUpdate::effectSpawnRate)
        .field("camShakeAmt", &WeaponsUpdate::camShakeAmt)
        .field("camShakeLength", &WeaponsUpdate::camShakeLength)
        .field("cm", &WeaponsUpdate::cm)
        .field("PlayerContainer", &WeaponsUpdate::PlayerContainer);
}

EDGEGUARD_COMPONENT(WeaponsUpdate);

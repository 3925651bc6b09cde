// Weapon firing: the fire test, aim, interval and shots, and its shared flags.
#pragma once

#include <vector>

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/state/BattleFlags.h"

namespace engine {
class CameraShake;
}
class ListGunClip;
class Player;

/// On the gun's pivot object, which has a child "firePoint". An accepted tap aims the pivot at
/// the pointer and, once the current gun's interval has passed and it has clips, fires one shot.
/// Per-gun arrays are indexed by `gunChoose::gunIndex`.
class WeaponsUpdate : public engine::Component {
public:
    /// Divisor of the fire interval: gun g fires at most every `delayToFire[g]` / `fireRate` seconds.
    float fireRate = 1;
    /// The flash effect of each gun, spawned at the template's own position for 0.2 s.
    std::vector<engine::Template> HitPrefab;
    std::vector<int> delayToFire;
    /// The shot template of each gun.
    std::vector<engine::Template> ArrowPrefab;

    // Declared for content; nothing reads them (damage is the shots' own, the shake has its own settings).
    float durationTime = 0;
    int Damage = 10;
    int whatToHit = 0;
    float arrowSpeed = 10;
    engine::Template BulletTrailPrefab;
    engine::Template MuzzleFlashPrefab;
    float effectSpawnRate = 10;
    float camShakeAmt = 0.05f;
    float camShakeLength = 0.1f;
    engine::Object* cm = nullptr;
    engine::Object* PlayerContainer = nullptr;

    // The shared flags of weapon firing (meanings in game/state/BattleFlags.h).
    static inline bool& underPanel = battle::WeaponsUpdate.underPanel;
    static inline engine::Vec2& mousePosArrow = battle::WeaponsUpdate.mousePosArrow;
    static inline int& reloadClip = battle::WeaponsUpdate.reloadClip;
    static inline bool& isFire = battle::WeaponsUpdate.isFire;

    void awake() override;
    void start() override;
    void update() override;

    /// The flash of the current gun and one camera shake; `hitPos` is not used.
    void Effect(engine::Vec2 hitPos);
    /// One reload tick: next frame, refills the current gun's row by its rule.
    engine::Routine increaseClips();

    /// Whether the reload tick runs (set by the level's first accepted tap).
    bool started() const { return isStart; }

    static void reflect(engine::Fields<WeaponsUpdate>& f);

private:
    void fire();

    engine::Ref<engine::CameraShake> camShake;
    double timeToFire = 0;
    engine::Object* firePoint = nullptr;
    engine::Ref<ListGunClip> lgc;
    engine::Ref<Player> p;
    bool isStart = false;
    float myTimer = 0;
};

// The player: health and loss, body contacts with enemies and missiles, gun picture poses.
#include "game/player/Player.h"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Loader.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/store/ProgressStore.h"
#include "game/enemies/BatArrowM1.h"
#include "game/enemies/EnemyM.h"
#include "game/level/GameMaster.h"
#include "game/level/StatusIndicator.h"
#include "game/level/timer.h"
#include "game/player/gunChoose.h"
#include "game/state/BattleState.h"
#include "game/state/PrefsClass.h"
#include "game/state/StateSummary.h"
#include "game/ui/down3.h"

namespace {

// Copies of these enemy templates take 75 from the player's body.
constexpr std::array<std::string_view, 3> kBodyHitNames{"4Enemy(Clone)", "8EnemyHat(Clone)", "8EnemyHat 20(Clone)"};
constexpr int kBodyHitDamage = 75;
constexpr int kSpikedFence = 4;  // defense whose spikes hurt every ground enemy at the player
constexpr int kSpikeDamage = 15;
constexpr int kBatMissileDamage = 20;
constexpr int kFireMissileDamage = 100;
constexpr int kPlayerHitSound = 11;
constexpr std::size_t kGunCount = 4;

// The runner's state dump: player {health, maxHealth}.
const bool stateRegistered = StateSummary::addStateProvider("Player", [](nlohmann::json& s) {
    // Without a player the dump simply has no "player" entry.
    if (!Player::Instance) return;
    s["player"] = {{"health", Player::Instance->playerStats.curHealth()}, {"maxHealth", Player::Instance->playerStats.Health}};
});

void playSound(int n) {
    if (down3::Instance) down3::Instance->soundPlay(n);
}

// Sets local values, so the pose is relative to the picture's parent. The picture must not be
// null; the callers test it first.
void pose(engine::Object* picture, engine::Vec2 position, float rotation, float scale) {
    picture->transform.setLocalPosition(position);
    picture->transform.setLocalRotation(rotation);
    picture->transform.setLocalScale({scale, scale});
}

}  // namespace

// The order is that of gunChoose::gunIndex, since currentPose uses the index directly; the first
// entry is the shotgun's.
std::vector<Player::GunPose> Player::defaultGunPoses() {
    return {
        {{1.68f, 0.56f}, 10.4f, 0.25f, {1.732f, 0.771f}},
        {{1.769f, 0.554f}, 11.55f, 0.5f, {1.816f, 0.779f}},
        {{1.6f, 0.452f}, 9.88f, 0.55f, {1.64f, 0.702f}},
        {{1.274f, 0.542f}, 20.89f, 0.6f, {1.328f, 0.863f}},
    };
}

void Player::awake() {
    Instance = this;
    // A wrong count is reported and play goes on, because currentPose returns null for a gun
    // beyond the list.
    if (gunPoses.size() != kGunCount)
        engine::Log::error("Player: gunPoses has " + std::to_string(gunPoses.size()) + " poses, one per gun (" +
                           std::to_string(kGunCount) + ") is needed; guns without one are only shown and hidden");
    shootG(false);
    anim = object().get<engine::Animator>();
    // The idle picture starts in the shotgun's pose whatever the current gun.
    if (moveGun && !gunPoses.empty()) {
        const GunPose& p = gunPoses.front();
        pose(moveGun, p.idlePosition, p.idleRotation, p.scale);
    }
}

void Player::onDestroy() {
    // The comparison keeps a newer player's registration when an older one is destroyed after it.
    if (Instance == this) Instance = nullptr;
}

// Null means that the current gun has no pose; moveG and shootG then switch visibility and leave
// the transform alone.
const Player::GunPose* Player::currentPose() const {
    int i = gunChoose::gunIndex;
    if (i < 0 || i >= static_cast<int>(gunPoses.size())) return nullptr;
    return &gunPoses[static_cast<std::size_t>(i)];
}

void Player::moveG(bool b) {
    if (!moveGun) return;
    moveGun->SetActive(b);
    // Applied when hiding as well as when showing, and read from the current gun at each call, so
    // a gun change shows up the next time the pictures are swapped.
    if (const GunPose* p = currentPose()) pose(moveGun, p->idlePosition, p->idleRotation, p->scale);
}

void Player::shootG(bool b) {
    if (!shootGun) return;
    shootGun->SetActive(b);
    // The firing picture has a position of its own but shares the scale with the idle one, and its
    // rotation is reset to 0.
    if (const GunPose* p = currentPose()) pose(shootGun, p->firePosition, 0, p->scale);
}

// Swaps the idle picture for the firing one and triggers the animation; ResetGun is the
// counterpart that swaps them back.
void Player::shootAnim() {
    moveG(false);
    shootG(true);
    if (anim) anim->SetTrigger("isShoot");
}

void Player::ResetGun() {
    engine::Log::info("Method Call");
    moveG(true);
    shootG(false);
}

void Player::midMotu() { engine::Log::info("Method"); }

void Player::Move() {
    // This fixed pose does not depend on the gun and lasts until the next moveG call, provided the
    // current gun has a pose.
    if (moveGun) pose(moveGun, {0, 0}, 25, 1);
}

// Lowers the health first, because the loss test reads the new value. BattleState::end is reached
// only at 0 or below, and its result decides whether the loss steps run.
void Player::DamageTaken(int damage) {
    playerStats.curHealth(playerStats.curHealth() - damage);
    // One loss per attempt: later hits at 0 (the same frame, or after the level has ended) change nothing.
    if (playerStats.curHealth() <= 0 && BattleState::end(BattleState::Result::Lost)) {
        if (lvlFail) lvlFail->SetActive(true);
        // The level number becomes part of the store key, so a missing timer or a negative number
        // is logged instead of counted.
        if (timer::Instance && timer::Instance->levelNo >= 0) {
            engine::ProgressStore& store = world().store();
            std::string key = PrefsClass::key(PrefsClass::SingleLevelFailed, timer::Instance->levelNo);
            engine::addInt(store, key, 1);
        } else {
            engine::Log::error("Player: the scene is not a level (no level number); the loss is not counted");
        }
        GameMaster::setCoins();
        // Stops scaled time while the loss panel is up; update hides the panel once the scale is
        // exactly 1 again.
        engine::Time::timeScale = 0;
    }
    // Outside the loss branch, so the indicator is refreshed on every call, including hits that do
    // not end the level.
    if (statusIndicator) statusIndicator->setHealthPlayer(playerStats.curHealth(), playerStats.Health);
}

void Player::update() {
    // The comparison is exact: at any other time scale, not just 0, the panel stays as it is.
    if (engine::Time::timeScale == 1 && lvlFail && lvlFail->activeSelf()) lvlFail->SetActive(false);
}

// The checks are independent, so one contact can pass several. A copy of a listed template that is
// also tagged "enemy" takes 75 and, with the spiked fence opened, another 15.
void Player::onTriggerEnter(engine::Collider2D& other) {
    static const engine::TagId kEnemy = engine::internTag("enemy");
    static const engine::TagId kBatBullet = engine::internTag("BatBullet");
    static const engine::TagId kShooterArrow = engine::internTag("ShooterArrow");
    engine::Object& o = other.object();

    // Names are compared whole, including "(Clone)", so a renamed template or an instance with
    // another suffix no longer matches.
    for (std::string_view name : kBodyHitNames)
        if (o.name == name) {
            if (auto* e = o.get<EnemyM>()) e->DamageEnemy(kBodyHitDamage);
            break;
        }

    // The tag is tested first, so the store is read only for contacts with ground enemies.
    if (o.compareTag(kEnemy) && world().store().GetInt(PrefsClass::key(PrefsClass::opnImageDefense, kSpikedFence)) == 1) {
        if (auto* e = o.get<EnemyM>()) e->DamageEnemy(kSpikeDamage);
        engine::Log::info("OPen");
    }

    if (o.compareTag(kBatBullet)) {
        // The hit effect is optional and takes its position and rotation from the missile, so it
        // is created before destroyBullet is called.
        if (batGene) {
            engine::Object* hit = engine::Instantiate(batGene, o.transform.position(), o.transform.rotation());
            a = hit->ref();
            // Despite its name, aSpeed serves as the delay before the effect is removed.
            world().destroy(hit, aSpeed);
        }
        // The missile carries the damage of the bird that fired it.
        auto* bullet = o.get<BatArrowM1>();
        // A missile without a BatArrowM1 deals the fixed 20. The damage is read before the missile
        // is told to destroy itself.
        DamageTaken(bullet ? bullet->damage : kBatMissileDamage);
        if (bullet) bullet->destroyBullet();
        playSound(kPlayerHitSound);
    }

    if (o.compareTag(kShooterArrow)) {
        DamageTaken(kFireMissileDamage);
        playSound(kPlayerHitSound);
    }
}

void Player::GunPose::reflect(engine::Fields<GunPose>& f) {
    f.field("idlePosition", &GunPose::idlePosition)
        .field("idleRotation", &GunPose::idleRotation)
        .field("scale", &GunPose::scale)
        .field("firePosition", &GunPose::firePosition);
}

void Player::reflect(engine::Fields<Player>& f) {
    f.field("batGene", &Player::batGene)
        .field("lvlFail", &Player::lvlFail)
        .field("moveGun", &Player::moveGun)
        .field("shootGun", &Player::shootGun)
        .field("statusIndicator", &Player::statusIndicator)
        .field("playerStats", &Player::playerStats)
        .field("aSpeed", &Player::aSpeed)
        .field("gunPoses", &Player::gunPoses)
        .method("ResetGun", &Player::ResetGun)
        .method("midMotu", &Player::midMotu)
        .method("Move", &Player::Move);
}

EDGEGUARD_COMPONENT(Player);

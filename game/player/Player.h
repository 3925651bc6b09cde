// The player's figure: health, the loss of the level, body contacts and the two gun pictures.
#pragma once

#include <vector>

#include "engine/content/Recipe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/PlayerStats.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine
class StatusIndicator;

/// One per level scene, on the object tagged "Player". Every hit on the player goes through
/// `DamageTaken`; at 0 health the level is lost.
class Player : public engine::Component {
public:
    /// Pose of the two gun pictures for one gun: local position, rotation about z (degrees) and
    /// uniform scale of the idle picture; the firing picture has its own position and no rotation.
    struct GunPose {
        engine::Vec2 idlePosition;
        float idleRotation = 0;
        float scale = 1;
        engine::Vec2 firePosition;
        static void reflect(engine::Fields<GunPose>& f);
    };

    /// Hit effect spawned where a bat missile strikes.
    engine::Template batGene;
    /// The object's own controller (trigger "isShoot"), taken at creation.
    engine::Animator* anim = nullptr;
    /// The level-failed panel.
    engine::Object* lvlFail = nullptr;
    /// Idle gun picture.
    engine::Object* moveGun = nullptr;
    /// Firing gun picture.
    engine::Object* shootGun = nullptr;
    /// The player of the running level; set at creation, cleared when it goes.
    static inline Player* Instance = nullptr;
    /// The health bar; optional.
    StatusIndicator* statusIndicator = nullptr;
    PlayerStats playerStats;
    /// The bat-hit effect spawned last (it removes itself after `aSpeed`).
    engine::ObjRef a;
    /// Seconds after which a bat-hit effect is removed.
    float aSpeed = 0.5f;
    /// Poses by gun number (0 shotgun, 1 M16, 2 flame thrower, 3 crossbow).
    std::vector<GunPose> gunPoses = defaultGunPoses();

    static std::vector<GunPose> defaultGunPoses();

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider2D& other) override;
    void onDestroy() override;

    /// Shows or hides the idle picture and poses it for the current gun.
    void moveG(bool b);
    /// Shows or hides the firing picture and poses it for the current gun.
    void shootG(bool b);
    /// One call per shot: firing picture on, trigger "isShoot".
    void shootAnim();
    /// End of the shooting animation: back to the idle picture.
    void ResetGun();
    void midMotu();
    void Move();
    /// Subtracts damage (health kept in 0 .. max); reaching 0 loses the level once: counted and paid once.
    void DamageTaken(int damage);

    static void reflect(engine::Fields<Player>& f);

private:
    const GunPose* currentPose() const;
};

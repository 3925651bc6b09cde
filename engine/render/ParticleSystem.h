// Particles in world space with emission, lifetime, speed, gravity, colour and size, and a trigger
// module that reports particles entering registered colliders.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"

namespace engine {

class Collider2D;

struct Particle {
    Vec2 position{};
    Vec2 velocity{};
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color = Color::white();
    bool alive = true;
};

class ParticleSystem : public Component {
public:
    // Emission
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;           // seconds of emission per cycle
    float rateOverTime = 20;      // particles per second
    int maxParticles = 500;
    Vec2 shapeSize{0, 0};         // emit from a box around the object (world units)
    // Particle start values
    float startLifetime = 2;
    float startSpeed = 2;
    Vec2 direction{0, -1};        // emission direction (normalised)
    float spreadDegrees = 10;
    float gravityModifier = 0;    // × 9.81 downwards
    Color startColor = Color::white();
    float startSize = 0.15f;
    Sprite sprite;
    int sortingOrder = 5;

    // Trigger module: particles entering these colliders are reported through onParticleTrigger.
    bool triggerEnabled = false;
    /// Handles, so a removed enemy's collider simply drops out.
    std::vector<Ref<Collider2D>> triggerColliders;
    /// Registers a collider with the trigger module (ignored when already there).
    void addTriggerCollider(Collider2D* c);
    /// Forgets colliders whose objects are gone.
    void pruneTriggerColliders();
    /// The particles that entered a trigger collider this frame; valid during onParticleTrigger.
    /// Components may change their colour (or kill them by setting `alive` false).
    std::vector<Particle*>& enteredParticles() { return entered_; }
    /// Which collider each entered particle entered (same order as enteredParticles).
    const std::vector<Collider2D*>& enteredColliders() const { return enteredWith_; }

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void awake() override;
    void update() override;
    static void reflect(Fields<ParticleSystem>& f);

private:
    std::vector<Particle> particles_;
    std::vector<std::vector<Collider2D*>> inside_;  // per particle: colliders it is inside
    std::vector<Particle*> entered_;
    std::vector<Collider2D*> enteredWith_;
    bool playing_ = false;
    float emitAccum_ = 0;
    float cycleTime_ = 0;
};

}  // namespace engine

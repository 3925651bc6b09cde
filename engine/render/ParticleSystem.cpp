// Particle emission and motion on game time, and the trigger module's enter reports.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

// Runs the particles in a fixed order each update: age and move, emit, report trigger entries,
// then drop the dead. `particles_` and `inside_` are parallel arrays, so whatever adds, moves or
// cuts an entry in one must do the same in the other. Entry reports hold pointers into
// `particles_`, which is why emission comes before them and compaction after.
void ParticleSystem::addTriggerCollider(Collider2D* c) {
    if (!c) return;
    for (const Ref<Collider2D>& r : triggerColliders)
        if (r.get() == c) return;
    triggerColliders.emplace_back(c);
}

void ParticleSystem::pruneTriggerColliders() {
    std::erase_if(triggerColliders, [](const Ref<Collider2D>& r) { return !r; });
}

void ParticleSystem::awake() {
    // Clamped first, because a negative `maxParticles` cast to size_t would ask for an enormous
    // reservation.
    particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    if (playOnAwake) Play();
}

// Restarts the emission cycle only: living particles and the fraction in `emitAccum_` stay as they
// are.
void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0;
}

// Ends emission; update() still moves and ages the particles already out.
void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::update() {
    float dt = Time::deltaTime;
    if (dt <= 0) return;
    // Age and move.
    Vec2 g{0, -9.81f * gravityModifier};
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already counts in this step's
        // movement.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        if (p.age >= p.lifetime) p.alive = false;
    }
    // Emit.
    if (playing_) {
        cycleTime_ += dt;
        if (cycleTime_ > duration) {
            // Subtracting keeps the overshoot: with a duration of 5, a cycle time of 5.02 goes on
            // from 0.02. Without looping, emission ends before this update's loop runs.
            if (looping) cycleTime_ -= duration;
            else playing_ = false;
        }
        // Carries fractions between updates: 20 per second over 0.125 s adds 2.5, so two particles
        // come out and 0.5 waits.
        emitAccum_ += rateOverTime * dt;
        Vec2 origin = transform().position();
        Vec2 dir = direction.normalized();
        while (emitAccum_ >= 1 && playing_) {
            emitAccum_ -= 1;
            if (static_cast<int>(particles_.size()) >= maxParticles) break;
            Particle p;
            // The box is centred on the object: a `shapeSize` of (4, 2) reaches 2 units sideways
            // and 1 up or down, and (0, 0) emits from the point itself.
            p.position = origin + Vec2{Random::range(-0.5f, 0.5f) * shapeSize.x, Random::range(-0.5f, 0.5f) * shapeSize.y};
            p.velocity = rotate(dir, Random::range(-spreadDegrees, spreadDegrees)) * startSpeed;
            p.lifetime = startLifetime;
            p.size = startSize;
            p.color = startColor;
            particles_.push_back(p);
            inside_.emplace_back();
        }
    }
    // Trigger module: report particles that are inside a registered collider now and were not before.
    if (triggerEnabled && !triggerColliders.empty()) {
        entered_.clear();
        enteredWith_.clear();
        // Must run before the loop below, which uses each handle's collider without a null check.
        pruneTriggerColliders();
        for (std::size_t i = 0; i < particles_.size(); ++i) {
            Particle& p = particles_[i];
            if (!p.alive) continue;
            auto& in = inside_[i];
            for (const Ref<Collider2D>& r : triggerColliders) {
                Collider2D* c = r.get();
                bool now = c->object().activeInHierarchy() && c->overlapPoint(p.position);
                auto it = std::find(in.begin(), in.end(), c);
                // Only the change from outside to inside is reported. A particle entering two
                // colliders at once is listed twice, once with each; leaving erases the memory, so
                // coming back reports again.
                if (now && it == in.end()) {
                    in.push_back(c);
                    entered_.push_back(&p);
                    enteredWith_.push_back(c);
                } else if (!now && it != in.end()) {
                    in.erase(it);
                }
            }
        }
        if (!entered_.empty()) {
            auto& comps = object().components();
            // A callback that clears `alive` takes effect in this same update, as the compaction
            // follows.
            for (std::size_t i = 0; i < comps.size(); ++i) comps[i]->onParticleTrigger();
        }
        entered_.clear();
        enteredWith_.clear();
    }
    // Drop dead particles, keeping the per-particle trigger memory aligned.
    std::size_t out = 0;
    // Living entries slide down in order: with alive, dead, alive, the third moves to slot 1 and
    // both arrays are cut to 2.
    for (std::size_t i = 0; i < particles_.size(); ++i)
        if (particles_[i].alive) {
            if (out != i) {
                particles_[out] = particles_[i];
                inside_[out].swap(inside_[i]);
            }
            ++out;
        }
    particles_.resize(out);
    inside_.resize(out);
}

void ParticleSystem::reflect(Fields<ParticleSystem>& f) {
    f.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("shapeSize", &ParticleSystem::shapeSize)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("direction", &ParticleSystem::direction)
        .field("spreadDegrees", &ParticleSystem::spreadDegrees)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("startColor", &ParticleSystem::startColor)
        .field("startSize", &ParticleSystem::startSize)
        .field("sprite", &ParticleSystem::sprite)
        .field("sortingOrder", &ParticleSystem::sortingOrder)
        .field("triggerEnabled", &ParticleSystem::triggerEnabled)
        .field("triggerColliders", &ParticleSystem::triggerColliders);
}

EDGEGUARD_COMPONENT(ParticleSystem);

}  // namespace engine

// Animator transitions and events, particle trigger reports, button clicks.
#include <gtest/gtest.h>

#include "engine/content/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"

using namespace engine;

namespace {

// Checks an animator, a particle system and a button by stepping a world and reading counters. One
// Dies component collects the outcomes: the clip event reaches DestroyEnemy by its registered
// name, the particle system calls onParticleTrigger, and the button calls Clicked through a
// listener. Components get their settings inside a BuildScope, and the steps that follow produce
// the events.
struct Dies : Component {
    int destroyed = 0, particleReports = 0, clicks = 0;
    void DestroyEnemy() { ++destroyed; }
    void onParticleTrigger() override {
        auto* ps = object().get<ParticleSystem>();
        // Adds the number of particles that entered, not the number of callbacks, since one call
        // can report several.
        particleReports += static_cast<int>(ps->enteredParticles().size());
        for (Particle* p : ps->enteredParticles()) p->color = Color::black();
    }
    void Clicked() { ++clicks; }
    // The clip event finds its method by this string, so the name here and the one in the event
    // must match.
    static void reflect(Fields<Dies>& f) { f.method("DestroyEnemy", &Dies::DestroyEnemy).method("Clicked", &Dies::Clicked); }
};
EDGEGUARD_COMPONENT(Dies);

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override { Time::reset(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }
    World world;
};

TEST_F(PresentationTest, TriggerStartsDeathClipWhoseEndEventCallsTheComponent) {
    Object* o = world.createObject("enemy");
    Animator* anim;
    Dies* d;
    {
        World::BuildScope b(world);
        d = o->add<Dies>();
        anim = o->add<Animator>();
        // First in the list of states, and the one the animator is expected to be in before any
        // trigger.
        AnimatorState walk{"walk", {}};
        AnimatorState death{"Death", {}};
        death.clip.loop = false;
        death.clip.length = 0.5f;
        // The event sits exactly at the clip's end (0.5 of 0.5), so it must still fire when
        // playback stops there.
        death.clip.events.push_back({0.5f, "DestroyEnemy", 0});
        anim->states = {walk, death};
        anim->transitions.push_back({"any", "Death", "Death", "", true, false});
    }
    steps(5);
    EXPECT_EQ(anim->currentState(), "walk");
    anim->SetTrigger("Death");
    steps(1);
    EXPECT_EQ(anim->currentState(), "Death");
    // Half a second is 30 frames at 60 a second: 29 steps after the trigger nothing has fired, and
    // after 31 the event has.
    steps(28);
    EXPECT_EQ(d->destroyed, 0);
    steps(2);
    EXPECT_EQ(d->destroyed, 1);
    steps(60);
    EXPECT_EQ(d->destroyed, 1);  // a clip that does not loop fires its events once
    // Switched off, it stands still.
    anim->enabled = false;
    // The 60 steps that follow would be enough to reach the event a second time if the clip ran.
    anim->Play("Death");
    steps(60);
    EXPECT_EQ(d->destroyed, 1);
}

TEST_F(PresentationTest, ParticlesEnteringRegisteredCollidersAreReported) {
    Object* enemy = world.createObject("enemy");
    {
        World::BuildScope b(world);
        enemy->transform.setPosition({0, -2});
        auto* c = enemy->add<BoxCollider2D>();
        c->isTrigger = true;
        // The box is 1 high around y = -2, so its top is at -1.5. Particles from y = 2 at speed 4
        // need about 0.9 s to get there, well within their 3 s lifetime.
        c->size = {4, 1};
    }
    Object* rain = world.createObject("rain");
    ParticleSystem* ps;
    Dies* d;
    {
        World::BuildScope b(world);
        rain->transform.setPosition({0, 2});
        d = rain->add<Dies>();
        ps = rain->add<ParticleSystem>();
        ps->rateOverTime = 30;
        ps->startSpeed = 4;
        ps->spreadDegrees = 0;
        ps->startLifetime = 3;
        ps->triggerEnabled = true;
    }
    steps(2);  // colliders join at the first physics step
    ps->addTriggerCollider(enemy->get<BoxCollider2D>());
    // Adding the same collider again must not make a second entry, or its particles could be
    // reported twice.
    ps->addTriggerCollider(enemy->get<BoxCollider2D>());
    EXPECT_EQ(ps->triggerColliders.size(), 1u);
    steps(120);
    // About 2 s of emission less 0.9 s of travel, at 30 particles a second, gives roughly 34
    // arrivals.
    EXPECT_GT(d->particleReports, 30);
    world.destroy(enemy);
    steps(1);
    steps(10);  // a removed collider drops out without harm
    EXPECT_TRUE(ps->triggerColliders.empty());
}

TEST_F(PresentationTest, ButtonClickOnReleaseOverIt) {
    Object* o = world.createObject("btn");
    Dies* d;
    Button* b;
    {
        World::BuildScope s(world);
        auto* r = o->add<UIRect>();
        // With anchor and pivot at zero, the rectangle spans 100 to 300 across and 100 to 180 down
        // its height, so the first tap presses and releases at two different points inside it.
        r->anchor = {0, 0};
        r->pivot = {0, 0};
        r->position = {100, 100};
        r->size = {200, 80};
        d = o->add<Dies>();
        b = o->add<Button>();
    }
    b->onClick.listeners.push_back([d] { d->Clicked(); });
    // A step runs between press and release, so the button sees them in separate frames.
    auto tap = [&](Vec2 down, Vec2 up) {
        world.input().push({InputEvent::Down, down});
        world.step();
        world.input().push({InputEvent::Up, up});
        world.step();
    };
    tap({150, 120}, {160, 130});
    EXPECT_EQ(d->clicks, 1);
    tap({150, 120}, {600, 600});  // released elsewhere
    EXPECT_EQ(d->clicks, 1);
    b->interactable = false;
    tap({150, 120}, {150, 120});
    EXPECT_EQ(d->clicks, 1);
}

}  // namespace

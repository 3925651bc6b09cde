// The frog's tongue line.
#include "game/explosives/DrawLine.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "game/explosives/Frog.h"
#include "game/explosives/FrogAnimation.h"
#include "game/explosives/LineGrowth.h"

// Draws the frog's tongue as a two-point line that grows a step per frame from the mouth towards
// the bird held in `Frog::pos`, while the shared flag `Frog::isLineDraw` is set. `unDraw` prepares
// a new tongue, `update` grows it through `linedraw`, and `hide` takes it away. The first frame
// clears the flag, since a static value would otherwise carry over from an earlier level.
void DrawLine::start() {
    if (!lineRenderer) lineRenderer = object().get<engine::LineRenderer>();
    if (!lineRenderer) engine::Log::error("DrawLine on \"" + object().name + "\": no LineRenderer for the tongue");
    Frog::isLineDraw = false;
    counter = 0;
    hide();
}

void DrawLine::update() {
    if (!Frog::isLineDraw) return;
    // A bird that left without taking the tongue in is not followed.
    if (engine::Object* bird = world().resolve(Frog::pos)) linedraw(bird->transform.position());
}

// Falls back to the line object's own position when no origin is set.
engine::Vec2 DrawLine::mouth() const { return origin ? origin->transform.position() : transform().position(); }

void DrawLine::linedraw(engine::Vec2 destination) {
    if (!isOne) {
        isOne = true;
        if (FrogAnimation::anim) FrogAnimation::anim->SetBool("isEat", true);
    }
    if (!lineRenderer) return;
    growLineStep(*lineRenderer, mouth(), destination, lineDrawSpeed, counter, dist);
}

void DrawLine::unDraw() {
    // The growth progress is kept between frames, so a new tongue has to start again from 0.
    counter = 0;
    if (lineRenderer) {
        // The new tongue starts at the mouth, not where the last one ended.
        lineRenderer->SetPosition(0, mouth());
        lineRenderer->SetPosition(1, mouth());
        // `hide` switches the renderer off, so each new tongue must switch it on again.
        lineRenderer->enabled = true;
    }
    startRoutine(delayForFrogEating());
}

void DrawLine::hide() {
    if (lineRenderer) lineRenderer->enabled = false;
}

engine::Routine DrawLine::delayForFrogEating() {
    co_await engine::wait(1);
    if (FrogAnimation::anim) FrogAnimation::anim->SetBool("isEat", false);
}

engine::Routine DrawLine::delay() {
    co_await engine::wait(0);
    unDraw();
}

void DrawLine::reflect(engine::Fields<DrawLine>& f) {
    f.field("lineRenderer", &DrawLine::lineRenderer).field("origin", &DrawLine::origin).field("lineDrawSpeed", &DrawLine::lineDrawSpeed);
}

EDGEGUARD_COMPONENT(DrawLine);

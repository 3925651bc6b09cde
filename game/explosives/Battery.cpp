// Battery line drawing.
#include "game/explosives/Battery.h"

#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"
#include "game/explosives/LineGrowth.h"

// Grows a line from `origin` towards the object's own position, one `growLineStep` per frame, with
// the progress kept in `counter` and `dist`. The first frame looks up the renderer and reports a
// missing renderer or origin once; `linedraw` then skips the drawing on every frame where either
// is absent.
void Battery::start() {
    if (!lineRenderer) lineRenderer = object().get<engine::LineRenderer>();
    if (!lineRenderer) engine::Log::error("Battery on \"" + object().name + "\": no LineRenderer to draw with");
    if (!origin) engine::Log::error("Battery on \"" + object().name + "\": no origin to draw from");
}

void Battery::update() { linedraw(transform().position()); }

void Battery::linedraw(engine::Vec2) {
    // The shared flag is raised before the test below, so it does not depend on this line having a
    // renderer.
    isOne = true;
    if (!lineRenderer || !origin) return;
    growLineStep(*lineRenderer, origin->transform.position(), transform().position(), lineDrawSpeed, counter, dist);
    engine::Log::info("Line.......................");
}

void Battery::unDraw() {
    if (lineRenderer) lineRenderer->enabled = false;
}

engine::Routine Battery::delay() {
    co_await engine::wait(0.5);
    unDraw();
}

void Battery::reflect(engine::Fields<Battery>& f) {
    f.field("lineRenderer", &Battery::lineRenderer).field("origin", &Battery::origin).field("lineDrawSpeed", &Battery::lineDrawSpeed);
}

EDGEGUARD_COMPONENT(Battery);

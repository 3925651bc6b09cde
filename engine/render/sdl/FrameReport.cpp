// The window's frame profile: the world's phases and the drawing, logged every so many frames.
#include "engine/render/sdl/FrameReport.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

FrameReport::FrameReport(World& world, long long every) : world_(world), every_(every) {
    if (!on()) return;
    world_.profiling = true;
    world_.resetProfile();
}

void FrameReport::drew(double micros) {
    if (!on()) return;
    ++draws_;
    drawMicros_ += micros;
}

void FrameReport::afterLogic() {
    if (!on() || world_.profile().frames < every_) return;
    // Asked for on the command line, so it goes to standard output (the browser's console) as well as the log.
    const std::string text = line(world_.profile(), draws_, drawMicros_);
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    Log::info(text);
    world_.resetProfile();
    draws_ = 0;
    drawMicros_ = 0;
}

std::string FrameReport::line(const FrameProfile& p, long long draws, double drawMicros) {
    const double n = p.frames > 0 ? static_cast<double>(p.frames) : 1.0;
    const double logic = p.input + p.firstFrames + p.frameSteps + p.routines + p.physics + p.fixedSteps + p.contacts +
                         p.removals + p.sceneLoad;
    char text[400];
    std::snprintf(text, sizeof text,
                  "frame profile over %lld frames: logic %.1f us (input %.1f, start %.1f, update %.1f, routines %.1f, "
                  "physics %.1f, fixed %.1f, contacts %.1f, removals %.1f, load %.1f), draw %.1f us over %lld draws",
                  p.frames, logic / n, p.input / n, p.firstFrames / n, p.frameSteps / n, p.routines / n, p.physics / n,
                  p.fixedSteps / n, p.contacts / n, p.removals / n, p.sceneLoad / n,
                  draws > 0 ? drawMicros / static_cast<double>(draws) : 0.0, draws);
    return text;
}

}  // namespace engine

// Awaitables of timed routines: they note in the promise what the routine waits for.
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.kind = unscaled ? WaitKind::UnscaledTime : WaitKind::GameTime;
    p.resumeAt = (unscaled ? Time::unscaledTime : Time::time) + seconds;
    p.startFrame = Time::frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.kind = WaitKind::NextFrame;
    p.startFrame = Time::frameCount;
}

}  // namespace engine

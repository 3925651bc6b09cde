// Camera shake: a few frames of jitter in rotation, then back to rest.
#include "engine/render/CameraShake.h"

#include <cmath>

#include "engine/content/Registry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

Routine CameraShake::Shake() {
    ++shakesStarted;
    ++running_;
    double end = Time::time + duration;
    while (Time::time < end) {
        // Cosmetic jitter from the frame number, so shakes never draw from the game's random source.
        transform().setLocalRotation(strength * static_cast<float>(std::sin(static_cast<double>(Time::frameCount) * 2.7)));
        co_await nextFrame();
    }
    if (--running_ == 0) transform().setLocalRotation(0);
}

void CameraShake::reflect(Fields<CameraShake>& f) { f.field("strength", &CameraShake::strength).field("duration", &CameraShake::duration); }

EDGEGUARD_COMPONENT(CameraShake);

}  // namespace engine

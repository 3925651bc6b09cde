// Shakes the camera's rotation for a moment and settles it back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class CameraShake : public Component {
public:
    /// Largest turn in degrees, and how long a shake lasts in seconds.
    float strength = 1.5f;
    float duration = 0.15f;

    /// The shake routine; start it as a routine of the caller: `startRoutine(shake->Shake())`.
    Routine Shake();
    int shakesStarted = 0;
    static void reflect(Fields<CameraShake>& f);

private:
    int running_ = 0;
};

}  // namespace engine

// Game time: fixed logic frames, the global time scale and the clocks components read.
#pragma once

namespace engine {

/// The clocks of the running game. Written only by the world's frame loop (and tests).
struct Time {
    /// Length of one logic frame in unscaled seconds (1/60 unless a run asks otherwise).
    static inline double fixedDelta = 1.0 / 60.0;
    /// Global time scale; survives scene loads. 0 stops game-time waits and physics, not frame steps.
    static inline float timeScale = 1.0f;
    /// Frame duration that components see: fixedDelta × timeScale.
    static inline float deltaTime = 1.0f / 60.0f;
    static inline float unscaledDeltaTime = 1.0f / 60.0f;
    /// Game time in seconds (advances by the scaled frame time).
    static inline double time = 0.0;
    /// Unscaled time since the run started.
    static inline double unscaledTime = 0.0;
    /// Logic frames run so far.
    static inline long long frameCount = 0;

    static void reset() {
        timeScale = 1.0f;
        time = unscaledTime = 0.0;
        frameCount = 0;
        deltaTime = unscaledDeltaTime = static_cast<float>(fixedDelta);
    }
};

}  // namespace engine

// The stress workload: what one run measures, for the engine and for the Box2D-only floor.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace stress {

struct Result {
    int n = 0;
    int frames = 0;
    double usecPerFrame = 0;
    long long hits = 0;      // during the timed frames
    int shotsAliveEnd = 0;   // after the last frame
    /// With profiling: microseconds per timed frame by phase, in frame order.
    std::vector<std::pair<std::string, double>> phases;
};

/// Box2D's own step profile summed over frames (it times every step internally), in milliseconds.
struct Box2DTimes {
    double step = 0, collide = 0, solve = 0, broadphase = 0, toi = 0;
    /// Adds the phases, per frame in microseconds: the pair search of bodies moved before the step,
    /// the narrow phase, island solving, and the fixture sync with its pair search after solving.
    void addTo(std::vector<std::pair<std::string, double>>& phases, int frames) const;
};

/// N enemies, N/4 birds and four shots a frame as engine objects spawned from templates, with
/// contacts through the engine's dispatch. Warm-up frames are not timed.
Result runEngine(int n, int warmup, int frames, bool profile = false);
/// The same workload on Box2D alone: plain structs, bodies moved by SetTransform, contacts
/// recorded in the listener and acted on after the step.
Result runFloor(int n, int warmup, int frames, bool profile = false);

}  // namespace stress

// The stress workload: what one run measures, for the engine and for the Box2D-only floor.
#pragma once

#include <string>

namespace stress {

struct Result {
    int n = 0;
    int frames = 0;
    double usecPerFrame = 0;
    long long hits = 0;
    int shotsAliveEnd = 0;
};

/// N enemies, N/4 birds and four shots a frame as engine objects spawned from templates, with
/// contacts through the engine's dispatch. Warm-up frames are not timed.
Result runEngine(int n, int warmup, int frames);
/// The same workload on Box2D alone: plain structs, bodies moved by SetTransform, contacts
/// recorded in the listener and acted on after the step.
Result runFloor(int n, int warmup, int frames);

}  // namespace stress

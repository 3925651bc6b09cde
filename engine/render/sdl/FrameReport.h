// The window's frame profile: the world's phases and the drawing, logged every so many frames.
#pragma once

#include <string>

namespace engine {

class World;
struct FrameProfile;

/// While on, turns the world's profiling on and, every `every` logic frames, logs one line with
/// the mean cost of a logic frame by phase and of drawing (and presenting) a frame, in µs, to
/// standard output and the log.
class FrameReport {
public:
    /// `every` 0 or below: off.
    explicit FrameReport(World& world, long long every);
    bool on() const { return every_ > 0; }
    /// One frame was drawn and presented in `micros`.
    void drew(double micros);
    /// Logs and starts afresh once `every` logic frames have run since the last line.
    void afterLogic();

    /// The line for `frames` logic frames of `profile` and `draws` draws taking `drawMicros`.
    static std::string line(const FrameProfile& profile, long long draws, double drawMicros);

private:
    World& world_;
    long long every_;
    long long draws_ = 0;
    double drawMicros_ = 0;
};

}  // namespace engine

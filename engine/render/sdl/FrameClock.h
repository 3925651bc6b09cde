// Turns wall-clock time into fixed logic frames, with a capped backlog.
#pragma once

namespace engine {

/// Accumulates elapsed time and hands out whole logic frames. After a stall (a dragged window, a
/// slow load) at most `maxBacklog` frames run at once and the rest of the stall is dropped, so
/// the game slows down instead of spiralling.
class FrameClock {
public:
    explicit FrameClock(double frameSeconds = 1.0 / 60.0, int maxBacklog = 5);
    /// Adds `elapsedSeconds` (negative counts as 0) and returns the frames due now, 0..maxBacklog.
    int advance(double elapsedSeconds);
    /// Seconds until the next frame is due.
    double untilNextFrame() const;
    /// Whole frames dropped so far because the backlog was full.
    long long dropped() const { return dropped_; }

private:
    double frame_;
    int maxBacklog_;
    double acc_ = 0;
    long long dropped_ = 0;
};

}  // namespace engine

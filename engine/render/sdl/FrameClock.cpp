// Fixed-step accumulator.
#include "engine/render/sdl/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Banks elapsed time and pays it out in whole frames. A frame length of zero or below becomes 1/60
// s, which keeps the division in advance() defined.
FrameClock::FrameClock(double frameSeconds, int maxBacklog) : frame_(frameSeconds > 0 ? frameSeconds : 1.0 / 60.0), maxBacklog_(std::max(1, maxBacklog)) {}

int FrameClock::advance(double elapsed) {
    if (elapsed > 0 && std::isfinite(elapsed)) acc_ += elapsed;
    double due = std::floor(acc_ / frame_);
    if (due <= maxBacklog_) {
        acc_ -= due * frame_;
        return static_cast<int>(due);
    }
    // With a backlog of 5 and 12.5 frames banked, 5 run, 7 are dropped and half a frame stays.
    dropped_ += static_cast<long long>(due) - maxBacklog_;
    acc_ -= due * frame_;  // keep only the part of a frame already begun
    return maxBacklog_;
}

double FrameClock::untilNextFrame() const { return std::max(0.0, frame_ - acc_); }

}  // namespace engine

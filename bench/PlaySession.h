// A headless game session the benchmarks play: the real content, a store, the bot, timed frames.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
class ProgressStore;
}

namespace benchplay {

/// Store keys of a player who owns every gun and explosive: shop stocks at their maximum, the
/// three gun slots and four explosive slots filled (the shotgun, the flame thrower and the
/// crossbow; freeze, acid rain, oil can and airstrike), every level released, and the first-run
/// defaults already written. Not the stop barrier: the bot drops it on groups as they come in at
/// the right edge, and once the enemy whose touch started its countdown is killed, the barrier
/// stays and holds later enemies off screen, where the bot cannot aim (the level never ends).
std::vector<std::pair<std::string, int>> armedPlayer();

/// How one attempt at a level ended: "won", "lost", "timeout" (the frame cap) or "quit".
struct Attempt {
    std::string outcome;
    long long frames = 0;
    double stepUs = 0;  // wall time in World::step over the attempt
    double botUs = 0;   // wall time of the bot's decisions (not part of the game's frame)
    /// Per-frame wall time of World::step, when asked for.
    std::vector<double> frameUs;
};

/// One world on the real content, stepping 1/60 s frames with no window and no sound device,
/// the bot giving the input. Only the errors of the game reach stderr, as in the game itself.
class Session {
public:
    Session(engine::ProgressStore& store, std::uint64_t seed);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Sets the time scale back to 1 (as the result panels' buttons do) and loads the scene now.
    /// False when the content has no such scene.
    bool load(const std::string& scene);
    /// Steps until the game stands still (a result panel sets the time scale to 0), the game
    /// quits, or `frameCap` frames have run.
    Attempt play(long long frameCap, bool keepFrameTimes);
    /// Steps until the scene `scene` has been loaded, at most `frameCap` frames. False on the cap.
    bool playUntilScene(const std::string& scene, long long frameCap);

    engine::World& world() { return world_; }
    /// What the bot has done since the last load.
    app::Autoplay::Counts botCounts() const { return bot_ ? bot_->counts() : app::Autoplay::Counts{}; }
    /// The wave spawner, the player and the tag counts, as one JSON text: what a stuck level shows.
    std::string describe();

private:
    std::string outcome();

    engine::StderrSink errors_;
    engine::ScopedSink errorsScope_;
    engine::World world_;
    std::optional<app::Autoplay> bot_;
};

/// Peak resident memory of this process so far (VmHWM), in kB; 0 when unknown.
long peakRssKb();

/// Percentile q (0..1) of the samples, nearest rank on the sorted copy; 0 when empty.
double percentile(std::vector<double> samples, double q);

}  // namespace benchplay

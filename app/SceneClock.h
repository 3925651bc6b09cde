// Wall-clock time of the first frame of each scene: how long start-up and scene loads take.
#pragma once

#include <cstdio>
#include <string>

namespace app {

/// Writes one JSON line at the end of the first frame after each change of scene (the start scene too):
/// {"scene":"Menu","frame":241,"ms":73.4,"clock_ms":8812345.6} where `ms` counts from the start of
/// the program (its static initialisation) and `clock_ms` is the system's monotonic clock
/// (CLOCK_MONOTONIC), so that the process that started the game can count from its own start.
class SceneClock {
public:
    SceneClock() = default;
    ~SceneClock();
    SceneClock(const SceneClock&) = delete;
    SceneClock& operator=(const SceneClock&) = delete;

    /// Opens (truncates) the file; "-" is standard output. False, with `error` set, when it cannot.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    /// Why a line could not be written (the clock then stops); empty while every line got out.
    const std::string& error() const { return error_; }
    /// Call as a frame begins, with the scene it steps.
    void frameBegins(const std::string& scene);
    /// Call as that frame ends: writes the line when it was the scene's first frame.
    void frameEnded(long long frame);

private:
    std::FILE* file_ = nullptr;
    std::string error_;
    std::string stepping_, reported_;
    bool first_ = true;
};

}  // namespace app

// The first frame of each scene, timed on the monotonic clock from the program's start.
#include "app/SceneClock.h"

#include <cerrno>
#include <chrono>
#include <cstring>

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// Taken during static initialisation, before main: as near to the process's start as the program gets.
const Clock::time_point programStart = Clock::now();

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

SceneClock::~SceneClock() {
    if (file_ && file_ != stdout) std::fclose(file_);
}

bool SceneClock::open(const std::string& path, std::string& error) {
    file_ = path == "-" ? stdout : std::fopen(path.c_str(), "w");
    if (!file_) error = path + ": cannot write: " + std::strerror(errno);
    return file_ != nullptr;
}

void SceneClock::frameBegins(const std::string& scene) {
    first_ = scene != reported_;
    stepping_ = scene;
}

void SceneClock::frameEnded(long long frame) {
    if (!file_ || !first_ || !error_.empty()) return;
    first_ = false;
    reported_ = stepping_;
    const Clock::time_point now = Clock::now();
    std::string scene;
    for (char c : stepping_) {
        if (c == '"' || c == '\\') scene += '\\';
        scene += c;
    }
    errno = 0;
    if (std::fprintf(file_, "{\"scene\":\"%s\",\"frame\":%lld,\"ms\":%.3f,\"clock_ms\":%.3f}\n", scene.c_str(), frame,
                     millis(now - programStart), millis(now.time_since_epoch())) < 0 ||
        std::fflush(file_) != 0)
        error_ = errno ? std::strerror(errno) : "write error";
}

}  // namespace app

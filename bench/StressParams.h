// The stress workload's fixed figures and its random draws, shared by the engine run and the Box2D floor.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace stress {

constexpr std::uint64_t kSeed = 12345;
constexpr int kWarmupFrames = 60;
constexpr int kTimedFrames = 1200;
constexpr float kDt = 1.f / 60.f;

// Ground enemies walk left and come back at the right edge.
constexpr float kEnemyStartMinX = 16, kEnemyStartMaxX = 40;
constexpr float kEnemyMinY = -6, kEnemyMaxY = 0;
constexpr float kEnemySpeed = 1.5f;  // units per second
constexpr float kEnemyWrapX = -20, kRespawnX = 40;
constexpr float kEnemyW = 1, kEnemyH = 2;

// Birds fly between shared waypoints.
constexpr int kWaypoints = 6;
constexpr float kWaypointMinX = -10, kWaypointMaxX = 16;
constexpr float kWaypointMinY = 0, kWaypointMaxY = 8;
constexpr float kBirdStartMinX = 16, kBirdStartMaxX = 40;
constexpr float kBirdSpeed = 3;  // units per second
constexpr float kBirdSize = 1;

// Shots fly right one unit per frame.
constexpr int kShotsPerFrame = 4;
constexpr float kShotX = -14, kShotMinY = -6, kShotMaxY = 8;
constexpr float kShotStep = 1;
constexpr float kShotEndX = 20;
constexpr float kShotSize = 0.3f;

constexpr int kHealth = 100, kDamage = 25;

// Enemies and birds share one category that does not touch itself; shots touch only that category.
constexpr std::uint16_t kTargetCategory = 0x0002, kShotCategory = 0x0004;

/// The same draws as the game's generator (64-bit Mersenne Twister, no library distributions),
/// for the floor, which uses no engine code.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : g_(seed) {}
    float value() { return static_cast<float>(static_cast<double>(g_() >> 11) / static_cast<double>((1ULL << 53) - 1)); }
    float range(float a, float b) { return a + (b - a) * value(); }
    int range(int a, int b) { return a + static_cast<int>(g_() % static_cast<std::uint64_t>(b - a)); }  // a < b

private:
    std::mt19937_64 g_;
};

/// One bird step towards its waypoint; true on arrival (the bird then stands on it).
inline bool flyTowards(float& x, float& y, float tx, float ty, float step) {
    float dx = tx - x, dy = ty - y;
    float d2 = dx * dx + dy * dy;
    if (d2 <= step * step) {
        x = tx;
        y = ty;
        return true;
    }
    float k = step / std::sqrt(d2);
    x += dx * k;
    y += dy * k;
    return false;
}

}  // namespace stress

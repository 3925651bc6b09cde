// Small value types: 2D vectors and colours.
#pragma once

#include <cmath>

namespace engine {

// Supplies 2D vector arithmetic and an RGBA colour as plain float values. Operators return new
// values, except += and -=, which change their left side; normalized, distance and moveTowards all
// rest on length().
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    Vec2 normalized() const {
        float l = length();
        // A vector this short has no usable direction, so the result is zero instead of a division
        // by almost nothing.
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    /// Moves `from` towards `to` by at most `maxStep`.
    static Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep) {
        Vec2 d = to - from;
        float l = d.length();
        // Returning the target itself ends the movement exactly there, without overshoot. From
        // (0,0) to (3,4) with maxStep 2, l is 5, so the step is scaled by 0.4 to (1.2, 1.6).
        if (l <= maxStep || l < 1e-6f) return to;
        return from + d * (maxStep / l);
    }
};

/// Rotates v by `degrees` counter-clockwise.
inline Vec2 rotate(Vec2 v, float degrees) {
    // The trigonometric functions take radians. Turning (1,0) by 90 degrees gives about (0,1).
    float r = degrees * 3.14159265358979f / 180.f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
};

}  // namespace engine

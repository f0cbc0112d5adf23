#pragma once

#include <cmath>

namespace eng {

// A 2D point or vector in design units (x to the right, y upwards).
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 o) const { return (*this - o).length(); }
    // Unit vector in the same direction; the zero vector stays zero.
    Vec2 normalized() const
    {
        float l = length();
        return l > 0 ? Vec2{x / l, y / l} : Vec2{};
    }
    // Angle from the x axis in radians, counter-clockwise.
    float angle() const { return std::atan2(y, x); }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

inline constexpr float kPi = 3.14159265358979323846f;
constexpr float degreesToRadians(float d) { return d * kPi / 180.0f; }
constexpr float radiansToDegrees(float r) { return r * 180.0f / kPi; }

}  // namespace eng

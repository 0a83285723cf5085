/*
 * Plain value types for 2D maths, with conversions between degrees and radians. A Rect is a Vec2
 * origin plus a Size, and its getters work out the far edges and the middle from them on demand.
 * An AffineTransform maps points and rectangles, is chained with then() and undone with
 * inverted(). The rectangle tests take the origin as the corner with the smallest x and y, so they
 * expect sizes that are not negative.
 */
#pragma once

#include <cmath>

namespace engine {

// Points of the design area, y up. Angles of nodes are degrees clockwise; Vec2 helpers use radians.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares exactly; fuzzyEquals() suits values that have been through rounding.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }

    float length() const { return std::sqrt(x * x + y * y); }
    // Enough for comparing lengths, and spares the square root.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counter-clockwise from this vector: (1, 0) cross (0, 1) is 1.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    Vec2 normalized() const {
        float l = length();
        // The zero vector has no direction and comes back as zero, where dividing would give NaN.
        return l > 0.f ? Vec2{x / l, y / l} : Vec2{};
    }
    // Measured counter-clockwise from the positive x axis, between -pi and pi: (0, 1) gives about
    // 1.571.
    float angle() const { return std::atan2(y, x); }
    // Rotated counter-clockwise by `radians` about the origin.
    Vec2 rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // The tolerance applies to each axis by itself, so the accepted area is a square and not a
    // circle.
    bool fuzzyEquals(const Vec2& o, float tolerance) const {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width / 2.f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height / 2.f; }
    // Edges count as inside, so a point on the border shared by two neighbouring rectangles is in
    // both.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        // True unless a gap separates them on some axis. Touching is enough: x ranges 0 to 10 and
        // 10 to 20 intersect if the y ranges meet as well.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWith(const Rect& r) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static AffineTransform identity() { return {}; }
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect apply(const Rect& r) const;
    // The transform that applies `this` first, then `outer`.
    AffineTransform then(const AffineTransform& o) const {
        // The order matters: doubling and then moving by 10 takes x = 3 to 16, while moving first
        // and then doubling takes it to 26.
        return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
                c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }
    AffineTransform inverted() const;
};

// The factor is pi / 180, so 90 degrees gives about 1.5708.
inline float degreesToRadians(float deg) {
    return deg * 0.01745329252f;
}
inline float radiansToDegrees(float rad) {
    return rad * 57.29577951f;
}

}  // namespace engine

// Geometry for the engine: points, sizes, rectangles, affine transforms and colours.
// Units are design units (the 640 x 1136 design area, origin bottom left, y up) unless a
// function says otherwise. Angles are degrees, clockwise positive, as sprites rotate.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distanceTo(Vec2 o) const { return (*this - o).length(); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(Size o) const { return !(*this == o); }
};

/// Axis-aligned rectangle: origin is the lower-left corner, size is never negative once
/// normalised (see Rect::normalised).
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    constexpr Vec2 centre() const { return {midX(), midY()}; }

    /// Edges count as inside; an empty rectangle (a node at scale 0) contains nothing.
    constexpr bool contains(Vec2 p) const {
        if (!(size.width > 0 && size.height > 0)) return false;
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    /// Touching edges count as intersecting.
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

    Rect normalised() const;
    Rect unionWith(const Rect& o) const;
};

/// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static Affine translation(Vec2 t) { Affine m; m.tx = t.x; m.ty = t.y; return m; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies the linear part only (for directions and extents).
    constexpr Vec2 applyLinear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    /// (*this) * o: first o, then this.
    Affine operator*(const Affine& o) const;
    float determinant() const { return a * d - b * c; }
    /// The identity bit for bit (an entry of -0 answers false): a shortcut for whoever can skip
    /// multiplying by it, checked with three compares.
    constexpr bool isIdentity() const {
        struct Bits {
            std::uint64_t ab, cd, t;
        };
        // The builtin behind std::bit_cast: the browser build's standard library lacks the latter.
        const Bits m = __builtin_bit_cast(Bits, *this);
        constexpr Bits id = __builtin_bit_cast(Bits, Affine{});
        return m.ab == id.ab && m.cd == id.cd && m.t == id.t;
    }
    /// False when the map is singular (a node at scale 0); `out` is left untouched then.
    bool invert(Affine& out) const;
    bool isFinite() const;
};

/// Bounding box of a rectangle mapped through an affine transform (always normalised).
Rect transformRect(const Affine& m, const Rect& r);

struct Color3 {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3 o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3 o) const { return !(*this == o); }
};

struct Color4 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(Color4 o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

constexpr Color3 kWhite{255, 255, 255};
constexpr Color3 kBlack{0, 0, 0};

constexpr float kPi = 3.14159265358979323846f;
constexpr float degToRad(float deg) { return deg * kPi / 180.0f; }
constexpr float radToDeg(float rad) { return rad * 180.0f / kPi; }

/// Clamp a float into 0..255 and round to the nearest byte.
std::uint8_t toByte(float v);

}  // namespace eng

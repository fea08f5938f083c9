/*
 * Does the longer arithmetic for rectangles, affine maps and colour bytes. Rectangles are merged
 * or mapped by taking the extremes of their edges or corners, and results are returned as new
 * values.
 */
#include "engine/core/math.h"

#include <algorithm>

namespace eng {

// A negative size moves the origin to the opposite edge: x 10 with width -4 becomes x 6 with width
// 4.
Rect Rect::normalised() const {
    Rect r = *this;
    if (r.size.width < 0) { r.origin.x += r.size.width; r.size.width = -r.size.width; }
    if (r.size.height < 0) { r.origin.y += r.size.height; r.size.height = -r.size.height; }
    return r;
}

Rect Rect::unionWith(const Rect& o) const {
    const float x0 = std::min(minX(), o.minX());
    const float y0 = std::min(minY(), o.minY());
    const float x1 = std::max(maxX(), o.maxX());
    const float y1 = std::max(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Affine Affine::operator*(const Affine& o) const {
    Affine m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

bool Affine::invert(Affine& out) const {
    const float det = determinant();
    if (det == 0.0f || !std::isfinite(det)) return false;
    const float inv = 1.0f / det;
    Affine m;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    m.tx = (c * ty - d * tx) * inv;
    m.ty = (b * tx - a * ty) * inv;
    // A tiny determinant can pass the first test and still overflow 1 / det, so the result is
    // checked before `out` is touched.
    if (!m.isFinite()) return false;
    out = m;
    return true;
}

bool Affine::isFinite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) &&
           std::isfinite(tx) && std::isfinite(ty);
}

Rect transformRect(const Affine& m, const Rect& r) {
    // All four corners are needed, since a rotation or flip can make a different one the extreme.
    const Vec2 p[4] = {m.apply({r.minX(), r.minY()}), m.apply({r.maxX(), r.minY()}),
                       m.apply({r.minX(), r.maxY()}), m.apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::uint8_t toByte(float v) {
    if (!(v > 0.0f)) return 0;  // also catches NaN
    if (v >= 255.0f) return 255;
    // v is below 255 here, so adding 0.5 cannot pass the byte range: 254.6 gives 255.
    return static_cast<std::uint8_t>(v + 0.5f);
}

}  // namespace eng

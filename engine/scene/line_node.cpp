#include "engine/scene/line_node.h"

#include <cmath>

namespace eng {
namespace {

constexpr int kCapSteps = 6;  // triangles per half-circle cap

}  // namespace

LineNode::LineNode() { setAnchor({0, 0}); }

void LineNode::addSegment(Vec2 from, Vec2 to, Color4 color) {
    if (!from.isFinite() || !to.isFinite()) return;
    m_segments.push_back({from, to, color});
    build(m_segments.back());
}

void LineNode::clear() {
    m_segments.clear();
    m_local.clear();
    m_indices.clear();
}

void LineNode::setLineWidth(float width) {
    if (!(width >= 0) || width == m_width) return;
    m_width = width;
    rebuild();
}

void LineNode::rebuild() {
    m_local.clear();
    m_indices.clear();
    for (const Segment& s : m_segments) build(s);
}

// A segment of half-width h from A to B: the body quad A+n, A-n, B+n, B-n (n the normal of
// length h), and at each end a fan of kCapSteps triangles round the end point.
void LineNode::build(const Segment& s) {
    const float h = m_width * 0.5f;
    if (h <= 0) return;
    Vec2 dir = s.to - s.from;
    const float len = dir.length();
    dir = len > 0 ? dir / len : Vec2{1, 0};
    const Vec2 n{-dir.y * h, dir.x * h};
    auto vert = [&](Vec2 p) {
        m_local.push_back({p.x, p.y, 0, 0, s.color});
        return static_cast<std::uint32_t>(m_local.size() - 1);
    };
    const std::uint32_t a0 = vert(s.from + n), a1 = vert(s.from - n);
    const std::uint32_t b0 = vert(s.to + n), b1 = vert(s.to - n);
    m_indices.insert(m_indices.end(), {a0, a1, b0, b0, a1, b1});
    // Caps: from +n round the back of the end to -n (at A), and from -n round to +n (at B).
    auto cap = [&](Vec2 centre, Vec2 startNormal, std::uint32_t first) {
        const std::uint32_t c = vert(centre);
        std::uint32_t prev = first;
        for (int i = 1; i <= kCapSteps; ++i) {
            const float ang = kPi * static_cast<float>(i) / kCapSteps;
            const float cs = std::cos(ang), sn = std::sin(ang);
            // Rotate startNormal by ang, turning away from the segment's body.
            const Vec2 r{startNormal.x * cs - startNormal.y * sn, startNormal.x * sn + startNormal.y * cs};
            const std::uint32_t next = vert(centre + r);
            m_indices.insert(m_indices.end(), {c, prev, next});
            prev = next;
        }
    };
    cap(s.from, n, a0);   // n turned counter-clockwise by 180: passes through -dir
    cap(s.to, -n, b1);    // -n turned counter-clockwise by 180: passes through +dir
}

void LineNode::draw(DrawContext& ctx, const Affine& world) const {
    if (m_local.empty() || opacity() == 0) return;
    m_world.resize(m_local.size());
    const float k = opacity() / 255.0f;
    for (std::size_t i = 0; i < m_local.size(); ++i) {
        Vertex v = m_local[i];
        const Vec2 p = world.apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
        v.color.a = static_cast<std::uint8_t>(v.color.a * k + 0.5f);
        m_world[i] = v;
    }
    ctx.list.triangles(0, Blend::Alpha, m_world.data(), m_world.size(), m_indices.data(), m_indices.size());
}

}  // namespace eng

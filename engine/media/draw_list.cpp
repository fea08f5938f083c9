/*
 * Collects a frame into three growing arrays: vertices, indices into them, and commands that each
 * cover a run of indices. quad and triangles get their command from batchFor, append their
 * geometry and then raise its count, so the run must stay contiguous.
 */
#include "engine/media/draw_list.h"

namespace eng {

void DrawList::clear() {
    m_vertices.clear();
    m_indices.clear();
    m_commands.clear();
    m_quads = 0;
}

// Only the last command may be extended, since joining an earlier one would change the draw order.
// The reference is valid only until the next command is added.
DrawCommand& DrawList::batchFor(int texture, Blend blend) {
    if (!m_commands.empty()) {
        DrawCommand& last = m_commands.back();
        if (last.kind == DrawCommand::Kind::Triangles && last.texture == texture && last.blend == blend)
            return last;
    }
    DrawCommand c;
    c.kind = DrawCommand::Kind::Triangles;
    c.texture = texture;
    c.blend = blend;
    c.first = static_cast<std::uint32_t>(m_indices.size());
    m_commands.push_back(c);
    return m_commands.back();
}

void DrawList::quad(int texture, Blend blend, const Vec2 corners[4], const float uv[4], Color4 color) {
    // uv = {u0, v0, u1, v1}: u0 at the left edge, v0 at the top edge of the picture.
    DrawCommand& c = batchFor(texture, blend);
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.push_back({corners[0].x, corners[0].y, uv[0], uv[3], color});
    m_vertices.push_back({corners[1].x, corners[1].y, uv[2], uv[3], color});
    m_vertices.push_back({corners[2].x, corners[2].y, uv[0], uv[1], color});
    m_vertices.push_back({corners[3].x, corners[3].y, uv[2], uv[1], color});
    // The two triangles share the edge from bottom right to top left; with base 4 the indices are
    // 4, 5, 6, 6, 5, 7.
    const std::uint32_t idx[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
    m_indices.insert(m_indices.end(), idx, idx + 6);
    c.count += 6;
    ++m_quads;
}

void DrawList::triangles(int texture, Blend blend, const Vertex* verts, std::size_t n,
                         const std::uint32_t* idx, std::size_t m) {
    DrawCommand& c = batchFor(texture, blend);
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), verts, verts + n);
    // The caller's indices count from its own first vertex, so they are shifted to where its
    // vertices landed.
    for (std::size_t i = 0; i < m; ++i) m_indices.push_back(base + idx[i]);
    c.count += static_cast<std::uint32_t>(m);
}

void DrawList::command(const DrawCommand& c) { m_commands.push_back(c); }

}  // namespace eng

// The frame as the backend draws it: textured triangles in design units, in draw order, batched
// by texture and blend mode, plus the few state changes a scene needs (clip rectangles, stencil
// masks, drawing a whole scene into a picture for tile transitions). Built once a frame by the
// scene traversal; its buffers are reused, so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class Blend : std::uint8_t { Alpha, Additive, Premultiplied, None };

struct Vertex {
    float x, y;    // design units, y up
    float u, v;    // texture coordinates, v down (row 0 at the top of the picture)
    Color4 color;  // multiplies the texture (white: as is); texture 0 draws flat colour
};

struct DrawCommand {
    enum class Kind : std::uint8_t {
        Triangles,      // `count` indices from `first`
        PushClip,       // intersect the clip with `rect` (design units)
        PopClip,
        BeginMask,      // what follows until BeginMasked is the stencil picture
        BeginMasked,    // what follows shows only where the stencil's alpha > `threshold`
        EndMask,
        BeginOffscreen, // what follows is drawn into a screen-sized picture...
        EndOffscreen,   // ...then shown as tiles: `tiles` x `tilesY`, see TileFade below
    };
    Kind kind = Kind::Triangles;
    Blend blend = Blend::Alpha;
    int texture = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    Rect rect;
    float threshold = 0;
    // Tile fade parameters for EndOffscreen.
    int tilesX = 0, tilesY = 0;
    int tileOrder = 0;     // 0 top down, 1 bottom up, 2 top-right to bottom-left
    float progress = 0;    // 0: all tiles shown, 1: all gone
};

class DrawList {
public:
    void clear();
    /// A textured quad; corners in order bottom-left, bottom-right, top-left, top-right.
    void quad(int texture, Blend blend, const Vec2 corners[4], const float uv[4], Color4 color);
    /// Flat-coloured quad (texture 0).
    void rect(const Vec2 corners[4], Color4 color) {
        static constexpr float uv[4] = {0, 0, 1, 1};
        quad(0, Blend::Alpha, corners, uv, color);
    }
    void triangles(int texture, Blend blend, const Vertex* verts, std::size_t n,
                   const std::uint32_t* idx, std::size_t m);
    void command(const DrawCommand& c);

    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    const std::vector<DrawCommand>& commands() const { return m_commands; }
    std::size_t quadCount() const { return m_quads; }

private:
    DrawCommand& batchFor(int texture, Blend blend);

    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<DrawCommand> m_commands;
    std::size_t m_quads = 0;
};

}  // namespace eng

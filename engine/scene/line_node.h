// A node that draws straight line segments, each with its own colour, all with one width.
// Points and the width are in the node's own space (design units for a node that is not
// scaled); the default width is 2. Each segment is a quad with round caps, so segments that
// meet at a point join without a notch. The shape is rebuilt when segments change, not per frame.
// The node's opacity multiplies the segments' alpha.
#pragma once

#include <memory>
#include <vector>

#include "engine/media/draw_list.h"
#include "engine/scene/node.h"

namespace eng {

class LineNode : public Node {
public:
    LineNode();
    static std::unique_ptr<LineNode> create() { return std::make_unique<LineNode>(); }

    void addSegment(Vec2 from, Vec2 to, Color4 color = {0, 0, 0, 255});
    /// Removes every segment.
    void clear();
    std::size_t segmentCount() const { return m_segments.size(); }

    float lineWidth() const { return m_width; }
    void setLineWidth(float width);

    void draw(DrawContext& ctx, const Affine& world) const override;

private:
    struct Segment {
        Vec2 from, to;
        Color4 color;
    };
    void build(const Segment& s);
    void rebuild();

    std::vector<Segment> m_segments;
    float m_width = 2.0f;
    // The shape in local space, and the same transformed at draw time (buffers reused).
    std::vector<Vertex> m_local;
    std::vector<std::uint32_t> m_indices;
    mutable std::vector<Vertex> m_world;
};

}  // namespace eng

// Line drawing: segments drawn as quads with round caps at the line's width, and clearing.
#include <gtest/gtest.h>

#include "engine/scene/line_node.h"
#include "widget_fixture.h"

namespace {

using namespace eng;

class LineNodeTest : public qbtest::WidgetFixture {};

TEST_F(LineNodeTest, SegmentsAreAsWideAsTheLineAndClearRemovesThem) {
    LineNode* line = layer->addChild(LineNode::create());
    line->setPosition(100, 200);
    const Color4 black{0, 0, 0, 255};
    line->addSegment({0, 0}, {100, 0}, black);
    struct Case {
        float width;  // 0: the default
        float half;
    };
    for (const Case& c : {Case{0, 1}, Case{8, 4}}) {
        SCOPED_TRACE(c.width);
        if (c.width > 0) line->setLineWidth(c.width);
        const std::vector<Vertex> vs = verticesOf(0);
        ASSERT_FALSE(vs.empty());
        const Rect r = boundsOf(vs);
        // The round caps reach half the width past each end.
        EXPECT_NEAR(r.minX(), 100 - c.half, 0.01);
        EXPECT_NEAR(r.maxX(), 200 + c.half, 0.01);
        EXPECT_NEAR(r.minY(), 200 - c.half, 0.01);
        EXPECT_NEAR(r.maxY(), 200 + c.half, 0.01);
        for (const Vertex& v : vs) EXPECT_EQ(v.color, black);
    }
    // A second segment at a right angle: together they cover the corner point's whole disc.
    line->addSegment({100, 0}, {100, 50}, {255, 0, 0, 255});
    EXPECT_EQ(line->segmentCount(), 2u);
    EXPECT_NEAR(boundsOf(verticesOf(0)).maxY(), 254, 0.01);
    line->clear();
    EXPECT_EQ(line->segmentCount(), 0u);
    EXPECT_TRUE(verticesOf(0).empty());
}

}  // namespace

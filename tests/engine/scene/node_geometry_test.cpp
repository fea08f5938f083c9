// Bounding boxes and coordinate conversion: every hit test in the game leans on these.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/placeholder.h"
#include "engine/media/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace eng;

// Compares with a small tolerance, since turning and scaling in floats seldom gives exact numbers.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.minX(), x, 1e-3f);
    EXPECT_NEAR(r.minY(), y, 1e-3f);
    EXPECT_NEAR(r.size.width, w, 1e-3f);
    EXPECT_NEAR(r.size.height, h, 1e-3f);
}

// The caller owns the node until it is moved into a parent.
std::unique_ptr<Node> box(float w, float h) {
    auto n = Node::create();
    n->setContentSize({w, h});
    return n;
}

TEST(NodeGeometry, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rotation;
        // Lower left corner and then size, in the parent's coordinates. The node stays at the
        // origin, so the anchor alone decides where the box lies.
        Rect expected;
    };
    // In the quarter turn, the 100 by 50 box turns about its centre into 50 by 100, from (-25,
    // -50). With x scaled by -1 about a corner it covers -100 to 0, so the corner moves and the
    // width stays positive.
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {-50, -25, 100, 50}},
        {"corner anchor", {0, 0}, 1, 1, 0, {0, 0, 100, 50}},
        {"scaled", {0.5f, 0.5f}, 2, 0.5f, 0, {-100, -12.5f, 200, 25}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {-25, -50, 50, 100}},
        {"negative x scale stays positive", {0, 0}, -1, 1, 0, {-100, 0, 100, 50}},
        {"both negative", {0.5f, 0.5f}, -2, -1, 0, {-100, -25, 200, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = box(100, 50);
        n->setAnchor(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        const Rect r = n->boundingBox();
        expectRect(r, c.expected.minX(), c.expected.minY(), c.expected.size.width, c.expected.size.height);
    }
}

TEST(NodeGeometry, ScaleZeroGivesAnEmptyBoxThatHitsNothing) {
    auto n = box(100, 50);
    n->setPosition(200, 300);
    n->setScale(0);
    const Rect r = n->boundingBox();
    EXPECT_EQ(r.size.width, 0);
    // The point is the very place the box shrank to. As contains counts edges, an empty box needs
    // to be refused for this to be false.
    EXPECT_FALSE(r.contains({200, 300}));
    n->setVisible(false);
    n->setScale(1);
    EXPECT_EQ(n->boundingBox().size.width, 100) << "available while hidden";
}

TEST(NodeGeometry, ContainsIncludesEdgesAndIntersectsTouching) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.contains({0, 0}));
    EXPECT_TRUE(r.contains({10, 10}));
    EXPECT_FALSE(r.contains({10.01f, 5}));
    // The two share only the corner (10, 10), and that is enough to intersect.
    EXPECT_TRUE(r.intersects({10, 10, 5, 5}));
    EXPECT_FALSE(r.intersects({10.5f, 0, 5, 5}));
}

TEST(NodeGeometry, ConversionThroughAFittedLayer) {
    // A root layer fitted to a 3:4 screen: x squeezed about the centre of the design area.
    auto scene = Scene::create();
    auto* layer = scene->addChild(Layer::create());
    layer->setScale(0.75f, 1.0f);
    auto* child = layer->addChild(box(10, 10));
    child->setPosition(0, 100);
    // x is scaled about the centre at 320: the left edge, 320 units away, ends 240 away, at 80. y
    // has scale 1 and does not change.
    const Vec2 world = layer->toWorld({0, 100});
    EXPECT_NEAR(world.x, 320 - 320 * 0.75f, 1e-3f);
    EXPECT_NEAR(world.y, 100, 1e-3f);
    const Vec2 back = layer->toLocal(world);
    EXPECT_NEAR(back.x, 0, 1e-3f);
    EXPECT_NEAR(back.y, 100, 1e-3f);
    // A nested, rotated child maps consistently both ways.
    child->setRotation(30);
    child->setScale(2);
    // The point passes through the child's turn, scale and position and then the squeezed layer;
    // toLocal must undo all of them in reverse order.
    const Vec2 p = child->toWorld({3, 4});
    const Vec2 q = child->toLocal(p);
    EXPECT_NEAR(q.x, 3, 1e-3f);
    EXPECT_NEAR(q.y, 4, 1e-3f);
}

TEST(NodeGeometry, ConvertingIntoAScaleZeroNodeHitsNothing) {
    auto parent = box(100, 100);
    auto* child = parent->addChild(box(50, 50));
    parent->setScale(0);
    // A scale of 0 has no inverse, so plain division would give infinity or NaN. The answer must
    // be finite and still lie outside the child's own box.
    const Vec2 p = child->toLocal({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_FALSE((Rect{0, 0, 50, 50}).contains(p));
}

TEST(NodeGeometry, LayersArePlacedByTheirCornerButScaleAboutTheCentre) {
    auto layer = Layer::create();
    layer->setPosition(10, 20);
    EXPECT_NEAR(layer->toWorld({0, 0}).x, 10, 1e-4f);
    EXPECT_NEAR(layer->toWorld({0, 0}).y, 20, 1e-4f);
    // With the corner at (10, 20), the centre (320, 568) lies at (330, 588), and must still do so
    // at half size.
    layer->setScale(0.5f);
    // The centre stays put.
    EXPECT_NEAR(layer->toWorld({320, 568}).x, 330, 1e-3f);
    EXPECT_NEAR(layer->toWorld({320, 568}).y, 588, 1e-3f);
}

class SpritePictures : public qbtest::EngineFixture {};

TEST_F(SpritePictures, ContentSizeFollowsAReplacedPicture) {
    qbtest::TempAssets assets;
    assets.picture("small.png", 40, 30);
    assets.picture("large.png", 120, 90);
    auto s = Sprite::create("small.png");
    EXPECT_EQ(s->contentSize(), Size(40, 30));
    EXPECT_TRUE(s->setPicture("large.png"));
    EXPECT_EQ(s->contentSize(), Size(120, 90));
    s->setScale(0.5f);
    // The centre anchor puts half of the scaled 120 by 90 picture on each side: 60 wide from -30,
    // 45 high from -22.5.
    expectRect(s->boundingBox(), -30, -22.5f, 60, 45);
    // A missing picture is logged once and shows as a placeholder; without an index of
    // declared sizes (this folder has none) it takes the fallback size.
    const Size fallback(kFallbackPlaceholderSide, kFallbackPlaceholderSide);
    // A missing picture still returns true, because the placeholder is shown. The second call
    // checks that the log line is not repeated.
    EXPECT_TRUE(s->setPicture("missing.png"));
    EXPECT_TRUE(s->setPicture("missing.png"));
    // The sprite keeps the name it was asked for, not one of the placeholder.
    EXPECT_EQ(s->pictureName(), "missing.png");
    EXPECT_EQ(s->contentSize(), fallback);
    int lines = 0;
    for (const auto& l : logLines()) lines += l.find("missing.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
    auto none = Sprite::create("absent.png");
    EXPECT_EQ(none->contentSize(), fallback);
}

}  // namespace

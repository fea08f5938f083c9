// Draw order, non-cascading opacity, hidden subtrees, tags and removal.
#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/media/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace eng;

// Builds small node trees and checks how the engine draws, ticks, finds and drops their nodes.
// Tests put nodes under a Scene, keep the raw pointers that addChild returns and hand the scene to
// run(), after which the director owns the traversal. Draw order is read back through
// drawnTextures(), which turns the draw list into texture ids, so sprites in one tree need
// different keys. Time moves only when a test calls frames() or advance(), which is what fires
// timers, steps actions and ends a removed node's life.
class NodeTree : public qbtest::EngineFixture {
protected:
    // A sprite whose picture id tells it apart in the draw list.
    std::unique_ptr<Sprite> sprite(const std::string& key) {
        static const std::uint8_t px[4] = {255, 255, 255, 255};
        return Sprite::create(textures().fromPixels(key, px, 1, 1));
    }
    std::vector<int> drawnTextures() {
        std::vector<int> ids;
        // A quad has four vertices but counts six in a command, and one command may hold several
        // quads of the same texture. Pushing one id for every six keeps one entry per sprite: a
        // count of 12 gives the id twice.
        for (const auto& c : director().buildDrawList().commands())
            if (c.kind == DrawCommand::Kind::Triangles)
                for (std::uint32_t i = 0; i < c.count / 6; ++i) ids.push_back(c.texture);
        return ids;
    }
};

TEST_F(NodeTree, ZOrderNegativeBehindParentTiesByInsertionAndResort) {
    auto scene = Scene::create();
    auto* parent = scene->addChild(sprite("parent"));
    auto* a = parent->addChild(sprite("a"), 1);
    auto* b = parent->addChild(sprite("b"), 1);
    auto* behind = parent->addChild(sprite("behind"), -1);
    run(std::move(scene));
    const int P = parent->texture()->id(), A = a->texture()->id(), B = b->texture()->id(),
              H = behind->texture()->id();
    EXPECT_EQ(drawnTextures(), (std::vector<int>{H, P, A, B}));
    // Raising a from 1 to 2 while the scene is already running must reorder the siblings by the
    // next draw list, without adding them again.
    a->setZ(2);
    EXPECT_EQ(drawnTextures(), (std::vector<int>{H, P, B, A}));
}

TEST_F(NodeTree, OpacityAndColourDoNotCascade) {
    auto scene = Scene::create();
    auto* parent = scene->addChild(sprite("p"));
    auto* child = parent->addChild(sprite("c"));
    parent->setOpacity(100);
    parent->setColor({255, 0, 0});
    run(std::move(scene));
    const DrawList& list = director().buildDrawList();
    // Two quads of four vertices: 0 to 3 are the parent's, drawn first, and 4 to 7 the child's.
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_EQ(list.vertices()[0].color.a, 100);
    EXPECT_EQ(list.vertices()[4].color.a, 255);
    EXPECT_EQ(list.vertices()[4].color.g, 255);
    EXPECT_EQ(child->opacity(), 255);
}

TEST_F(NodeTree, HiddenSubtreeIsNotDrawnButKeepsRunning) {
    auto scene = Scene::create();
    auto* parent = scene->addChild(sprite("p"));
    auto* child = parent->addChild(sprite("c"));
    int ticks = 0;
    child->scheduleEvery("tick", 0.1f, [&](float) { ++ticks; });
    child->run(moveBy(0.5f, {100, 0}));
    parent->setVisible(false);
    run(std::move(scene));
    advance(1.0);
    EXPECT_TRUE(drawnTextures().empty());
    EXPECT_FLOAT_EQ(child->positionX(), 100);
    // One second at 0.1 s holds ten ticks; nine are accepted because frame steps need not land
    // exactly on the last one.
    EXPECT_GE(ticks, 9);
}

TEST_F(NodeTree, TagsDefaultToMinusOneAndFindChildByTag) {
    auto parent = Node::create();
    auto* a = parent->addChild(Node::create());
    auto* b = parent->addChild(Node::create(), 0, 7);
    EXPECT_EQ(a->tag(), -1);
    EXPECT_EQ(parent->childByTag(7), b);
    EXPECT_EQ(parent->childByTag(8), nullptr);
}

TEST_F(NodeTree, RemovedNodeDiesAtFrameEndAndItsHandleTurnsNull) {
    auto scene = Scene::create();
    auto* n = scene->addChild(Node::create());
    NodeHandle<Node> h = n->handle();
    int fired = 0;
    // Due after 0.1 s, but the node is removed before any frame runs, so the 0.5 s advanced later
    // would show a timer that outlived its node.
    n->scheduleOnce("later", 0.1f, [&] { ++fired; });
    run(std::move(scene));
    n->removeFromParent();
    EXPECT_EQ(h.get(), n) << "alive until the frame ends";
    frames(1);
    EXPECT_EQ(h.get(), nullptr);
    advance(0.5);
    EXPECT_EQ(fired, 0);
}

}  // namespace

// What a sprite puts in the draw list: its picture's quad where the node stands (through every
// ancestor), in its colour and opacity, mirrored as asked; nothing when hidden or transparent.
// A plain sprite is drawn by its parent's traversal directly, a subclass through its own visit
// and draw: the two must give the same vertices, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/action/actions.h"
#include "engine/media/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace eng;

// Drawn the general way: not a plain Sprite, so the traversal calls its visit and draw.
class Framed : public Sprite {};

// Supplies sprites of either kind with one shared 4 x 2 picture, and reads back the vertices they
// produce. Tests compare those vertices with each other or with the corners worked out from the
// node's own geometry.
class SpriteDraw : public qbtest::EngineFixture {
protected:
    // Only vertices are examined here, so the pixels' content does not matter; the 4 x 2 size
    // does, since the expected texture coordinates are fractions of it.
    TextureRef picture() {
        static const std::uint8_t px[4 * 2 * 4] = {};
        return textures().fromPixels("sprite-draw", px, 4, 2);
    }
    // S picks the drawing path: Sprite for the direct one, Framed for the general one. Both come
    // back as Sprite, so a case can set them up with the same code.
    template <class S>
    std::unique_ptr<Sprite> sprite() {
        auto s = std::make_unique<S>();
        s->setTexture(picture());
        return s;
    }
    // Returns a copy, so a result can be kept while a later draw list is built, as the comparison
    // of the two drawing paths does.
    std::vector<Vertex> drawn() {
        const DrawList& list = director().buildDrawList();
        return list.vertices();
    }
    // The quad's corners as the node's own geometry says (bottom-left, bottom-right, top-left,
    // top-right).
    static void expectQuadAt(const std::vector<Vertex>& v, const Node& n) {
        // A failed ASSERT leaves only this helper, not the calling test. It guards the indexing of
        // v[0] to v[3] below.
        ASSERT_EQ(v.size(), 4u);
        const Size s = n.contentSize();
        // toWorld goes through every ancestor, so the expected corners are recomputed from the
        // tree as it stands at the call. A test can move any node and call this again without new
        // numbers.
        const Vec2 want[4] = {n.toWorld({0, 0}), n.toWorld({s.width, 0}), n.toWorld({0, s.height}),
                              n.toWorld({s.width, s.height})};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(v[i].x, want[i].x, 1e-3f) << "corner " << i;
            EXPECT_NEAR(v[i].y, want[i].y, 1e-3f) << "corner " << i;
        }
    }
};

// Compares bits and not values, so 0 and -0 count as different. The memcmp covers four floats
// starting at x, which relies on Vertex keeping its position and texture coordinates next to each
// other; the colour is compared on its own. Different sizes return early, before b could be read
// past its end.
bool sameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Vertex &p = a[i], &q = b[i];
        if (std::memcmp(&p.x, &q.x, sizeof(float) * 4) != 0 || !(p.color == q.color)) return false;
    }
    return true;
}

// Each case is built twice from nothing, once with plain sprites and once with Framed ones, and
// the two vertex lists must match exactly. A new way to change a sprite's drawing needs a case
// here, or the two paths may drift apart unnoticed.
TEST_F(SpriteDraw, PlainSpritesDrawAsTheGeneralTraversalDoes) {
    using Make = std::function<std::unique_ptr<Sprite>()>;
    struct Case {
        const char* what;
        std::function<void(Node& parent, Sprite& s, const Make& make)> set;
        // Expected number of quads, which stops two equally empty lists from passing for a sprite
        // that should be drawn.
        std::size_t quads;
    };
    const Case cases[] = {
        {"placed", [](Node&, Sprite& s, const Make&) { s.setPosition(100, 200); }, 1},
        {"turned, scaled and anchored",
         [](Node&, Sprite& s, const Make&) {
             s.setPosition(50, 60);
             s.setRotation(30);
             s.setScale(1.5f, 0.5f);
             s.setAnchor({0.2f, 0.7f});
         },
         1},
        {"turned about the vertical axis", [](Node&, Sprite& s, const Make&) { s.setRotationY(60); }, 1},
        {"corner placed", [](Node&, Sprite& s, const Make&) { s.setCornerPlaced(true); }, 1},
        {"mirrored both ways, part of the picture",
         [this](Node&, Sprite& s, const Make&) {
             s.setFlippedX(true);
             s.setFlippedY(true);
             // The region starts at x 1 and is 2 wide, so it leaves out a column on each side of
             // the 4-wide picture. Setting it after the flips also checks that mirroring survives
             // a new picture.
             s.setTexture(picture(), {1, 0, 2, 2});
         },
         1},
        {"coloured and faded",
         [](Node&, Sprite& s, const Make&) {
             s.setColor({10, 20, 30});
             s.setOpacity(90);
         },
         1},
        {"hidden", [](Node&, Sprite& s, const Make&) { s.setVisible(false); }, 0},
        {"transparent", [](Node&, Sprite& s, const Make&) { s.setOpacity(0); }, 0},
        {"no picture", [](Node&, Sprite& s, const Make&) { s.setTexture(nullptr); }, 0},
        {"under a moved, turned and scaled parent",
         [](Node& parent, Sprite& s, const Make&) {
             parent.setPosition(30, 40);
             parent.setRotation(45);
             parent.setScale(2);
             s.setPosition(10, 5);
         },
         1},
        {"with children behind and in front",
         [](Node& parent, Sprite& s, const Make& make) {
             parent.setPosition(7, 9);
             // The children come from make, so the whole subtree is of the kind under test. One
             // behind, the sprite itself and one in front give 3 quads, or 12 vertices; the hidden
             // child adds none.
             s.addChild(make(), -1)->setPosition(3, 4);
             s.addChild(make(), 1)->setRotation(10);
             s.addChild(make(), 2)->setVisible(false);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vertex> got[2];
        // Round 0 uses the plain sprite and round 1 the Framed one. Each gets its own scene, so
        // nothing set in the first round carries over.
        for (int general = 0; general < 2; ++general) {
            const Make make = [&] { return general ? sprite<Framed>() : sprite<Sprite>(); };
            auto scene = Scene::create();
            auto* parent = scene->addChild(Node::create());
            auto* s = parent->addChild(make());
            c.set(*parent, *s, make);
            run(std::move(scene));
            got[general] = drawn();
        }
        // Checking the count for the plain round is enough, as sameVertices also compares the
        // sizes.
        EXPECT_EQ(got[0].size(), c.quads * 4);
        EXPECT_TRUE(sameVertices(got[0], got[1]));
    }
}

TEST_F(SpriteDraw, MirroringSwapsTheTextureCoordinatesWhateverTheOrderOfCalls) {
    // The picture is 4 x 2; the region's x runs 1..3 of it, so u is 0.25..0.75.
    struct Case {
        const char* what;
        bool flipX, flipY, flipFirst;
        // v is 1 at the bottom of the picture and 0 at the top, so an unmirrored quad starts at v
        // 1. Mirroring left to right swaps u0 with u1, giving 0.75 then 0.25, and mirroring top to
        // bottom swaps v0 with v1.
        float u0, v0, u1, v1;  // at the bottom-left and top-right corners
    };
    const Case cases[] = {
        {"as is", false, false, false, 0.25f, 1, 0.75f, 0},
        {"mirrored left to right", true, false, false, 0.75f, 1, 0.25f, 0},
        {"mirrored top to bottom", false, true, false, 0.25f, 0, 0.75f, 1},
        {"both, set before the picture", true, true, true, 0.75f, 0, 0.25f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = Scene::create();
        auto* s = scene->addChild(std::make_unique<Sprite>());
        // Only the flips asked for are set, so each setter shows on its own.
        auto flip = [&] {
            if (c.flipX) s->setFlippedX(true);
            if (c.flipY) s->setFlippedY(true);
        };
        // The flips run on one side of setTexture only. Set first, they must be remembered and
        // applied to the coordinates of a picture that arrives later.
        if (c.flipFirst) flip();
        s->setTexture(picture(), {1, 0, 2, 2});
        if (!c.flipFirst) flip();
        run(std::move(scene));
        const std::vector<Vertex> v = drawn();
        ASSERT_EQ(v.size(), 4u);
        // Index 0 is the bottom-left corner and index 3 the top-right, so these two hold both ends
        // of the u and v ranges.
        EXPECT_FLOAT_EQ(v[0].u, c.u0);
        EXPECT_FLOAT_EQ(v[0].v, c.v0);
        EXPECT_FLOAT_EQ(v[3].u, c.u1);
        EXPECT_FLOAT_EQ(v[3].v, c.v1);
    }
    // Mirroring back one way keeps the other.
    auto* s = static_cast<Sprite*>(scene()->childAt(0));
    // The scene still running is that of the last case, mirrored both ways. Undoing x brings u
    // back to 0.25 while v stays at 0; undoing y then brings v back to 1.
    s->setFlippedX(false);
    std::vector<Vertex> v = drawn();
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, 0);
    s->setFlippedY(false);
    v = drawn();
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, 1);
}

TEST_F(SpriteDraw, ColourAndOpacityAreSetApart) {
    auto scene = Scene::create();
    auto* s = scene->addChild(sprite<Sprite>());
    s->setOpacity(120);
    s->setColor({1, 2, 3});
    run(std::move(scene));
    EXPECT_EQ(s->opacity(), 120) << "a colour keeps the opacity";
    s->setOpacity(200);
    EXPECT_EQ(s->color(), (Color3{1, 2, 3})) << "an opacity keeps the colour";
    // The vertex colour joins the two settings: red, green and blue from the colour, alpha from
    // the opacity.
    EXPECT_EQ(drawn().at(0).color, (Color4{1, 2, 3, 200}));
}

TEST_F(SpriteDraw, TheQuadFollowsWhateverMovesTheSprite) {
    auto scene = Scene::create();
    auto* a = scene->addChild(Node::create());
    auto* b = scene->addChild(Node::create());
    b->setPosition(300, 400);
    b->setRotation(90);
    auto* s = a->addChild(sprite<Sprite>());
    s->setPosition(20, 30);
    run(std::move(scene));
    expectQuadAt(drawn(), *s);

    // Traces last until the end of the test, so a failure in a later step lists the earlier steps
    // as well; the latest one names the step that failed.
    SCOPED_TRACE("its parent moves, turns and grows");
    a->setPosition(50, 60);
    a->setRotation(20);
    a->setScale(3);
    expectQuadAt(drawn(), *s);

    SCOPED_TRACE("it moves to another parent");
    // detachFromParent hands over ownership and addChild takes it, so the node itself moves and s
    // stays valid. Its local position is still (20, 30), but its quad must now follow b, turned by
    // 90 degrees at (300, 400).
    b->addChild(s->detachFromParent());
    ASSERT_EQ(s->parent(), b);
    expectQuadAt(drawn(), *s);

    SCOPED_TRACE("an action scales and turns it");
    s->run(spawn(scaleTo(0.5f, 2.5f), rotateBy(0.5f, 45)));
    // Halfway through the 0.5 s actions, the quad is checked at a scale between 1 and 2.5. The
    // next advance runs well past the end, where the scale must be exactly 2.5.
    advance(0.25);
    EXPECT_GT(s->scale(), 1.0f);
    expectQuadAt(drawn(), *s);
    advance(0.5);
    EXPECT_FLOAT_EQ(s->scale(), 2.5f);
    expectQuadAt(drawn(), *s);

    SCOPED_TRACE("its anchor and picture change");
    // With the anchor at {0, 1} the node's position marks its top-left corner. The picture shrinks
    // to a 1 x 1 region in the same step, so a quad kept from either old setting would miss the
    // expected corners.
    s->setAnchor({0, 1});
    s->setTexture(picture(), {0, 0, 1, 1});
    expectQuadAt(drawn(), *s);
}

}  // namespace

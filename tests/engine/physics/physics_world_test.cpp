// The physics world node in a running scene: it steps itself every frame, a bound node shows
// its body (design units, clockwise degrees), a node that leads places its static body, the
// calls around the step, outline fixtures and anchors, and lifetimes: a body goes with its
// node, every body with the world, and a body destroyed during the step waits for its end.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/outline_loader.h"
#include "engine/physics/physics_world.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace eng;

class World : public qbtest::EngineFixture {
protected:
    Node* layer = nullptr;
    PhysicsWorld* world = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        auto scene = Scene::create();
        layer = scene->addChild(Node::create());
        run(std::move(scene));
        world = layer->addChild(PhysicsWorld::create({}));
    }

    /// A plain node of the layer at `p` (design units).
    Node* NodeAt(Vec2 p) {
        Node* n = layer->addChild(Node::create());
        n->setContentSize({64, 64});
        n->setPosition(p);
        return n;
    }

    /// A box fixture of half-size `half` design units.
    static void Box(b2Body* body, float half) {
        b2PolygonShape shape;
        shape.SetAsBox(half / kPixelsPerMetre, half / kPixelsPerMetre);
        body->CreateFixture(&shape, 1.0f);
    }
};

TEST_F(World, ABoundNodeFallsWithItsBodyAndTurnsClockwiseWhenTheBodyTurnsAnticlockwise) {
    Node* n = NodeAt({320, 800});
    n->setRotation(30);
    b2Body* body = world->bind(*n);
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 10.0f);  // 32 units to the metre
    EXPECT_FLOAT_EQ(body->GetPosition().y, 25.0f);
    EXPECT_NEAR(body->GetAngle(), -30.0f / 57.29578f, 1e-6) << "clockwise degrees, anticlockwise radians";
    Box(body, 16);
    body->SetAngularVelocity(1.0f);  // one radian a second, anticlockwise

    advance(0.5);
    const b2Vec2 p = body->GetPosition();
    EXPECT_LT(p.y, 25.0f - 0.5f) << "the world steps in its own frame update";
    EXPECT_FLOAT_EQ(n->positionX(), p.x * 32);
    EXPECT_FLOAT_EQ(n->positionY(), p.y * 32);
    EXPECT_NEAR(n->rotation(), -body->GetAngle() * 57.29578f, 1e-3);
    EXPECT_LT(n->rotation(), 30.0f - 20.0f) << "turning anticlockwise shows as less clockwise";
    EXPECT_EQ(world->bodyOf(n), body);
    EXPECT_EQ(world->nodeOf(body), n);
    EXPECT_EQ(world->bind(*n), body) << "a node has one body";
}

// A static platform that the game slides about: the body goes where its node was put, and a
// box dropped over the platform's new place lands on it.
TEST_F(World, AStaticBodyLedByItsNodeGoesWhereTheNodeIsPut) {
    Node* platform = NodeAt({100, 100});
    BodyDef led;
    led.type = BodyType::Static;
    led.nodeLeads = true;
    b2Body* ground = world->bind(*platform, led);
    Box(ground, 64);
    platform->setPosition(480, 100);  // far from where it was made
    Node* box = NodeAt({480, 300});
    Box(world->bind(*box), 16);

    advance(2.0);
    EXPECT_FLOAT_EQ(ground->GetPosition().x, 15.0f);
    EXPECT_EQ(platform->position(), Vec2(480, 100)) << "a leading node is never moved by its body";
    EXPECT_NEAR(box->positionY(), 100 + 64 + 16, 2.0f) << "resting on the platform's new place";
    EXPECT_NEAR(box->positionX(), 480, 1.0f);
}

TEST_F(World, MovingABodyByHandMovesItsNodeAtOnce) {
    Node* n = NodeAt({10, 10});
    b2Body* body = world->bind(*n);
    world->setBodyTransform(body, {200, 300}, 45);
    EXPECT_EQ(n->position(), Vec2(200, 300));
    EXPECT_NEAR(n->rotation(), 45, 1e-3);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 200.0f / 32);
    EXPECT_NEAR(body->GetAngle(), -45 / 57.29578f, 1e-6);
}

// The calls around the step: the one before sees the bodies where the last frame left them,
// the one after sees the nodes already following.
TEST_F(World, TheCallsAroundTheStepSeeTheWorldBeforeAndAfterIt) {
    Node* n = NodeAt({320, 800});
    b2Body* body = world->bind(*n);
    Box(body, 16);
    std::vector<std::string> order;
    world->setBeforeStep([&](float dt) {
        order.push_back("before");
        EXPECT_GT(dt, 0);
        EXPECT_FLOAT_EQ(n->positionY(), body->GetPosition().y * 32);
    });
    world->setAfterStep([&](float) {
        order.push_back("after");
        EXPECT_FLOAT_EQ(n->positionY(), body->GetPosition().y * 32);
    });
    const float y0 = n->positionY();
    frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"before", "after", "before", "after"}));
    EXPECT_LT(n->positionY(), y0);
}

TEST_F(World, AnOutlineGivesTheBodyItsFixturesAndTheNodeItsAnchor) {
    BodyOutlines outlines;
    ASSERT_TRUE(outlines.addText("Shapes.plist",
                                 "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>bodies</key><dict>"
                                 "<key>Wedge</key><dict><key>anchorpoint</key><string>{0.25,0.1}</string>"
                                 "<key>fixtures</key><array><dict><key>density</key><real>1</real>"
                                 "<key>polygons</key><array><array><string>{-32,0}</string>"
                                 "<string>{32,0}</string><string>{0,32}</string></array></array></dict>"
                                 "</array></dict></dict></dict></plist>"));
    Node* n = NodeAt({100, 100});
    BodyDef def;
    def.outline = "Wedge";
    def.outlines = &outlines;
    def.linearDamping = 1;
    b2Body* body = world->bind(*n, def);
    ASSERT_NE(body->GetFixtureList(), nullptr);
    EXPECT_EQ(body->GetFixtureList()->GetNext(), nullptr);
    EXPECT_EQ(n->anchor(), Vec2(0.25f, 0.1f));
    EXPECT_FLOAT_EQ(body->GetLinearDamping(), 1.0f);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
}

// No dangling either way: a node that dies takes its body along before the next step (and
// before anything counts); a world that dies first leaves its nodes whole.
TEST_F(World, ABodyGoesWithItsNodeAndEveryBodyWithTheWorld) {
    const std::size_t before = liveBodyCount();
    Node* a = NodeAt({100, 600});
    Node* b = NodeAt({300, 600});
    Box(world->bind(*a), 16);
    Box(world->bind(*b), 16);
    EXPECT_EQ(world->bodyCount(), 2u);
    EXPECT_EQ(liveBodyCount(), before + 2);

    a->removeFromParent();
    frames(1);  // a is destroyed at the end of this frame
    EXPECT_EQ(world->bodyCount(), 1u);
    EXPECT_EQ(liveBodyCount(), before + 1);
    frames(3);
    EXPECT_EQ(world->bodyCount(), 1u);

    NodeHandle<Node> kept = b->handle();
    world->removeFromParent();
    frames(2);
    EXPECT_EQ(liveBodyCount(), before);
    ASSERT_TRUE(kept);
    b->setPosition(5, 5);  // still a plain node of the layer
    EXPECT_EQ(b->position(), Vec2(5, 5));
}

// Box2D must not lose a body while it steps: a body destroyed from a contact call-back goes
// when the step is over, and a body asked for then is refused.
TEST_F(World, ABodyDestroyedDuringTheStepGoesWhenTheStepEnds) {
    struct Listener : b2ContactListener {
        PhysicsWorld* world = nullptr;
        b2Body* victim = nullptr;
        Node* late = nullptr;
        b2Body* made = reinterpret_cast<b2Body*>(1);
        void BeginContact(b2Contact*) override {
            world->destroyBody(victim);
            made = world->bind(*late);
        }
    } listener;
    Node* floor = NodeAt({320, 100});
    BodyDef fixed;
    fixed.type = BodyType::Static;
    Box(world->bind(*floor, fixed), 64);
    Node* falling = NodeAt({320, 200});
    b2Body* victim = world->bind(*falling);
    Box(victim, 16);
    listener.world = world;
    listener.victim = victim;
    listener.late = NodeAt({0, 0});
    world->box2d().SetContactListener(&listener);

    advance(1.0);
    world->box2d().SetContactListener(nullptr);
    EXPECT_EQ(listener.made, nullptr) << "no body is made while the world steps";
    EXPECT_EQ(world->bodyOf(falling), nullptr);
    EXPECT_EQ(world->bodyCount(), 1u);
    const Vec2 left = falling->position();
    frames(3);
    EXPECT_EQ(falling->position(), left) << "its node no longer follows anything";
}

}  // namespace

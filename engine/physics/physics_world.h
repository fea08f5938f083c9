// A Box2D world as a scene node: it owns the b2World, steps it once a frame, and binds bodies
// to nodes so that a sprite shows where its body is.
//
// Space: bodies live in the world node's parent space, in metres (engine/physics/units.h
// converts). Keep the world node at the origin, unscaled and unturned, and bind nodes that are
// its siblings (or its children): a bound node's position and rotation are then read and
// written as they are, with no conversion through the tree.
//
// A frame (the world's per-frame update, registered when it enters the running scene, so it
// runs after the updates of the nodes built with it): bodies whose node has died are
// destroyed; the before-step call runs; bodies led by their node are placed where the node is;
// Box2D steps once with the frame time; every other bound node takes its body's position and
// rotation; the after-step call runs.
//
// Lifetimes, no dangling either way: the world holds its nodes through handles and never
// owns them. A body is destroyed when its node dies (before the next step, and before anything
// counts bodies), or with the world when the world dies first; a node never points at its
// body. A body pointer handed out is valid until one of those two happens.
//
// Cost: a step allocates nothing of its own (Box2D keeps its contacts in pooled blocks);
// binding a body allocates once for it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/units.h"
#include "engine/scene/node.h"

class b2Body;
class b2World;

namespace eng {

class BodyOutlines;

struct PhysicsWorldDef {
    /// Metres per second squared.
    Vec2 gravity{0, -10};
    /// Box2D's solver iterations a step: more is stiffer and dearer.
    int velocityIterations = 8;
    int positionIterations = 3;
};

enum class BodyType : std::uint8_t { Static, Kinematic, Dynamic };

/// A body to bind to a node. It starts where the node is, turned as the node is.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    /// The node leads: before each step the body is placed where the game put the node (a
    /// static or kinematic body the game slides about). Otherwise the body leads and the node
    /// follows it after each step.
    bool nodeLeads = false;
    /// Fixtures from this outline shape ("" for none); the node's anchor becomes the shape's
    /// anchor point so that picture and fixtures line up.
    std::string outline;
    /// Where the outline is looked up; nullptr: the shared bodyOutlines().
    const BodyOutlines* outlines = nullptr;
    float linearDamping = 0;
    float angularDamping = 0;
    float gravityScale = 1;
    bool awake = true;
    bool allowSleep = true;
    bool enabled = true;
    bool fixedRotation = false;
    bool bullet = false;
};

class PhysicsWorld : public Node {
public:
    using StepCall = std::function<void(float dt)>;

    static std::unique_ptr<PhysicsWorld> create(const PhysicsWorldDef& def = {});
    explicit PhysicsWorld(const PhysicsWorldDef& def);
    ~PhysicsWorld() override;

    /// Makes a body for `node` (which stays its parent's) and returns it, owned by the world.
    /// A node already bound keeps its body, which is returned. nullptr while Box2D steps (from
    /// inside a contact call-back).
    b2Body* bind(Node& node, const BodyDef& def = {});
    /// Destroys a body of this world now (after the step, when called from inside one).
    void destroyBody(b2Body* body);
    /// The body bound to `node`, or nullptr.
    b2Body* bodyOf(const Node* node) const;
    /// The live node bound to `body`, or nullptr.
    Node* nodeOf(const b2Body* body) const;
    /// Moves a body to `position` (design units) turned `rotation` (degrees, clockwise); its
    /// node follows at once. Ignored while Box2D steps.
    void setBodyTransform(b2Body* body, Vec2 position, float rotation);

    /// Bodies alive in this world (bodies made on box2d() directly included).
    std::size_t bodyCount();

    /// Calls run every frame just before and just after the step (nothing: none).
    void setBeforeStep(StepCall call) { m_beforeStep = std::move(call); }
    void setAfterStep(StepCall call) { m_afterStep = std::move(call); }

    /// One frame of the world, as the per-frame update runs it (dt seconds, negative as 0).
    void step(float dt);

    /// The Box2D world itself, for what the bindings do not cover (joints, queries).
    b2World& box2d() { return *m_world; }
    const b2World& box2d() const { return *m_world; }

    void onEnter() override;

private:
    struct Binding {
        b2Body* body;
        NodeHandle<Node> node;
        bool nodeLeads;
    };

    bool locked() const;
    void destroyDead();
    void placeLedBodies();
    void followBodies();
    void destroyNow(b2Body* body);

    std::unique_ptr<b2World> m_world;
    std::vector<Binding> m_bindings;
    int m_velocityIterations;
    int m_positionIterations;
    std::vector<b2Body*> m_doomed;  // asked to go while Box2D stepped
    StepCall m_beforeStep;
    StepCall m_afterStep;
};

/// Bodies alive in every physics world of the process (for leak and growth checks).
std::size_t liveBodyCount();

}  // namespace eng

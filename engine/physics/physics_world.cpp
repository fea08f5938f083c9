/*
 * Runs a Box2D world as a scene node and keeps its bodies paired with other nodes. Each binding
 * has a direction: a body either follows its node, or the node follows its body. A step first
 * drops bodies whose node is gone, then moves led bodies to their nodes, lets Box2D advance, and
 * copies the results back to the remaining nodes. Box2D forbids changes to its bodies while it
 * steps, so destruction asked for in that time waits in a list that is emptied right after.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/outline_loader.h"

namespace eng {
namespace {

// Every world alive, so that leak checks can count bodies across scenes.
std::vector<PhysicsWorld*>& liveWorlds() {
    // Plain pointers that own nothing: the constructor adds a world and the destructor removes it.
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

b2Vec2 metres(Vec2 design) {
    const Vec2 m = toMetres(design);
    return {m.x, m.y};
}

b2BodyType box2dType(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        // Leaves the switch for the shared return, so a value outside the enum becomes dynamic
        // too.
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

void place(Node& node, const b2Body& body) {
    const b2Vec2 p = body.GetPosition();
    node.setPosition(toDesign({p.x, p.y}));
    node.setRotation(toNodeRotation(body.GetAngle()));
}

}  // namespace

std::unique_ptr<PhysicsWorld> PhysicsWorld::create(const PhysicsWorldDef& def) {
    return std::make_unique<PhysicsWorld>(def);
}

PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& def)
    : m_world(std::make_unique<b2World>(b2Vec2(def.gravity.x, def.gravity.y))),
      m_velocityIterations(std::max(1, def.velocityIterations)),
      m_positionIterations(std::max(1, def.positionIterations)) {
    liveWorlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    auto& worlds = liveWorlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
    // The b2World frees every body it holds; the nodes never pointed at them.
}

void PhysicsWorld::onEnter() {
    Node::onEnter();
    scheduleUpdate([this](float dt) { step(dt); });
}

bool PhysicsWorld::locked() const { return m_world->IsLocked(); }

// ---- bodies ---------------------------------------------------------------------------

b2Body* PhysicsWorld::bind(Node& node, const BodyDef& def) {
    // Looked up before the lock test, so a bound node gets its body even during a step; `def` is
    // then ignored.
    if (b2Body* had = bodyOf(&node)) return had;
    if (locked()) return nullptr;
    b2BodyDef b;
    b.type = box2dType(def.type);
    b.position = metres(node.position());
    b.angle = toBodyAngle(node.rotation());
    b.linearDamping = def.linearDamping;
    b.angularDamping = def.angularDamping;
    b.gravityScale = def.gravityScale;
    b.awake = def.awake;
    b.allowSleep = def.allowSleep;
    b.enabled = def.enabled;
    b.fixedRotation = def.fixedRotation;
    b.bullet = def.bullet;
    b2Body* body = m_world->CreateBody(&b);
    if (!body) return nullptr;
    if (!def.outline.empty()) {
        const BodyOutlines& outlines = def.outlines ? *def.outlines : bodyOutlines();
        outlines.addFixturesTo(body, def.outline);
        // Fixture points are relative to the anchor, so the node must use the same one. An unknown
        // outline leaves the body without fixtures and the anchor at the centre.
        node.setAnchor(outlines.anchorPoint(def.outline));
    }
    m_bindings.push_back({body, node.handle<Node>(), def.nodeLeads});
    return body;
}

void PhysicsWorld::destroyBody(b2Body* body) {
    if (!body || body->GetWorld() != m_world.get()) return;
    if (locked()) {
        // A body may be reported by several contacts in one step; listing it twice would free it
        // twice.
        if (std::find(m_doomed.begin(), m_doomed.end(), body) == m_doomed.end()) m_doomed.push_back(body);
        return;
    }
    destroyNow(body);
}

void PhysicsWorld::destroyNow(b2Body* body) {
    m_bindings.erase(std::remove_if(m_bindings.begin(), m_bindings.end(),
                                    [body](const Binding& b) { return b.body == body; }),
                     m_bindings.end());
    m_world->DestroyBody(body);
}

b2Body* PhysicsWorld::bodyOf(const Node* node) const {
    // A binding whose node is gone also yields null, so a null argument would match it.
    if (!node) return nullptr;
    for (const Binding& b : m_bindings)
        if (b.node.get() == node) return b.body;
    return nullptr;
}

Node* PhysicsWorld::nodeOf(const b2Body* body) const {
    if (!body) return nullptr;
    for (const Binding& b : m_bindings)
        if (b.body == body) return b.node.get();
    return nullptr;
}

void PhysicsWorld::setBodyTransform(b2Body* body, Vec2 position, float rotation) {
    if (!body || body->GetWorld() != m_world.get() || locked()) return;
    body->SetTransform(metres(position), toBodyAngle(rotation));
    // Without this a body led by its node would be pulled back to the old place at the next step.
    if (Node* node = nodeOf(body)) place(*node, *body);
}

std::size_t PhysicsWorld::bodyCount() {
    destroyDead();
    return static_cast<std::size_t>(m_world->GetBodyCount());
}

void PhysicsWorld::destroyDead() {
    if (locked()) return;
    // In place, keeping the order of the live ones.
    auto live = m_bindings.begin();
    for (auto it = m_bindings.begin(); it != m_bindings.end(); ++it) {
        if (it->node) {
            // With bindings A, gone, C, the third moves into the second slot and the erase below
            // cuts the tail. The test avoids moving an element onto itself.
            if (live != it) *live = std::move(*it);
            ++live;
        } else {
            m_world->DestroyBody(it->body);
        }
    }
    m_bindings.erase(live, m_bindings.end());
}

// ---- a frame --------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    // Written this way to turn NaN into 0 as well as negative values.
    if (!(dt > 0)) dt = 0;
    destroyDead();
    if (m_beforeStep) m_beforeStep(dt);
    placeLedBodies();
    m_world->Step(dt, m_velocityIterations, m_positionIterations);
    // Comes before followBodies, since destroyNow also removes the binding and no freed body is
    // read there.
    for (b2Body* body : m_doomed) destroyNow(body);
    m_doomed.clear();
    followBodies();
    if (m_afterStep) m_afterStep(dt);
}

void PhysicsWorld::placeLedBodies() {
    for (const Binding& b : m_bindings) {
        const Node* node = b.node.get();
        // The node may have been released by m_beforeStep, after destroyDead ran.
        if (!b.nodeLeads || !node) continue;
        const b2Vec2 p = metres(node->position());
        const float angle = toBodyAngle(node->rotation());
        // A body left where it is keeps Box2D from looking for new contacts.
        if (p == b.body->GetPosition() && angle == b.body->GetAngle()) continue;
        b.body->SetTransform(p, angle);
    }
}

void PhysicsWorld::followBodies() {
    for (const Binding& b : m_bindings) {
        Node* node = b.node.get();
        // Overwrites any position set directly on such a node since the last step;
        // setBodyTransform moves both.
        if (!b.nodeLeads && node) place(*node, *b.body);
    }
}

std::size_t liveBodyCount() {
    std::size_t n = 0;
    // bodyCount first drops bodies whose node is gone, so only a world in mid-step still counts
    // them.
    for (PhysicsWorld* w : liveWorlds()) n += w->bodyCount();
    return n;
}

}  // namespace eng

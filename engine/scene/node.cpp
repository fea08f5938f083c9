/*
 * Keeps the scene tree and derives everything that depends on it: transforms, draw order and
 * lifetime. Children enter through attach and leave through takeChild, which keep the parent
 * pointer, the z order and the running state in step. A removed node waits in a queue until
 * destroyRemovedNodes runs, so code on its call stack can finish. Drawing starts at visit, which
 * passes world transforms down, while toLocal and nodeToWorld climb the parent chain instead.
 * Actions, timers and listeners live in their managers, keyed by the node, and its destructor
 * withdraws them.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/core/check.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/sprite.h"
#include "engine/time/action.h"
#include "engine/time/scheduler.h"

namespace eng {
namespace {

// Owns nodes already cut from their parent. Only the top of a removed subtree is stored here; its
// descendants stay owned by it.
std::vector<std::unique_ptr<Node>>& removedNodes() {
    static std::vector<std::unique_ptr<Node>> v;
    return v;
}

// Numbers each attachment from 1 upwards, giving siblings of equal z a lasting order. The counter
// is not atomic, so attach nodes on one thread.
std::uint64_t nextArrival() {
    static std::uint64_t n = 0;
    return ++n;
}

std::size_t& liveCounter() {
    static std::size_t n = 0;
    return n;
}

bool drawsBefore(const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b);

// A point into a singular (scale 0) space: far from anything, but finite.
constexpr Vec2 kNowhere{-1.0e30f, -1.0e30f};

}  // namespace

Node::Node() { ++liveCounter(); }

Node::~Node() {
    --liveCounter();
    // The link outlives the node while handles share it, so clearing the pointer is what makes
    // them read null.
    if (m_link) m_link->node = nullptr;
    actionManager().removeAllFor(*this);
    scheduler().cancelAllFor(*this);
    events().removeAllFor(*this);
    // The child vector is destroyed after this body. Clearing the back pointers first keeps a
    // child's destructor from reaching into a half-destroyed parent.
    for (auto& c : m_children) c->m_parent = nullptr;
}

// Made on first request, so nodes nobody holds a handle to pay no allocation. Later handles share
// the same link.
std::shared_ptr<detail::NodeLink> Node::link() {
    if (!m_link) {
        m_link = std::make_shared<detail::NodeLink>();
        m_link->node = this;
    }
    return m_link;
}

// ---- tree -----------------------------------------------------------------------------

namespace {
// Compares z alone: equal values give false both ways, which lets upper_bound land after the last
// tie.
bool drawsBefore(const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
    return a->z() < b->z();
}
}  // namespace

void Node::attach(std::unique_ptr<Node> child, int z) {
    if (!QB_CHECK(child != nullptr, "addChild: a null child")) return;
    // A node with a parent is owned there; so is an ancestor of this node (by its parent or,
    // for the root, by whoever holds the tree). Either way the pointer handed in is a second
    // owner: let go of it, and leave the node where it is.
    if (!QB_CHECK(child->m_parent == nullptr, "addChild: %s already has a parent",
                  child->className().c_str())) {
        (void)child.release();
        return;
    }
    // The walk starts at this node, so adding a node to itself is caught too. The child has no
    // parent here, so beyond that only the root of this tree can match.
    for (const Node* p = this; p; p = p->m_parent) {
        if (!QB_CHECK(p != child.get(), "addChild: %s would become its own descendant",
                      child->className().c_str())) {
            (void)child.release();
            return;
        }
    }
    Node* raw = child.get();
    raw->m_parent = this;
    raw->m_z = z;
    // The type is settled once constructed; a subclass may draw or visit its own way.
    raw->m_plainSprite = typeid(*raw) == typeid(Sprite);
    // A node that is added again gets a fresh number and goes behind its equals, matching the
    // insertion below and any later sortChildren.
    raw->m_arrival = nextArrival();
    // Insert after every sibling with z <= the new one: ties keep insertion order.
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), child, drawsBefore);
    m_children.insert(pos, std::move(child));
    // Comes after the insertion, so onEnter already sees its parent and siblings. Under a parent
    // that is not running, entering waits for that parent's own enterTree.
    if (isRunning()) raw->enterTree();
}

std::unique_ptr<Node> Node::takeChild(Node* child) {
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() != child) continue;
        std::unique_ptr<Node> owned = std::move(*it);
        m_children.erase(it);
        // Cleared before exitTree, so onExit sees a node without a parent, and a removeFromParent
        // called from there does nothing.
        owned->m_parent = nullptr;
        if (owned->isRunning()) owned->exitTree();
        return owned;
    }
    return nullptr;
}

Node* Node::childAt(std::size_t i) const {
    if (!QB_CHECK(i < m_children.size(), "childAt: index %zu of %zu children", i, m_children.size()))
        return nullptr;
    return m_children[i].get();
}

Node* Node::childByTag(int tag) const {
    for (const auto& c : m_children)
        if (c->m_tag == tag) return c.get();
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (const auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

void Node::removeFromParent() {
    if (!m_parent) return;
    // The queue takes ownership, so this node is still alive when the call returns, even if its
    // own callback asked for the removal.
    destroyAtFrameEnd(m_parent->takeChild(this));
}

void Node::removeChild(Node* child) {
    // Null and nodes held by another parent are ignored, which lets removeChildByTag pass on a
    // failed lookup.
    if (child && child->m_parent == this) child->removeFromParent();
}

void Node::removeChildByTag(int tag) { removeChild(childByTag(tag)); }

void Node::removeAllChildren() {
    while (!m_children.empty()) m_children.back()->removeFromParent();
}

std::unique_ptr<Node> Node::detachFromParent() {
    if (!m_parent) return nullptr;
    return m_parent->takeChild(this);
}

void Node::setZ(int z) {
    if (z == m_z) return;
    m_z = z;
    if (m_parent) m_parent->sortChildren();
}

// Ties go back to arrival order, not to the order before the change. With A (arrival 1) and B
// (arrival 2) both at z 0, moving A to 5 and back to 0 puts it in front of B in the list again.
void Node::sortChildren() {
    std::stable_sort(m_children.begin(), m_children.end(), [](const auto& a, const auto& b) {
        if (a->m_z != b->m_z) return a->m_z < b->m_z;
        return a->m_arrival < b->m_arrival;
    });
}

void Node::enterTree() {
    // Set before onEnter, so a child added there is entered by attach at once. The loop below
    // skips it by its running flag, also when an insertion shifts the indices.
    setRunning(true);
    onEnter();
    // Index loop: onEnter of a child may add siblings.
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (!m_children[i]->isRunning()) m_children[i]->enterTree();
}

// The reverse of enterTree: children leave before their parent, and onExit finds isRunning already
// false.
void Node::exitTree() {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->isRunning()) m_children[i]->exitTree();
    setRunning(false);
    onExit();
}

void Node::onEnter() {}
void Node::onExit() {}

// ---- geometry -------------------------------------------------------------------------

void Node::computeLinear() const {
    float sx = m_scaleX;
    const float sy = m_scaleY;
    // The turn is flattened to a horizontal squeeze: 60 degrees halves the width, and past 90 the
    // cosine is negative and mirrors the picture.
    if (m_rotationY != 0.0f) sx *= std::cos(degToRad(m_rotationY));
    Affine& m = m_local;
    if (m_rotation == 0.0f) {
        m.a = sx; m.b = 0; m.c = 0; m.d = sy;
    } else {
        // At 90 degrees and scale 1 this gives a=0, b=-1, c=1, d=0, so the point (1, 0) lands on
        // (0, -1): a quarter turn clockwise.
        const float r = degToRad(m_rotation);
        const float c = std::cos(r), s = std::sin(r);
        // Clockwise rotation in a y-up space.
        m.a = sx * c; m.b = -sx * s; m.c = sy * s; m.d = sy * c;
    }
    // The anchor's offset through the linear part (the translation adds the position to it).
    const Vec2 ap = anchorInPoints();
    // For a 100 by 50 node with a centre anchor and scale 2, ap is (50, 25) and the offset (-100,
    // -50). Position is left out, so moving a node never makes the cache stale.
    m.tx = -(m.a * ap.x + m.c * ap.y);
    m.ty = -(m.b * ap.x + m.d * ap.y);
    m_localStale = false;
}

Affine Node::nodeToWorld() const {
    Affine m = nodeToParent();
    for (const Node* p = m_parent; p; p = p->m_parent) m = p->nodeToParent() * m;
    return m;
}

Vec2 Node::toLocal(Vec2 world) const {
    Affine inv;
    if (!nodeToWorld().invert(inv)) return kNowhere;
    const Vec2 p = inv.apply(world);
    return p.isFinite() ? p : kNowhere;
}

Vec2 Node::toWorld(Vec2 local) const { return nodeToWorld().apply(local); }

Vec2 Node::convertTo(const Node& other, Vec2 local) const { return other.toLocal(toWorld(local)); }

Rect Node::boundingBox() const {
    const float effX = m_rotationY != 0.0f ? m_scaleX * std::cos(degToRad(m_rotationY)) : m_scaleX;
    // A scale of 0 on one axis would otherwise leave a flat box with length on the other; here
    // both sides become 0.
    if (effX == 0.0f || m_scaleY == 0.0f) return {position(), Size{0, 0}};
    return transformRect(nodeToParent(), {0, 0, m_size.width, m_size.height});
}

Rect Node::worldBoundingBox() const {
    const Rect box = boundingBox();  // virtual: a skeleton answers with its pose
    // The box is boxed again in design space, so under a rotated ancestor it can be larger than
    // the node's real outline.
    return m_parent ? transformRect(m_parent->nodeToWorld(), box) : box;
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

// ---- actions and timers ---------------------------------------------------------------

Action* Node::run(std::unique_ptr<Action> action) {
    return actionManager().add(*this, this, std::move(action));
}
void Node::stopAllActions() { actionManager().removeAllFor(*this); }
void Node::stopAction(const Action* action) { actionManager().remove(*this, action); }
void Node::stopActionsByTag(int tag) { actionManager().removeByTag(*this, tag); }
Action* Node::actionByTag(int tag) const { return actionManager().findByTag(*this, tag); }

void Node::scheduleOnce(const std::string& key, float delay, std::function<void()> fn) {
    if (!QB_CHECK(fn != nullptr, "scheduleOnce: \"%s\" has no function", key.c_str())) return;
    scheduler().once(*this, key, delay, std::move(fn));
}
void Node::scheduleEvery(const std::string& key, float interval, std::function<void(float)> fn,
                         int repeats, float delay) {
    if (!QB_CHECK(fn != nullptr, "scheduleEvery: \"%s\" has no function", key.c_str())) return;
    scheduler().every(*this, key, interval, std::move(fn), repeats, delay);
}
void Node::unschedule(const std::string& key) { scheduler().cancel(*this, key); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isPending(*this, key); }
void Node::scheduleUpdate(std::function<void(float)> fn) {
    if (!QB_CHECK(fn != nullptr, "scheduleUpdate: no function")) return;
    scheduler().perFrame(*this, std::move(fn));
}
void Node::unscheduleUpdate() { scheduler().cancelPerFrame(*this); }
void Node::unscheduleAll() { scheduler().cancelAllFor(*this); }

TouchListener* Node::listen(TouchListener l) { return events().add(*this, std::move(l)); }
MultiTouchListener* Node::listen(MultiTouchListener l) { return events().add(*this, std::move(l)); }
KeyListener* Node::listen(KeyListener l) { return events().add(*this, std::move(l)); }
AccelListener* Node::listen(AccelListener l) { return events().add(*this, std::move(l)); }
void Node::removeListener(const void* listener) { events().remove(listener); }

// ---- drawing --------------------------------------------------------------------------

inline void Node::visitChild(const Node& c, DrawContext& ctx, const Affine& world, bool worldIsIdentity) const {
    // The shortcut needs the exact Sprite type, recorded by attach, because a subclass may
    // override visit or draw. A change to Node::visit or Sprite::draw must be repeated below.
    if (!c.m_plainSprite || !c.m_children.empty()) {
        c.visit(ctx, world);
        return;
    }
    // What Node::visit and Sprite::draw do for a childless sprite, in the same arithmetic.
    const auto& sprite = static_cast<const Sprite&>(c);
    if (!c.m_visible || !sprite.showsPicture()) return;
    sprite.drawPicture(ctx, worldIsIdentity ? c.nodeToParent() : world * c.nodeToParent());
}

void Node::visitChildren(DrawContext& ctx, const Affine& world, bool negative) const {
    // Children are kept sorted by z: the negative ones come first.
    const bool identity = world.isIdentity();
    for (const auto& c : m_children) {
        if ((c->m_z < 0) != negative) {
            // With the list sorted, the first child at z 0 or above ends the negative half; the
            // other half skips ahead to it.
            if (negative) break;
            continue;
        }
        visitChild(*c, ctx, world, identity);
    }
}

void Node::visit(DrawContext& ctx, const Affine& parentWorld) const {
    if (!m_visible) return;
    // Under an untransformed parent (a scene, a plain container) the world is the local map.
    const Affine world = parentWorld.isIdentity() ? nodeToParent() : parentWorld * nodeToParent();
    if (m_children.empty()) {  // most nodes: a picture and nothing under it
        draw(ctx, world);
        return;
    }
    // One pass: behind-the-parent children (negative z, sorted first), the picture, the rest.
    const bool identity = world.isIdentity();
    // The count is read once, so the child list must not change while the pass runs, draw
    // included.
    const std::size_t n = m_children.size();
    std::size_t i = 0;
    for (; i < n && m_children[i]->m_z < 0; ++i) visitChild(*m_children[i], ctx, world, identity);
    draw(ctx, world);
    for (; i < n; ++i) visitChild(*m_children[i], ctx, world, identity);
}

void Node::draw(DrawContext&, const Affine&) const {}

// Follows the order of visit: with children at z -1 and 0, the list reads first child, this node,
// second child. Visibility is not tested, so hidden nodes are listed too.
void Node::collectListenerOwners(std::vector<const Schedulable*>& out) const {
    for (const auto& c : m_children)
        if (c->m_z < 0) c->collectListenerOwners(out);
    if (listenerCount() > 0) out.push_back(this);
    for (const auto& c : m_children)
        if (c->m_z >= 0) c->collectListenerOwners(out);
}

std::string Node::className() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is freed by hand; on failure the
    // pointer is null, which free accepts.
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// ---- removal --------------------------------------------------------------------------

void destroyAtFrameEnd(std::unique_ptr<Node> node) {
    if (node) removedNodes().push_back(std::move(node));
}

void destroyRemovedNodes() {
    auto& v = removedNodes();
    // Destroying a node can remove others (a destructor of game code): repeat until empty.
    while (!v.empty()) {
        std::vector<std::unique_ptr<Node>> batch;
        // Swapping first means a node removed by a destructor is pushed onto the emptied queue,
        // not into the vector being cleared.
        batch.swap(v);
        batch.clear();
    }
}

std::size_t removedNodeCount() { return removedNodes().size(); }
// Nodes waiting in the removal queue still count as alive.
std::size_t liveNodeCount() { return liveCounter(); }

}  // namespace eng

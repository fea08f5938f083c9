// The scene-graph node: a transform, a picture (in subclasses), children, and everything that
// runs on it (actions, timers, input listeners).
//
// Ownership: a parent owns its children (std::unique_ptr). Pointers handed out are non-owning;
// keep a NodeHandle where one may outlive the node. Removing a node detaches it at once (it is
// no longer drawn, hit or updated; its actions, timers and listeners stop) and destroys it at
// the end of the frame, so a call-back may remove its own node safely.
//
// Geometry: position is in the parent's space; the anchor is a point of the unit square of the
// content (default the centre) about which the node scales and rotates and which sits at the
// position. "Corner-placed" nodes (layers, scenes) are positioned by their lower-left corner
// but still scale and rotate about their anchor. Rotation is in degrees, clockwise. Opacity
// (0..255) and colour apply to the node's own picture only; they do not cascade to children.
// A hidden node's subtree is not drawn, but its actions and timers keep running.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/events.h"
#include "engine/time/schedulable.h"

namespace eng {

class Action;
class DrawList;
class Node;

namespace detail {
struct NodeLink {
    Node* node = nullptr;
};
}  // namespace detail

/// A non-owning reference that reads null once its node is destroyed.
template <class T>
class NodeHandle {
public:
    NodeHandle() = default;
    explicit NodeHandle(std::shared_ptr<detail::NodeLink> link) : m_link(std::move(link)) {}
    T* get() const { return m_link ? static_cast<T*>(m_link->node) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { m_link.reset(); }

private:
    std::shared_ptr<detail::NodeLink> m_link;
};

/// What the draw traversal hands each node.
struct DrawContext {
    DrawList& list;
};

class Node : public Schedulable {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // ---- tree -------------------------------------------------------------------------
    /// Adds a child (ownership moves in) and returns it. Siblings are ordered by z, then by the
    /// order in which they were added. Negative z draws behind this node's own picture.
    /// Misuse (engine/core/check.h): a null child adds nothing; a node that already has a
    /// parent, or that is this node or one of its ancestors, stays where it is, untouched.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0) {
        T* raw = child.get();
        attach(std::unique_ptr<Node>(std::move(child)), z);
        return raw;
    }
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z, int tag) {
        T* raw = addChild(std::move(child), z);
        if (raw) raw->setTag(tag);
        return raw;
    }
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z, const std::string& name) {
        T* raw = addChild(std::move(child), z);
        if (raw) raw->setName(name);
        return raw;
    }

    Node* parent() const { return m_parent; }
    std::size_t childCount() const { return m_children.size(); }
    /// The i-th child in draw order; out of range is misuse and gives nullptr.
    Node* childAt(std::size_t i) const;
    /// First child with this tag (nullptr when none).
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;
    /// Visits the children in draw order.
    template <class F>
    void forEachChild(F&& f) const {
        for (const auto& c : m_children) f(*c);
    }

    /// Detaches from the parent now, destroys at the end of the frame.
    void removeFromParent();
    void removeChild(Node* child);
    void removeChildByTag(int tag);
    void removeAllChildren();
    /// Detaches and returns ownership without destroying; actions and timers are kept and pause
    /// until the node is added to a running scene again.
    std::unique_ptr<Node> detachFromParent();

    // ---- geometry ---------------------------------------------------------------------
    Vec2 position() const { return m_position; }
    void setPosition(Vec2 p) { m_position = p; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    float positionX() const { return m_position.x; }
    float positionY() const { return m_position.y; }
    void setPositionX(float x) { m_position.x = x; }
    void setPositionY(float y) { m_position.y = y; }

    Vec2 anchor() const { return m_anchor; }
    void setAnchor(Vec2 a) { m_anchor = a; touch(); }
    Vec2 anchorInPoints() const { return {m_anchor.x * m_size.width, m_anchor.y * m_size.height}; }

    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    /// Uniform scale; reads the x scale.
    float scale() const { return m_scaleX; }
    void setScale(float s) { m_scaleX = m_scaleY = s; touch(); }
    void setScale(float sx, float sy) { m_scaleX = sx; m_scaleY = sy; touch(); }
    void setScaleX(float s) { m_scaleX = s; touch(); }
    void setScaleY(float s) { m_scaleY = s; touch(); }

    float rotation() const { return m_rotation; }
    void setRotation(float degrees) { m_rotation = degrees; touch(); }
    /// Turn about the vertical axis, in degrees (a coin spinning on the spot).
    float rotationY() const { return m_rotationY; }
    void setRotationY(float degrees) { m_rotationY = degrees; touch(); }

    Size contentSize() const { return m_size; }
    virtual void setContentSize(Size s) { m_size = s; touch(); }

    bool cornerPlaced() const { return m_cornerPlaced; }
    void setCornerPlaced(bool on) { m_cornerPlaced = on; }

    /// This node's space to its parent's.
    Affine nodeToParent() const {  // inline: every node asks once a frame
        if (m_localStale) computeLinear();
        Affine m = m_local;
        const Vec2 t = m_cornerPlaced ? m_position + anchorInPoints() : m_position;
        m.tx += t.x;
        m.ty += t.y;
        return m;
    }
    /// This node's space to the design space (through every ancestor).
    Affine nodeToWorld() const;
    /// Converts a design-space point into this node's space. Into a node at scale 0 (anywhere up
    /// the chain) the result is a far-away point that hits nothing; never NaN.
    Vec2 toLocal(Vec2 world) const;
    Vec2 toWorld(Vec2 local) const;
    /// A point of this node's space into `other`'s space.
    Vec2 convertTo(const Node& other, Vec2 local) const;

    /// The node's own content rectangle through anchor, scale and rotation, in the parent's
    /// space (children excluded). Normalised; empty at scale 0; available while hidden.
    virtual Rect boundingBox() const;
    /// The bounding box in design space: boundingBox() through every ancestor.
    Rect worldBoundingBox() const;

    // ---- look -------------------------------------------------------------------------
    std::uint8_t opacity() const { return m_tint.a; }
    void setOpacity(std::uint8_t o) { m_tint.a = o; }
    Color3 color() const { return {m_tint.r, m_tint.g, m_tint.b}; }
    void setColor(Color3 c) { m_tint = {c.r, c.g, c.b, m_tint.a}; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    /// Visible, and so are all ancestors.
    bool isVisibleInTree() const;

    int z() const { return m_z; }
    /// Changing z re-sorts the node among its siblings.
    void setZ(int z);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    // ---- actions ----------------------------------------------------------------------
    /// Starts an action on this node (it first advances next frame). Returns it (non-owning).
    Action* run(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(const Action* action);
    void stopActionsByTag(int tag);
    Action* actionByTag(int tag) const;
    // runningActionCount() comes from Schedulable.

    // ---- timers -----------------------------------------------------------------------
    // A timer without a function is misuse (engine/core/check.h) and schedules nothing.
    /// Calls `fn` once after `delay` seconds; scheduling the same key again replaces it.
    void scheduleOnce(const std::string& key, float delay, std::function<void()> fn);
    /// Calls `fn` every `interval` seconds (`repeats` extra times, -1 forever).
    void scheduleEvery(const std::string& key, float interval, std::function<void(float)> fn,
                       int repeats = -1, float delay = -1.0f);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// A callback every frame with the frame time (one per node).
    void scheduleUpdate(std::function<void(float)> fn);
    void unscheduleUpdate();
    void unscheduleAll();

    // ---- input ------------------------------------------------------------------------
    TouchListener* listen(TouchListener l);
    MultiTouchListener* listen(MultiTouchListener l);
    KeyListener* listen(KeyListener l);
    AccelListener* listen(AccelListener l);
    void removeListener(const void* listener);

    // ---- life -------------------------------------------------------------------------
    /// Called when the node joins a running scene (after its parent), and when it leaves.
    virtual void onEnter();
    virtual void onExit();
    /// A handle that reads null once this node is destroyed.
    template <class T = Node>
    NodeHandle<T> handle() {
        return NodeHandle<T>(link());
    }

    // ---- drawing ----------------------------------------------------------------------
    /// Draws the subtree: negative-z children, own picture, the rest. `parentWorld` maps the
    /// parent's space to design space.
    virtual void visit(DrawContext& ctx, const Affine& parentWorld) const;
    /// Draws this node's own picture with its world transform (nothing for a plain node).
    virtual void draw(DrawContext& ctx, const Affine& world) const;
    /// The colour and opacity multiplier as a vertex colour.
    Color4 drawColor() const { return m_tint; }

    /// The demangled class name without namespaces ("Sprite", "MainScreen").
    std::string className() const;
    /// Optional texts for the scene-tree dump (picture file, label text).
    virtual std::string pictureName() const { return {}; }
    virtual std::string text() const { return {}; }

    /// Collects, in draw order, the nodes under (and including) this one that own listeners.
    void collectListenerOwners(std::vector<const Schedulable*>& out) const;

protected:
    void visitChildren(DrawContext& ctx, const Affine& world, bool negative) const;
    /// Visits one child under `world`: a plain sprite with nothing under it (most of a scene)
    /// is drawn here, without the two virtual calls of visit and draw.
    void visitChild(const Node& child, DrawContext& ctx, const Affine& world, bool worldIsIdentity) const;
    /// Marks this subtree as part of (or out of) the running scene, calling onEnter/onExit.
    void enterTree();
    void exitTree();

private:
    /// The linear part of the local transform (rotation, scale, anchor) is cached: the setters
    /// of those mark it stale; a moving node only recomputes its translation.
    void touch() { m_localStale = true; }
    void computeLinear() const;

    void attach(std::unique_ptr<Node> child, int z);
    std::unique_ptr<Node> takeChild(Node* child);
    void sortChildren();
    std::shared_ptr<detail::NodeLink> link();

    Node* m_parent = nullptr;
    std::shared_ptr<detail::NodeLink> m_link;
    std::string m_name;
    std::uint64_t m_arrival = 0;
    int m_tag = -1;
    Vec2 m_anchor{0.5f, 0.5f};
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    float m_rotationY = 0;
    // What every frame's drawing reads, together at the end (a sprite's own follows): the
    // fewer cache lines a node spans, the cheaper a scene of many of them.
    std::vector<std::unique_ptr<Node>> m_children;
    Vec2 m_position;
    Size m_size;
    int m_z = 0;
    Color4 m_tint;  // colour and opacity together: the vertex colour as it is drawn
    bool m_visible = true;
    bool m_cornerPlaced = false;
    bool m_plainSprite = false;  // exactly a Sprite (no subclass): see visitChild
    mutable bool m_localStale = true;
    mutable Affine m_local;
};

/// Destroys `node` at the end of the frame (it must already be out of any running tree).
void destroyAtFrameEnd(std::unique_ptr<Node> node);
/// Destroys nodes removed during the frame. The director calls this at the end of each frame.
void destroyRemovedNodes();
/// How many removed nodes wait for destruction.
std::size_t removedNodeCount();
/// Number of nodes alive in the process (for leak and growth checks).
std::size_t liveNodeCount();

}  // namespace eng

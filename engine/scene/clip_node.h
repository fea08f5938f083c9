// A clipping group: its children show only inside a rectangle, or only where a stencil
// picture is.
//
// Rectangle: a rectangle in the node's own space (by default its content rectangle); content is
// clipped to its bounding box in design space, and touches outside it do not reach widgets
// inside (the node is a TouchGate).
// Stencil: a node (usually a sprite) whose drawn alpha decides where the content shows: only
// where the stencil's alpha is above the threshold (0..1; default 0: wherever the stencil
// covers at all). The stencil is either owned, a child of the clip node placed in its space and
// drawn only as the mask, or a node elsewhere in the scene (a panel that is also shown on its
// own), which masks where it is drawn on screen; then it is held by a handle, so a stencil that
// is destroyed leaves the content unmasked. Stencils do not limit touches.
#pragma once

#include <memory>

#include "engine/scene/node.h"
#include "engine/scene/touch_gate.h"

namespace eng {

class ClipNode : public Node, public TouchGate {
public:
    enum class Mode { None, Rectangle, Stencil };

    ClipNode() = default;
    static std::unique_ptr<ClipNode> create() { return std::make_unique<ClipNode>(); }
    /// Clips to `rect` in its own space.
    static std::unique_ptr<ClipNode> withRect(Rect rect);
    /// Masks with an owned stencil.
    static std::unique_ptr<ClipNode> withStencil(std::unique_ptr<Node> stencil, float threshold = 0);

    Mode mode() const { return m_mode; }
    /// Clips to the content rectangle (0, 0, content size).
    void clipToBounds();
    void clipToRect(Rect rect);
    /// The stencil becomes a child of this node (returned) and is drawn only as the mask.
    Node* setStencil(std::unique_ptr<Node> stencil);
    /// A node of the scene (not owned) masks the content where it is drawn.
    void setStencil(Node& stencil);
    Node* stencil() const { return m_stencil.get(); }
    float alphaThreshold() const { return m_threshold; }
    void setAlphaThreshold(float threshold);
    /// No clipping at all.
    void clearClip();

    bool admitsTouchAt(Vec2 world) const override;
    void visit(DrawContext& ctx, const Affine& parentWorld) const override;

private:
    Rect clipRect() const;
    void visitContent(DrawContext& ctx, const Affine& world, const Node* skip) const;

    Mode m_mode = Mode::None;
    Rect m_rect;
    bool m_bounds = false;  // the rectangle follows the content size
    NodeHandle<Node> m_stencil;
    float m_threshold = 0;
};

}  // namespace eng

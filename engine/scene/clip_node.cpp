/*
 * Clips a node's content by bracketing its draw commands: PushClip and PopClip for a rectangle, or
 * a mask pass and a masked pass for a stencil. The mode decides which state counts; visit and
 * admitsTouchAt both read the rectangle through clipRect. The stencil is held by a handle, so once
 * it dies visit draws the content unmasked.
 */
#include "engine/scene/clip_node.h"

#include <algorithm>
#include <cmath>

#include "engine/media/draw_list.h"

namespace eng {

std::unique_ptr<ClipNode> ClipNode::withRect(Rect rect) {
    auto c = create();
    c->clipToRect(rect);
    return c;
}

std::unique_ptr<ClipNode> ClipNode::withStencil(std::unique_ptr<Node> stencil, float threshold) {
    auto c = create();
    c->setStencil(std::move(stencil));
    c->setAlphaThreshold(threshold);
    return c;
}

void ClipNode::clipToBounds() {
    m_mode = Mode::Rectangle;
    m_bounds = true;
}

void ClipNode::clipToRect(Rect rect) {
    m_mode = Mode::Rectangle;
    m_bounds = false;
    m_rect = rect.normalised();
}

// A null stencil leaves the present clip as it is. The node joins the tree first, since the handle
// taken afterwards does not own it.
Node* ClipNode::setStencil(std::unique_ptr<Node> stencil) {
    if (!stencil) return nullptr;
    Node* raw = addChild(std::move(stencil));
    setStencil(*raw);
    return raw;
}

void ClipNode::setStencil(Node& stencil) {
    m_mode = Mode::Stencil;
    m_stencil = stencil.handle();
}

void ClipNode::setAlphaThreshold(float threshold) {
    // NaN must be caught first, as std::clamp would pass it through; infinity also becomes 0,
    // while 1.5 becomes 1.
    m_threshold = std::isfinite(threshold) ? std::clamp(threshold, 0.0f, 1.0f) : 0.0f;
}

// An owned stencil stays a child and from now on is drawn as ordinary content.
void ClipNode::clearClip() {
    m_mode = Mode::None;
    m_stencil.reset();
}

Rect ClipNode::clipRect() const {
    if (!m_bounds) return m_rect;
    const Size s = contentSize();
    return {0, 0, s.width, s.height};
}

bool ClipNode::admitsTouchAt(Vec2 world) const {
    if (m_mode != Mode::Rectangle) return true;
    // Tests the rectangle itself in local space, so on a turned node this is tighter than the
    // drawn clip, which is the bounding box.
    return clipRect().contains(toLocal(world));
}

void ClipNode::visitContent(DrawContext& ctx, const Affine& world, const Node* skip) const {
    auto pass = [&](bool negative) {
        forEachChild([&](const Node& c) {
            if (&c != skip && (c.z() < 0) == negative) c.visit(ctx, world);
        });
    };
    pass(true);
    draw(ctx, world);
    pass(false);
}

void ClipNode::visit(DrawContext& ctx, const Affine& parentWorld) const {
    if (!isVisible()) return;
    const Affine world = parentWorld * nodeToParent();
    const Node* stencil = m_mode == Mode::Stencil ? m_stencil.get() : nullptr;
    if (m_mode == Mode::Rectangle) {
        DrawCommand push;
        push.kind = DrawCommand::Kind::PushClip;
        push.rect = transformRect(world, clipRect());
        ctx.list.command(push);
        visitContent(ctx, world, nullptr);
        DrawCommand pop;
        pop.kind = DrawCommand::Kind::PopClip;
        ctx.list.command(pop);
        return;
    }
    if (!stencil) {
        visitContent(ctx, world, nullptr);
        return;
    }
    DrawCommand begin;
    begin.kind = DrawCommand::Kind::BeginMask;
    begin.threshold = m_threshold;
    ctx.list.command(begin);
    // A child stencil is placed in this node's space; any other where it stands in the scene.
    if (stencil->parent() == this) stencil->visit(ctx, world);
    else stencil->visit(ctx, stencil->parent() ? stencil->parent()->nodeToWorld() : Affine{});
    DrawCommand masked;
    masked.kind = DrawCommand::Kind::BeginMasked;
    masked.threshold = m_threshold;
    ctx.list.command(masked);
    // A child stencil was already drawn as the mask and is left out here; otherwise it would show
    // as content too.
    visitContent(ctx, world, stencil);
    DrawCommand end;
    end.kind = DrawCommand::Kind::EndMask;
    end.threshold = m_threshold;
    ctx.list.command(end);
}

}  // namespace eng

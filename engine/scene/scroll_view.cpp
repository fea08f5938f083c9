#include "engine/scene/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/input/dispatcher.h"
#include "engine/media/draw_list.h"

// Motion along the axis is one number, the offset p in the view's own units:
// - dragging: p = p0 + (finger - finger0), measured in the view's space, so a rotated or scaled
//   view still follows the finger exactly; beyond an end the excess is halved (rubber band) and
//   capped at half the view;
// - gliding: p moves at the release speed, which decays by exp(-kFriction t); beyond an end the
//   speed dies quickly and p is pulled back to the end by exp(-kSpring t);
// - scrolling to an end: p = from + (to - from) * (1 - (1 - t)^2), t = elapsed / duration.

namespace eng {
namespace {

constexpr float kDragStart = 8.0f;   // design units along the axis before a touch is a scroll
constexpr float kFriction = 3.0f;    // 1/s
constexpr float kSpring = 12.0f;     // 1/s
constexpr float kOvershootDamp = 18.0f;
constexpr float kRestSpeed = 8.0f;   // view units/s
constexpr double kStillTime = 0.1;   // a finger resting this long before release flings nothing
constexpr float kBarThickness = 6.0f;
constexpr float kBarMargin = 3.0f;
constexpr float kBarMinLength = 24.0f;
constexpr Color4 kBarColor{30, 30, 30, 110};

const Node& asNode(const Schedulable& owner) { return static_cast<const Node&>(owner); }

}  // namespace

ScrollView::ScrollView(const ScrollViewDef& def)
    : m_direction(def.direction), m_bounce(def.bounce), m_clipping(def.clipping),
      m_scrollBar(def.scrollBar), m_enabled(def.enabled) {
    setCornerPlaced(true);
    auto content = Node::create();
    content->setAnchor({0, 0});
    m_content = addChild(std::move(content));
    Node::setContentSize(def.viewSize);
    const Size view = viewSize();
    m_content->setContentSize({std::max(def.innerSize.width, view.width),
                               std::max(def.innerSize.height, view.height)});
    m_content->setPosition(0, axis() ? minOffset() : 0.0f);

    TouchListener l;
    l.swallow = true;
    l.container = true;
    l.onBegan = [this](const Touch& t) { return began(t); };
    l.onMoved = [this](const Touch& t) { moved(t); };
    l.onEnded = [this](const Touch& t) { ended(t); };
    listen(std::move(l));
    scheduleUpdate([this](float dt) { update(dt); });
}

// ---- geometry -------------------------------------------------------------------------

void ScrollView::setContentSize(Size s) {
    const float oldView = viewSize().height;
    Node::setContentSize(s);
    if (!m_content) return;
    const Size inner = innerSize();
    const float topEdge = oldView - (offset().y + inner.height);  // content top below view top
    m_content->setContentSize({std::max(inner.width, s.width), std::max(inner.height, s.height)});
    if (axis()) m_content->setPositionY(s.height - topEdge - innerSize().height);
    setAxisOffset(clamp(axisOffset()));
}

void ScrollView::setInnerSize(Size s) {
    const Size view = viewSize();
    const float topEdge = offset().y + innerSize().height;
    m_content->setContentSize({std::max(s.width, view.width), std::max(s.height, view.height)});
    if (axis()) m_content->setPositionY(topEdge - innerSize().height);
    setAxisOffset(clamp(axisOffset()));
}

float ScrollView::minOffset() const {
    const Size view = viewSize(), inner = innerSize();
    return std::min(0.0f, axis() ? view.height - inner.height : view.width - inner.width);
}

float ScrollView::clamp(float p) const { return std::clamp(p, minOffset(), 0.0f); }

void ScrollView::setAxisOffset(float p) {
    if (axis()) m_content->setPosition(0, p);
    else m_content->setPosition(p, 0);
}

void ScrollView::setOffset(Vec2 o) {
    stopMotion();
    setAxisOffset(clamp(along(o)));
}

float ScrollView::endOffset(ScrollEnd end, bool& valid) const {
    valid = true;
    switch (end) {
        case ScrollEnd::Top: valid = axis() == 1; return minOffset();
        case ScrollEnd::Bottom: valid = axis() == 1; return 0.0f;
        case ScrollEnd::Left: valid = axis() == 0; return 0.0f;
        case ScrollEnd::Right: valid = axis() == 0; return minOffset();
    }
    valid = false;
    return 0.0f;
}

void ScrollView::jumpTo(ScrollEnd end) {
    bool valid = false;
    const float to = endOffset(end, valid);
    if (!valid) return;
    stopMotion();
    setAxisOffset(to);
}

void ScrollView::scrollTo(ScrollEnd end, float seconds) {
    bool valid = false;
    const float to = endOffset(end, valid);
    if (!valid) return;
    if (!(seconds > 0)) {
        jumpTo(end);
        return;
    }
    stopMotion();
    m_animating = true;
    m_animFrom = axisOffset();
    m_animTo = to;
    m_animTime = seconds;
    m_animElapsed = 0;
}

void ScrollView::stopMotion() {
    m_gliding = false;
    m_animating = false;
    m_velocity = 0;
}

void ScrollView::setEnabled(bool on) {
    m_enabled = on;
    if (!on && m_tracking) {
        m_tracking = m_dragging = false;
        m_velocity = 0;
        m_gliding = true;  // settle back inside the ends
    }
}

bool ScrollView::admitsTouchAt(Vec2 world) const { return m_enabled && touchInside(*this, world); }

// ---- the finger -----------------------------------------------------------------------

bool ScrollView::began(const Touch& t) {
    // A touch that a widget outside this view swallowed is not ours.
    if (t.swallowedBy && !isInside(asNode(*t.swallowedBy), *this)) return false;
    if (!touchReaches(*this, t.location)) return false;
    stopMotion();
    m_tracking = true;
    m_dragging = false;
    m_grabPosition = m_lastPosition = axisOffset();
    m_grabAt = along(toLocal(t.location));
    m_lastMove = m_clock;
    return true;
}

void ScrollView::moved(const Touch& t) {
    if (!m_tracking) return;
    const float travel = along(toLocal(t.location)) - m_grabAt;
    if (!m_dragging) {
        // The travel along the axis, measured in design units.
        const Vec2 local = axis() ? Vec2{0, travel} : Vec2{travel, 0};
        if (nodeToWorld().applyLinear(local).length() < kDragStart) return;
        m_dragging = true;
        // The press on whatever widget inside holds this touch is over: it is a scroll now.
        events().cancelClaims([this](const Schedulable& owner) {
            const Node& n = asNode(owner);
            return &n != this && isInside(n, *this);
        });
    }
    float p = m_grabPosition + travel;
    const float lo = minOffset();
    if (p < lo || p > 0.0f) {
        if (!m_bounce) {
            p = clamp(p);
        } else {
            const float end = p < lo ? lo : 0.0f;
            const float limit = 0.5f * (axis() ? viewSize().height : viewSize().width);
            p = end + std::clamp((p - end) * 0.5f, -limit, limit);
        }
    }
    const double dt = std::max(m_clock - m_lastMove, 1.0 / 120.0);
    const float speed = static_cast<float>((p - m_lastPosition) / dt);
    m_velocity = 0.6f * speed + 0.4f * m_velocity;
    m_lastPosition = p;
    m_lastMove = m_clock;
    setAxisOffset(p);
}

void ScrollView::ended(const Touch&) {
    if (!m_tracking) return;
    const bool flung = m_dragging && m_clock - m_lastMove <= kStillTime;
    m_tracking = m_dragging = false;
    if (!flung) m_velocity = 0;
    m_gliding = true;  // glide on, or spring back inside the ends
}

// ---- motion ---------------------------------------------------------------------------

void ScrollView::update(float dt) {
    m_clock += dt;
    if (m_tracking) return;
    if (m_animating) {
        m_animElapsed += dt;
        if (m_animElapsed >= m_animTime) {
            m_animating = false;
            setAxisOffset(m_animTo);
            return;
        }
        const float t = m_animElapsed / m_animTime;
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        setAxisOffset(m_animFrom + (m_animTo - m_animFrom) * eased);
        return;
    }
    if (!m_gliding) return;
    float p = axisOffset() + m_velocity * dt;
    const float end = clamp(p);
    if (p != end) {
        if (!m_bounce) {
            p = end;
            m_velocity = 0;
        } else {
            m_velocity *= std::exp(-kOvershootDamp * dt);
            p += (end - p) * (1.0f - std::exp(-kSpring * dt));
            if (std::fabs(end - p) < 0.5f && std::fabs(m_velocity) < kRestSpeed) {
                p = end;
                m_velocity = 0;
            }
        }
    } else {
        m_velocity *= std::exp(-kFriction * dt);
        if (std::fabs(m_velocity) < kRestSpeed) m_velocity = 0;
    }
    setAxisOffset(p);
    if (m_velocity == 0 && p == clamp(p)) m_gliding = false;
}

// ---- drawing --------------------------------------------------------------------------

void ScrollView::drawScrollBar(DrawContext& ctx, const Affine& world) const {
    const Size view = viewSize(), inner = innerSize();
    const float viewLen = axis() ? view.height : view.width;
    const float innerLen = axis() ? inner.height : inner.width;
    if (innerLen <= viewLen || viewLen <= 0) return;
    const float len = std::max(kBarMinLength, viewLen * viewLen / innerLen);
    // s: 0 at the start of the content (top, or left end), 1 at the far end.
    const float s = std::clamp(axis() ? (axisOffset() - minOffset()) / (0.0f - minOffset())
                                      : -axisOffset() / (0.0f - minOffset()),
                               0.0f, 1.0f);
    Rect bar;
    if (axis()) {
        const float y = (1.0f - s) * (viewLen - len);
        bar = {view.width - kBarMargin - kBarThickness, y, kBarThickness, len};
    } else {
        bar = {s * (viewLen - len), kBarMargin, len, kBarThickness};
    }
    const Vec2 corners[4] = {world.apply({bar.minX(), bar.minY()}), world.apply({bar.maxX(), bar.minY()}),
                             world.apply({bar.minX(), bar.maxY()}), world.apply({bar.maxX(), bar.maxY()})};
    ctx.list.rect(corners, kBarColor);
}

void ScrollView::visit(DrawContext& ctx, const Affine& parentWorld) const {
    if (!isVisible()) return;
    const Affine world = parentWorld * nodeToParent();
    const Size view = viewSize();
    if (m_clipping) {
        DrawCommand clip;
        clip.kind = DrawCommand::Kind::PushClip;
        clip.rect = transformRect(world, {0, 0, view.width, view.height});
        ctx.list.command(clip);
    }
    visitChildren(ctx, world, true);
    draw(ctx, world);
    visitChildren(ctx, world, false);
    if (m_scrollBar) drawScrollBar(ctx, world);
    if (m_clipping) {
        DrawCommand pop;
        pop.kind = DrawCommand::Kind::PopClip;
        ctx.list.command(pop);
    }
}

}  // namespace eng

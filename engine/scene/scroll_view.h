// A scroll view: a window (the view) onto larger inner content that the finger drags along one
// axis, vertical or horizontal.
//
// Geometry: the scroll view is placed by its lower-left corner (like a layer) and its content
// size is the view size. Its children go into content(), a node of the inner size (never smaller
// than the view) whose lower-left corner sits at offset() in the view's space. So children sit
// in the inner content's coordinates, and every conversion through content() (toWorld,
// toLocal, hit tests) includes the scroll offset. Offsets run from minOffset() to 0 along the
// axis: a vertical view at minOffset shows the top of its content, at 0 the bottom; a
// horizontal one at 0 shows the left end, at minOffset the right end. A new view shows the top
// (vertical) or the left end (horizontal); growing the inner size keeps the top edge in place.
//
// Touches and buttons inside: a touch that begins inside the visible rectangle is followed by
// the view's own listener, a container listener (see TouchListener): it hears touches even
// when a button, menu or other swallowing widget inside the view took them, and it claims them
// too; it refuses touches that a swallowing widget outside the view took. It swallows the
// touches it claims, so the scene behind does not hear drags on the view. Once the finger has
// moved 8 design units along the axis the touch becomes a scroll: every widget inside the view
// that holds the touch has its claim cancelled (a button's phase is then Cancelled, a menu item
// is not called back), so scrolling never launches anything. Buttons and items inside are hit
// only inside the visible rectangle (the view is a TouchGate).
//
// Motion: with bounce on, the content can be dragged past its ends (with resistance) and
// springs back on release; without it, it stops at the ends. A flick glides on and slows down.
// jumpTo() moves to an end at once; scrollTo() over a time with ease-out. These work while the
// view is disabled (disabled only ignores the finger) and stop when a finger takes hold.
// The view keeps a per-frame callback of its own (do not schedule another on it).
//
// Drawing: with clipping on, content is clipped to the view's rectangle in design space (the
// bounding box of the view if it is rotated). The scroll bar is a thin bar along the right
// (vertical) or bottom (horizontal) edge, shown while the content is larger than the view.
#pragma once

#include <memory>

#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/touch_gate.h"

namespace eng {

enum class ScrollDirection { Vertical, Horizontal };
enum class ScrollEnd { Top, Bottom, Left, Right };

/// Everything a scroll view is made from.
struct ScrollViewDef {
    ScrollDirection direction = ScrollDirection::Vertical;
    Size viewSize = kDesignSize;  ///< design units
    Size innerSize;               ///< grown to at least the view size
    bool bounce = true;
    bool clipping = true;
    bool scrollBar = true;
    bool enabled = true;
};

class ScrollView : public Node, public TouchGate {
public:
    explicit ScrollView(const ScrollViewDef& def = {});
    static std::unique_ptr<ScrollView> create(const ScrollViewDef& def = {}) {
        return std::make_unique<ScrollView>(def);
    }

    /// Where children go (owned by the view; do not remove it).
    Node* content() const { return m_content; }
    ScrollDirection direction() const { return m_direction; }

    Size viewSize() const { return contentSize(); }
    void setViewSize(Size s) { setContentSize(s); }
    /// The view size; the inner size grows to match if it was smaller.
    void setContentSize(Size s) override;
    Size innerSize() const { return m_content->contentSize(); }
    void setInnerSize(Size s);

    bool bounce() const { return m_bounce; }
    void setBounce(bool on) { m_bounce = on; }
    bool clipping() const { return m_clipping; }
    void setClipping(bool on) { m_clipping = on; }
    bool scrollBar() const { return m_scrollBar; }
    void setScrollBar(bool on) { m_scrollBar = on; }
    bool isEnabled() const { return m_enabled; }
    /// Disabling lets go of a finger that holds the view (the content settles).
    void setEnabled(bool on);

    /// The content's lower-left corner in the view's space.
    Vec2 offset() const { return m_content->position(); }
    /// Moves the content at once, clamped to the ends; stops any motion.
    void setOffset(Vec2 offset);
    /// The far end of the offset range along the axis (0 or negative).
    float minOffset() const;
    /// Shows an end at once. Ends across the axis (Left on a vertical view) are ignored.
    void jumpTo(ScrollEnd end);
    /// Scrolls to an end over `seconds` with ease-out (at once for 0).
    void scrollTo(ScrollEnd end, float seconds);

    /// A finger drags the content.
    bool isDragging() const { return m_dragging; }
    /// Dragged, gliding, springing back or scrolling to an end.
    bool isMoving() const { return m_dragging || m_gliding || m_animating; }

    /// Touches reach the view and what is inside it only while it is enabled, and only inside
    /// the visible rectangle.
    bool admitsTouchAt(Vec2 world) const override;
    void visit(DrawContext& ctx, const Affine& parentWorld) const override;

private:
    int axis() const { return m_direction == ScrollDirection::Vertical ? 1 : 0; }
    float along(Vec2 v) const { return axis() ? v.y : v.x; }
    float axisOffset() const { return along(offset()); }
    void setAxisOffset(float p);
    float clamp(float p) const;
    float endOffset(ScrollEnd end, bool& valid) const;
    void stopMotion();
    void update(float dt);
    void drawScrollBar(DrawContext& ctx, const Affine& world) const;

    bool began(const Touch& t);
    void moved(const Touch& t);
    void ended(const Touch& t);

    Node* m_content = nullptr;
    ScrollDirection m_direction;
    bool m_bounce, m_clipping, m_scrollBar, m_enabled;

    double m_clock = 0;       // seconds of running time, for the finger's speed
    bool m_tracking = false;  // the view holds the current touch
    bool m_dragging = false;  // ...and it has become a scroll
    float m_grabPosition = 0; // offset along the axis at touch-down
    float m_grabAt = 0;       // the finger along the axis (view space) at touch-down
    float m_lastPosition = 0;
    double m_lastMove = 0;
    float m_velocity = 0;     // view units per second along the axis
    bool m_gliding = false;
    bool m_animating = false;
    float m_animFrom = 0, m_animTo = 0, m_animTime = 0, m_animElapsed = 0;
};

}  // namespace eng

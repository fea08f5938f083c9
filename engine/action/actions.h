// The action vocabulary as short factory functions, so a scene reads
//     sprite->run(sequence(moveBy(0.5f, {0, 40}), delay(1), call([this] { Next(); })));
// Durations are seconds, angles degrees (clockwise), opacity 0..255.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/action/composite.h"
#include "engine/action/ease.h"
#include "engine/action/instant.h"
#include "engine/action/progress.h"
#include "engine/action/timed.h"

namespace eng {

// ---- timed ----------------------------------------------------------------------------
inline std::unique_ptr<TimedAction> delay(float d) { return std::make_unique<Delay>(d); }
// The last argument tells MoveTo whether the vector is a target or an offset. From (100, 50),
// moveTo with {0, 40} ends at (0, 40), while moveBy ends at (100, 90).
inline std::unique_ptr<TimedAction> moveTo(float d, Vec2 p) { return std::make_unique<MoveTo>(d, p, false); }
inline std::unique_ptr<TimedAction> moveBy(float d, Vec2 v) { return std::make_unique<MoveTo>(d, v, true); }
inline std::unique_ptr<TimedAction> jumpTo(float d, Vec2 p, float height, int hops) {
    return std::make_unique<JumpTo>(d, p, height, hops, false);
}
// An offset of {0, 0} makes the node hop on the spot, which is how the hint arrow bobs.
inline std::unique_ptr<TimedAction> jumpBy(float d, Vec2 v, float height, int hops) {
    return std::make_unique<JumpTo>(d, v, height, hops, true);
}
// One factor serves both axes, so a node with unequal scales ends up uniform; use the overload
// with two factors to keep them apart.
inline std::unique_ptr<TimedAction> scaleTo(float d, float s) { return std::make_unique<ScaleTo>(d, s, s, false); }
inline std::unique_ptr<TimedAction> scaleTo(float d, float sx, float sy) {
    return std::make_unique<ScaleTo>(d, sx, sy, false);
}
inline std::unique_ptr<TimedAction> scaleBy(float d, float s) { return std::make_unique<ScaleTo>(d, s, s, true); }
inline std::unique_ptr<TimedAction> scaleBy(float d, float sx, float sy) {
    return std::make_unique<ScaleTo>(d, sx, sy, true);
}
// Of the two flags, the first makes the angle relative and the second turns about the vertical
// axis. The four rotation factories cover the four combinations.
inline std::unique_ptr<TimedAction> rotateTo(float d, float deg) {
    return std::make_unique<RotateTo>(d, deg, false, false);
}
inline std::unique_ptr<TimedAction> rotateBy(float d, float deg) {
    return std::make_unique<RotateTo>(d, deg, true, false);
}
/// Turning about the vertical axis (the picture narrows to an edge at 90 degrees).
inline std::unique_ptr<TimedAction> turnYTo(float d, float deg) {
    return std::make_unique<RotateTo>(d, deg, false, true);
}
inline std::unique_ptr<TimedAction> turnYBy(float d, float deg) {
    return std::make_unique<RotateTo>(d, deg, true, true);
}
// The opacity is a single byte, so a larger number wraps round: 256 arrives as 0, fully
// transparent.
inline std::unique_ptr<TimedAction> fadeTo(float d, std::uint8_t opacity) {
    return std::make_unique<FadeTo>(d, opacity);
}
inline std::unique_ptr<TimedAction> fadeIn(float d) { return fadeTo(d, 255); }
inline std::unique_ptr<TimedAction> fadeOut(float d) { return fadeTo(d, 0); }
inline std::unique_ptr<TimedAction> tintTo(float d, Color3 c) { return std::make_unique<TintTo>(d, c); }

// ---- instant --------------------------------------------------------------------------
inline ActionPtr show() { return std::make_unique<ShowAction>(true); }
// The instant factories return ActionPtr rather than a TimedAction pointer, so the compiler
// rejects them as input to the easing functions.
inline ActionPtr hide() { return std::make_unique<ShowAction>(false); }
inline ActionPtr toggleVisibility() { return std::make_unique<ToggleVisibility>(); }
inline ActionPtr place(Vec2 p) { return std::make_unique<PlaceAction>(p); }
inline ActionPtr flipX(bool on) { return std::make_unique<FlipAction>(on); }
// The function is stored and runs when the action's turn comes, not while the chain is being
// built. Anything it captures by pointer or reference must still exist then.
inline ActionPtr call(std::function<void()> fn) { return std::make_unique<CallAction>(std::move(fn)); }
inline ActionPtr removeSelf() { return std::make_unique<RemoveSelf>(); }

// ---- composites -----------------------------------------------------------------------
namespace detail {
// Turns a mixed list of timed and instant actions into one vector of the common pointer type. The
// parts are moved in, because a braced vector initialiser would have to copy them and unique_ptr
// cannot be copied. The fold over the comma operator pushes from left to right, so the order
// written is the order kept.
template <class... A>
std::vector<ActionPtr> collect(A&&... parts) {
    std::vector<ActionPtr> v;
    v.reserve(sizeof...(parts));
    (v.push_back(ActionPtr(std::forward<A>(parts))), ...);
    return v;
}
}  // namespace detail

// Takes ownership of its parts: temporaries go in directly, but a timed action held in a variable
// needs std::move or the call does not compile.
template <class... A>
ActionPtr sequence(A&&... parts) {
    return std::make_unique<Sequence>(detail::collect(std::forward<A>(parts)...));
}
// For chains whose length is known only at run time. A moved vector matches the template above
// equally well, and the language then prefers this plain function, so the vector is not mistaken
// for a single part.
inline ActionPtr sequence(std::vector<ActionPtr> parts) { return std::make_unique<Sequence>(std::move(parts)); }
template <class... A>
ActionPtr spawn(A&&... parts) {
    return std::make_unique<Spawn>(detail::collect(std::forward<A>(parts)...));
}
// Chosen over the template for a moved vector by the same rule as in sequence.
inline ActionPtr spawn(std::vector<ActionPtr> parts) { return std::make_unique<Spawn>(std::move(parts)); }
/// `times` iterations; 4294967295 (what -1 becomes as an unsigned count) is as good as forever.
inline ActionPtr repeat(ActionPtr a, std::uint64_t times) { return std::make_unique<Repeat>(std::move(a), times); }
// Give it no successor in a sequence, since the repeat does not finish and hand over.
inline ActionPtr forever(ActionPtr a) { return std::make_unique<Repeat>(std::move(a), Repeat::kForever); }

// ---- easing ---------------------------------------------------------------------------
inline std::unique_ptr<TimedAction> easeBackIn(std::unique_ptr<TimedAction> a) {
    // Easing takes and returns a TimedAction, so an eased action can itself go into a sequence or
    // be eased again. A whole sequence cannot be eased, because it is only an ActionPtr; ease its
    // timed parts one by one.
    return std::make_unique<Eased>(std::move(a), ease::backIn);
}
inline std::unique_ptr<TimedAction> easeBackOut(std::unique_ptr<TimedAction> a) {
    return std::make_unique<Eased>(std::move(a), ease::backOut);
}
inline std::unique_ptr<TimedAction> easeBackInOut(std::unique_ptr<TimedAction> a) {
    return std::make_unique<Eased>(std::move(a), ease::backInOut);
}
inline std::unique_ptr<TimedAction> easeBounceOut(std::unique_ptr<TimedAction> a) {
    return std::make_unique<Eased>(std::move(a), ease::bounceOut);
}
inline std::unique_ptr<TimedAction> easeSineInOut(std::unique_ptr<TimedAction> a) {
    return std::make_unique<Eased>(std::move(a), ease::sineInOut);
}
// The plain name stands for the quadratic curve.
inline std::unique_ptr<TimedAction> easeOut(std::unique_ptr<TimedAction> a) {
    return std::make_unique<Eased>(std::move(a), ease::quadOut);
}

}  // namespace eng

// Input as the game sees it: single touches in design units, the back key, the accelerometer.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Schedulable;

/// One finger. Locations are in design units of the whole screen (origin bottom left); a node
/// converts them with Node::toLocal.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;
    /// Set when the touch ends without a release of its own: the platform cancelled it, or a
    /// container took it over (EventDispatcher::cancelClaims).
    bool cancelled = false;
    /// For container listeners only: the owner of the listener that swallowed this touch above
    /// them (nullptr when nobody did).
    const Schedulable* swallowedBy = nullptr;
};

/// Key codes the engine reports (the numbers appear in the game's log lines).
enum class Key : int {
    None = 0,
    Back = 6,    // the phone's back key (Escape or Backspace on a desktop)
    Menu = 15,
    Enter = 35,
    Space = 62,
};

/// Device acceleration in g along the screen's axes (x right, y up, z out of the screen).
struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

/// One-by-one touch listener. `onBegan` returning true claims the touch: only then do
/// `onMoved` and `onEnded` follow. A cancelled touch is delivered to `onEnded`.
/// A claiming listener with `swallow` set hides the touch from the listeners below it, except
/// from `container` listeners: those still hear it, with Touch::swallowedBy naming who took it,
/// so that a scroll container can follow a drag that began on one of its own buttons (it claims
/// only when that owner lies inside it, and may then cancel the button's claim).
struct TouchListener {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    bool swallow = false;
    bool enabled = true;
    bool container = false;
};

/// All-at-once touch listener: receives every touch of the gesture (here always one).
struct MultiTouchListener {
    std::function<void(const std::vector<Touch>&)> onBegan;
    std::function<void(const std::vector<Touch>&)> onMoved;
    std::function<void(const std::vector<Touch>&)> onEnded;
    bool enabled = true;
};

struct KeyListener {
    std::function<void(Key)> onPressed;
    std::function<void(Key)> onReleased;
    bool enabled = true;
};

struct AccelListener {
    std::function<void(const Acceleration&)> onAccel;
    bool enabled = true;
};

}  // namespace eng

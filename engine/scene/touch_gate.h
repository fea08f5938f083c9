// Whether a touch may reach a widget. Every widget that takes touches (buttons, menus and their
// items, scroll views, rectangle clipping groups) is a TouchGate: it can refuse a touch meant
// for itself or for anything inside it (when disabled, or, for containers that clip, when the
// point lies outside the part that shows). A hit test asks every gate on the way up.
#pragma once

#include "engine/core/math.h"

namespace eng {

class Node;

class TouchGate {
public:
    virtual ~TouchGate() = default;
    /// Whether a touch at `world` (design units) may reach this node and its descendants.
    virtual bool admitsTouchAt(Vec2 world) const = 0;
};

/// True when a touch at `world` may reach `node`: it and every ancestor are visible, none is
/// at scale 0 (nothing on the way collapses the picture), and every gate on the way, the node's
/// own included, admits the point.
bool touchReaches(const Node& node, Vec2 world);

/// True when `world` falls inside `node`'s content rectangle (0, 0, content size), through
/// every ancestor's transform: what is drawn is what is hit.
bool touchInside(const Node& node, Vec2 world);

/// True when `node` is `ancestor` or lies under it.
bool isInside(const Node& node, const Node& ancestor);

}  // namespace eng

/*
 * Hit-test helpers that climb the parent links from a node or map a world point into its space.
 */
#include "engine/scene/touch_gate.h"

#include "engine/scene/node.h"

namespace eng {

bool touchReaches(const Node& node, Vec2 world) {
    if (!node.isVisibleInTree()) return false;
    // Zero means a flattened transform with no inverse, so the point has no local position;
    // infinite or NaN values are refused as well.
    const float det = node.nodeToWorld().determinant();
    if (det == 0.0f || !std::isfinite(det)) return false;
    for (const Node* n = &node; n; n = n->parent()) {
        const auto* gate = dynamic_cast<const TouchGate*>(n);
        if (gate && !gate->admitsTouchAt(world)) return false;
    }
    return true;
}

bool touchInside(const Node& node, Vec2 world) {
    const Size s = node.contentSize();
    return Rect{0, 0, s.width, s.height}.contains(node.toLocal(world));
}

bool isInside(const Node& node, const Node& ancestor) {
    for (const Node* n = &node; n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

}  // namespace eng

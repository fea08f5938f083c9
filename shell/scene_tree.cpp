/*
 * Turns a live node and its subtree into nested JSON by recursion, one object for each node, with
 * children in the order forEachChild visits them. Each box goes from the parent's space to world
 * space and then into the root's. The nodes are only read, never changed.
 */
#include "shell/scene_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/label.h"
#include "engine/scene/node.h"

namespace shell {
namespace {

double rounded(float v) {
    const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    // For example, -0.0004 scales to -0.4 and rounds to -0, which compares equal to 0 and so
    // leaves as plain 0.0.
    return r == 0 ? 0.0 : r;  // no "-0"
}

// The node's bounding box (parent space) in the root's space: its corners through the parent's
// and the root's transforms, so a rotated or scaled root still gives boxes that `tap` hits.
nlohmann::json box(const eng::Node& node, const eng::Node* root) {
    const eng::Rect r = node.boundingBox();
    const eng::Vec2 corners[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()},
                                  {r.maxX(), r.maxY()}};
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        // A node without a parent has no transform to apply, so its corners count as world points
        // already.
        eng::Vec2 p = node.parent() ? node.parent()->toWorld(corners[i]) : corners[i];
        if (root) p = root->toLocal(p);
        // The first corner seeds both extremes; starting from the zeros above would stretch each
        // box to the origin.
        if (i == 0) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
        } else {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    return {rounded(x0), rounded(y0), rounded(x1 - x0), rounded(y1 - y0)};
}

}  // namespace

nlohmann::json describeNode(const eng::Node& node, const eng::Node* root) {
    nlohmann::json j;
    j["name"] = node.name();
    j["class"] = node.className();
    j["picture"] = node.pictureName();
    // Other nodes get no "text" key at all, so a reader must test for it.
    if (dynamic_cast<const eng::Label*>(&node)) j["text"] = node.text();
    j["tag"] = node.tag();
    j["position"] = {rounded(node.positionX()), rounded(node.positionY())};
    j["scale"] = {rounded(node.scaleX()), rounded(node.scaleY())};
    j["rotation"] = rounded(node.rotation());
    j["opacity"] = node.opacity();
    j["visible"] = node.isVisible();
    j["box"] = box(node, root);
    nlohmann::json children = nlohmann::json::array();
    node.forEachChild([&](const eng::Node& c) { children.push_back(describeNode(c, root)); });
    j["children"] = std::move(children);
    return j;
}

}  // namespace shell

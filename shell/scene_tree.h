// The scene tree as the `tree` trace event shows it: for each node its name, class, picture,
// text (labels only), tag, position (in its parent), scale [x, y], rotation, opacity, visible,
// box (its bounding box as [x, y, width, height] in the root layer's design units, the units
// a script's `tap` takes) and children, in draw order. Numbers are rounded to 0.001.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Node;
}

namespace shell {

/// The node and its subtree; `root` is the layer whose units the boxes are given in (nullptr:
/// design units of the whole screen).
nlohmann::json describeNode(const eng::Node& node, const eng::Node* root);

}  // namespace shell

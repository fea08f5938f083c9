// Layers and scenes: design-sized (640 x 1136) nodes placed by their lower-left corner that
// scale and rotate about their anchor (the centre by default). A scene is the root the director
// runs; a layer is the usual root of a screen's content inside it.
#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace eng {

constexpr Size kDesignSize{640.0f, 1136.0f};

class Layer : public Node {
public:
    Layer();
    static std::unique_ptr<Layer> create() { return std::make_unique<Layer>(); }
};

/// The root the director runs. Building one changes nothing outside it: the director switches
/// input on when it starts the scene, not when the scene is made (see Director).
class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    /// The first child: the screen's root layer, by convention.
    Node* rootLayer() const { return childCount() ? childAt(0) : nullptr; }

    /// The director runs these when the scene starts and stops running.
    void enter();
    void exit();
};

/// A rectangle of flat colour (of its content size), such as a dimming curtain.
class ColorRect : public Node {
public:
    explicit ColorRect(Color3 color = kBlack, Size size = kDesignSize);
    static std::unique_ptr<ColorRect> create(Color3 color = kBlack, Size size = kDesignSize) {
        return std::make_unique<ColorRect>(color, size);
    }
    void draw(DrawContext& ctx, const Affine& world) const override;
};

}  // namespace eng

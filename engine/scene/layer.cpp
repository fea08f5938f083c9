/*
 * Gives layers and scenes the design size and corner placement, keeps a scene from being entered
 * or left twice in a row, and draws flat-coloured rectangles.
 */
#include "engine/scene/layer.h"

#include "engine/scene/sprite.h"

namespace eng {

Layer::Layer() {
    setContentSize(kDesignSize);
    setCornerPlaced(true);
}

Scene::Scene() {
    setContentSize(kDesignSize);
    setCornerPlaced(true);
}

void Scene::enter() {
    if (!isRunning()) enterTree();
}

void Scene::exit() {
    if (isRunning()) exitTree();
}

ColorRect::ColorRect(Color3 color, Size size) {
    setColor(color);
    setContentSize(size);
    setAnchor({0, 0});
}

void ColorRect::draw(DrawContext& ctx, const Affine& world) const {
    if (opacity() == 0) return;
    static constexpr float uv[4] = {0, 0, 1, 1};
    // Texture 0 means no picture, so the quad shows the plain draw colour.
    drawQuad(ctx, world, contentSize(), 0, uv, drawColor());
}

}  // namespace eng

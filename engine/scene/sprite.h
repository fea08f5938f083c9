// A node that shows a picture (or part of one). Its content size is the picture's size in
// pixels, read as design units. A sprite whose picture cannot be loaded shows the texture cache's
// placeholder, at the size the asset pack declares for the picture (engine/media/placeholder.h).
#pragma once

#include <memory>
#include <string>

#include "engine/media/draw_list.h"
#include "engine/media/texture.h"
#include "engine/scene/node.h"

namespace eng {

class Sprite : public Node {
public:
    Sprite() = default;
    /// A sprite of the named picture from the asset folder (empty name: no picture).
    static std::unique_ptr<Sprite> create(const std::string& file = {});
    static std::unique_ptr<Sprite> create(TextureRef texture);

    /// Replaces the picture; the content size follows. A file that cannot be loaded shows as a
    /// placeholder (logged once). Returns whether the new picture is shown (false: empty name).
    bool setPicture(const std::string& file);
    /// Shows `texture` (whole, or the `region` in pixels, origin top-left). nullptr clears it.
    void setTexture(TextureRef texture);
    void setTexture(TextureRef texture, Rect region);
    const TextureRef& texture() const { return m_texture; }
    Rect region() const { return m_region; }

    /// Mirrors the picture left to right when drawn (geometry and hit tests are unchanged).
    bool flippedX() const { return m_flipX; }
    void setFlippedX(bool on) { m_flipX = on; flipUv(); }
    bool flippedY() const { return m_flipY; }
    void setFlippedY(bool on) { m_flipY = on; flipUv(); }

    Blend blend() const { return m_blend; }
    void setBlend(Blend b) { m_blend = b; }

    void draw(DrawContext& ctx, const Affine& world) const override;
    std::string pictureName() const override;

    /// Whether draw puts anything in the list: a picture with pixels, not fully transparent.
    bool showsPicture() const { return m_drawable && opacity() != 0; }
    /// The picture's quad through `world` (draw without the checks of showsPicture).
    void drawPicture(DrawContext& ctx, const Affine& world) const;

private:
    void flipUv();

    // What drawing reads first, next to the node's own (see Node).
    float m_drawUv[4] = {0, 0, 1, 1};  // the region in texture coordinates, mirrored as the flips ask
    int m_textureId = 0;
    Blend m_blend = Blend::Alpha;
    bool m_drawable = false;  // a picture with pixels: worked out with the texture, not each frame
    bool m_flipX = false;
    bool m_flipY = false;
    TextureRef m_texture;
    Rect m_region;
    float m_uv[4] = {0, 0, 1, 1};  // the region in texture coordinates, worked out once
};

/// Draws the rectangle (0, 0, size) of `world` space with `tex` (or flat colour for 0).
inline void drawQuad(DrawContext& ctx, const Affine& world, Size size, int tex, const float uv[4], Color4 color,
                     Blend blend = Blend::Alpha) {
    // world.apply of the four corners, without the products by zero: the same sums, fewer steps.
    const float aw = world.a * size.width, bw = world.b * size.width;
    const float ch = world.c * size.height, dh = world.d * size.height;
    const Vec2 corners[4] = {{world.tx, world.ty},
                             {aw + world.tx, bw + world.ty},
                             {ch + world.tx, dh + world.ty},
                             {(aw + ch) + world.tx, (bw + dh) + world.ty}};
    ctx.list.quad(tex, blend, corners, uv, color);
}

inline void Sprite::drawPicture(DrawContext& ctx, const Affine& world) const {
    drawQuad(ctx, world, contentSize(), m_textureId, m_drawUv, drawColor(), m_blend);
}

}  // namespace eng

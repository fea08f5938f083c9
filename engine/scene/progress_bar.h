// A bar progress indicator: shows the part of a picture that the percentage covers.
//
// The midpoint (a point of the picture's unit square) is where the bar grows from; the change
// rate says which axes grow with the percentage (1) and which stay whole (0). So change rate
// (1, 0) with midpoint (0, y) fills left to right, midpoint (1, y) right to left; change rate
// (0, 1) with midpoint (x, 0) fills bottom to top; a midpoint of 0.5 grows from the middle out.
// The covered part is drawn as one quad cropped in place and in texture coordinates, through
// the node's full transform, so a bar in a frame rotated by 90 degrees fills along the frame.
// The content size is the picture's size; a picture that cannot be loaded is the texture cache's
// placeholder of its declared size (logged once).
#pragma once

#include <memory>
#include <string>

#include "engine/media/texture.h"
#include "engine/scene/node.h"

namespace eng {

class ProgressBar : public Node {
public:
    ProgressBar() = default;
    /// A bar over the named picture, at 0 %, filling left to right.
    static std::unique_ptr<ProgressBar> create(const std::string& file);
    static std::unique_ptr<ProgressBar> create(TextureRef texture);

    void setPicture(TextureRef texture);
    const TextureRef& texture() const { return m_texture; }

    /// 0..100; values outside are clamped (NaN reads as 0).
    float percentage() const { return m_percent; }
    void setPercentage(float percent);

    Vec2 midpoint() const { return m_midpoint; }
    void setMidpoint(Vec2 m);
    Vec2 changeRate() const { return m_rate; }
    void setChangeRate(Vec2 r);

    /// The covered part in the picture's unit square (origin bottom left).
    Rect coveredPart() const;

    void draw(DrawContext& ctx, const Affine& world) const override;
    std::string pictureName() const override;

private:
    TextureRef m_texture;
    float m_percent = 0;
    Vec2 m_midpoint{0, 0};
    Vec2 m_rate{1, 0};
};

}  // namespace eng

/*
 * Draws a picture cut down to the part that a percentage uncovers. The setters clamp their input,
 * coveredPart turns it into a rectangle in unit coordinates, and draw uses that one rectangle for
 * both the corners and the texture coordinates, so the picture is cropped, not squeezed.
 */
#include "engine/scene/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/media/draw_list.h"

namespace eng {
namespace {

// The finite test comes first because clamp would let NaN through.
float unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

std::unique_ptr<ProgressBar> ProgressBar::create(const std::string& file) {
    return create(textures().get(file));
}

std::unique_ptr<ProgressBar> ProgressBar::create(TextureRef texture) {
    auto bar = std::make_unique<ProgressBar>();
    bar->setPicture(std::move(texture));
    return bar;
}

void ProgressBar::setPicture(TextureRef texture) {
    m_texture = std::move(texture);
    setContentSize(m_texture ? m_texture->size() : Size{});
}

void ProgressBar::setPercentage(float percent) {
    m_percent = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
}

void ProgressBar::setMidpoint(Vec2 m) { m_midpoint = {unit(m.x), unit(m.y)}; }
void ProgressBar::setChangeRate(Vec2 r) { m_rate = {unit(r.x), unit(r.y)}; }

Rect ProgressBar::coveredPart() const {
    // Along each axis the covered length is f = rate * p + (1 - rate), split around the
    // midpoint in proportion: [m - f m, m + f (1 - m)].
    const float p = m_percent / 100.0f;
    const float fx = m_rate.x * p + (1.0f - m_rate.x);
    // At 50 percent with rate (1, 0) and midpoint (0.5, 0), fx is 0.5, fy is 1 and x0 is 0.25: the
    // middle half at full height. An axis with rate 0 stays full.
    const float fy = m_rate.y * p + (1.0f - m_rate.y);
    const float x0 = m_midpoint.x * (1.0f - fx), y0 = m_midpoint.y * (1.0f - fy);
    return {x0, y0, fx, fy};
}

void ProgressBar::draw(DrawContext& ctx, const Affine& world) const {
    if (!m_texture || opacity() == 0) return;
    const Rect part = coveredPart();
    if (part.size.width <= 0 || part.size.height <= 0) return;
    const Size s = contentSize();
    const Rect r{part.minX() * s.width, part.minY() * s.height, part.size.width * s.width,
                 part.size.height * s.height};
    const Vec2 corners[4] = {world.apply({r.minX(), r.minY()}), world.apply({r.maxX(), r.minY()}),
                             world.apply({r.minX(), r.maxY()}), world.apply({r.maxX(), r.maxY()})};
    // Texture v runs down from the picture's top row.
    const float uv[4] = {part.minX(), 1.0f - part.maxY(), part.maxX(), 1.0f - part.minY()};
    ctx.list.quad(m_texture->id(), Blend::Alpha, corners, uv, drawColor());
}

std::string ProgressBar::pictureName() const { return m_texture ? m_texture->name() : std::string{}; }

}  // namespace eng

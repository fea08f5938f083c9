/*
 * Turns a texture and a pixel region into cached values, so drawing need not consult the texture.
 * Every way of setting a picture ends in the two-argument setTexture, which works out coordinates,
 * id, drawable flag and content size together. The flips only reorder stored coordinates, and draw
 * emits the quad from the results.
 */
#include "engine/scene/sprite.h"

#include <utility>

namespace eng {

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = std::make_unique<Sprite>();
    if (!file.empty()) s->setTexture(textures().get(file));
    return s;
}

std::unique_ptr<Sprite> Sprite::create(TextureRef texture) {
    auto s = std::make_unique<Sprite>();
    s->setTexture(std::move(texture));
    return s;
}

bool Sprite::setPicture(const std::string& file) {
    TextureRef t = textures().get(file);
    if (!t) return false;  // logged by the cache; keep what is shown
    setTexture(std::move(t));
    return true;
}

void Sprite::setTexture(TextureRef texture) {
    // Measured before the move below, which may leave the parameter empty.
    const Rect whole = texture ? Rect{0, 0, texture->size().width, texture->size().height} : Rect{};
    setTexture(std::move(texture), whole);
}

void Sprite::setTexture(TextureRef texture, Rect region) {
    m_texture = std::move(texture);
    m_region = m_texture ? region : Rect{};
    if (m_texture && m_texture->width() > 0 && m_texture->height() > 0) {
        const float tw = m_texture->size().width, th = m_texture->size().height;
        // Pixels become fractions of the texture: x from 50 to 100 in one 200 wide gives 0.25 to
        // 0.5.
        m_uv[0] = m_region.minX() / tw;
        m_uv[1] = m_region.minY() / th;
        m_uv[2] = m_region.maxX() / tw;
        m_uv[3] = m_region.maxY() / th;
    }
    flipUv();
    m_drawable = m_texture && m_texture->width() > 0 && m_texture->height() > 0;
    m_textureId = m_texture ? m_texture->id() : 0;
    setContentSize(m_region.size);
}

std::string Sprite::pictureName() const { return m_texture ? m_texture->name() : std::string{}; }

void Sprite::flipUv() {
    // Built from m_uv each time, so calling this again never undoes a mirror.
    m_drawUv[0] = m_flipX ? m_uv[2] : m_uv[0];
    m_drawUv[2] = m_flipX ? m_uv[0] : m_uv[2];
    m_drawUv[1] = m_flipY ? m_uv[3] : m_uv[1];
    m_drawUv[3] = m_flipY ? m_uv[1] : m_uv[3];
}

void Sprite::draw(DrawContext& ctx, const Affine& world) const {
    if (showsPicture()) drawPicture(ctx, world);
}

}  // namespace eng

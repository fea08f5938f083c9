/*
 * Renders text into a texture of the label's own and draws it as one quad. create fills the fields
 * and renders once; each setter returns early on an unchanged value, otherwise it stores the value
 * and renders again. A failed render is therefore not tried again until some property changes.
 */
#include "engine/scene/label.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"

namespace eng {

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    auto l = std::make_unique<Label>();
    l->m_font = font;
    l->m_spec.text = text;
    l->m_spec.size = size;
    l->render();
    return l;
}

void Label::setText(const std::string& text) {
    if (text == m_spec.text) return;
    m_spec.text = text;
    render();
}

void Label::setFont(const std::string& font) {
    if (font == m_font) return;
    m_font = font;
    render();
}

void Label::setFontSize(float size) {
    if (size == m_spec.size) return;
    m_spec.size = size;
    render();
}

void Label::setBold(bool bold) {
    if (bold == m_spec.bold) return;
    m_spec.bold = bold;
    render();
}

void Label::setAlign(TextAlign align) {
    if (align == m_spec.align) return;
    m_spec.align = align;
    render();
}

void Label::setWrapWidth(float width) {
    if (width == m_spec.wrapWidth) return;
    m_spec.wrapWidth = width;
    render();
}

// The old texture and size go first, so every early return leaves an empty label of size 0 that
// draw skips. Empty text returns before the font check, so it logs nothing.
void Label::render() {
    m_texture.reset();
    setContentSize({0, 0});
    if (m_spec.text.empty()) return;
    if (!assetExists(m_font)) {
        logOnce("FONT:" + m_font, "FONT: cannot load \"%s\"", m_font.c_str());
        return;
    }
    m_spec.fontPath = assetPath(m_font);
    // As many pixels a unit as the pictures have: sharp on a big screen, the same size.
    m_spec.scale = textures().contentScale();
    const ImageInfo info = imageProvider().renderText(m_spec);
    if (info.id == 0) {
        // Uses the same key as the missing-file case, so a font is reported once whichever failure
        // comes first.
        logOnce("FONT:" + m_font, "FONT: cannot render with \"%s\"", m_font.c_str());
        return;
    }
    // Not cached by name: each label owns its rendered text.
    m_texture = std::make_shared<const Texture>(std::string{}, info.id, info.width, info.height, false, info.design);
    setContentSize(m_texture->size());
}

void Label::draw(DrawContext& ctx, const Affine& world) const {
    if (!m_texture || opacity() == 0) return;
    static constexpr float uv[4] = {0, 0, 1, 1};
    drawQuad(ctx, world, contentSize(), m_texture->id(), uv, drawColor());
}

}  // namespace eng

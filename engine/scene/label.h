// A line (or lines) of text from a TrueType font file. The text is rendered into a picture once
// per change of text, font, size, boldness or alignment, never per frame; colour and opacity
// tint it like any picture. Default anchor: the centre. A missing font gives an empty label
// (logged once). The picture has the content scale's pixels a unit (engine/media/texture.h);
// the label's size is the text's at one pixel a unit whatever the scale.
#pragma once

#include <memory>
#include <string>

#include "engine/media/image_provider.h"
#include "engine/media/texture.h"
#include "engine/scene/node.h"

namespace eng {

class Label : public Node {
public:
    Label() = default;
    /// `font` is a font file in the asset folder ("Toadler.ttf"); `size` in design units.
    static std::unique_ptr<Label> create(const std::string& text, const std::string& font, float size);

    void setText(const std::string& text);
    const std::string& string() const { return m_spec.text; }
    void setFont(const std::string& font);
    void setFontSize(float size);
    void setBold(bool bold);
    void setAlign(TextAlign align);
    /// Wrap lines to this width (0: no wrapping).
    void setWrapWidth(float width);

    void draw(DrawContext& ctx, const Affine& world) const override;
    std::string text() const override { return m_spec.text; }

private:
    void render();

    std::string m_font;
    TextSpec m_spec;
    TextureRef m_texture;
};

}  // namespace eng

// What the scene needs from the backend to have pictures: decode an image file, render a text,
// upload raw pixels, release. Ids are the backend's; 0 means "nothing" (a failed load).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace eng {

enum class TextAlign { Left, Centre, Right };

struct TextSpec {
    std::string fontPath;   // full path of a TrueType file
    float size = 24;        // in design units (pixels of the rendered picture)
    std::string text;
    bool bold = false;
    TextAlign align = TextAlign::Centre;
    float wrapWidth = 0;    // 0: one line per '\n'-separated line, no wrapping
    /// Pixels of the picture per design unit (the content scale): the text is rendered at
    /// size x scale, and its size in design units stays the one it has at scale 1.
    int scale = 1;
};

struct ImageInfo {
    int id = 0;
    int width = 0;   // pixels
    int height = 0;
    Size design{};   // its size in design units when that is not its pixels (text at a scale)
};

class ImageProvider {
public:
    virtual ~ImageProvider() = default;
    /// Decodes a picture file (PNG, JPEG). id 0 when it is missing or broken.
    virtual ImageInfo loadImage(const std::string& path) = 0;
    /// Renders white text (the node's colour tints it). id 0 when the font is unusable.
    virtual ImageInfo renderText(const TextSpec& request) = 0;
    /// Uploads straight RGBA pixels, rows top to bottom.
    virtual ImageInfo fromPixels(const std::uint8_t* rgba, int width, int height) = 0;
    /// Decodes an encoded picture (PNG, JPEG) held in memory, such as a particle texture embedded
    /// in its file. id 0 when it is broken; a provider that cannot decode gives id 0 always.
    virtual ImageInfo decodeImage(const std::uint8_t* /*data*/, std::size_t /*size*/) { return {}; }
    virtual void release(int id) = 0;
};

/// A provider that decodes nothing: every picture is missing. The default until a backend runs.
class NullImageProvider : public ImageProvider {
public:
    ImageInfo loadImage(const std::string&) override { return {}; }
    ImageInfo renderText(const TextSpec&) override { return {}; }
    ImageInfo fromPixels(const std::uint8_t*, int, int) override { return {}; }
    ImageInfo decodeImage(const std::uint8_t*, std::size_t) override { return {}; }
    void release(int) override {}
};

void setImageProvider(ImageProvider* provider);  // nullptr: back to the null provider
ImageProvider& imageProvider();

}  // namespace eng

// Pictures shared by the sprites that show them. A Texture is loaded on first use and cached
// by file name (its size comes from the file's header at once; a window decodes its pixels on
// worker threads, see engine/backend/sdl/sdl_images.h); `TextureCache::purgeUnused` (run by
// the director at the end of every scene replacement) releases the ones no node holds any more. A picture that cannot be loaded becomes a
// placeholder of its declared size (engine/media/placeholder.h), logged once.
//
// Content scale: the screen's pixels per design unit decide it (1, or 2 above 1.25). At content
// scale S a picture NAME loads from `Sx/NAME` where the pack has that file (the same picture with
// the pixels that scale needs: twice as many for a background on a large screen, fewer for a
// picture the game always draws small), else from NAME. Its size in design units is always
// NAME's size in pixels, so layouts, hit tests and the tree are the same at every scale.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/media/placeholder.h"

namespace eng {

class Texture {
public:
    /// `width` x `height`: its pixels. `placeholder`: a stand-in pattern shown at the declared
    /// size of a picture that could not be loaded (its pixels are a small pattern, stretched).
    /// `design`: its size in design units when that is not its pixels (a content-scale variant).
    Texture(std::string name, int id, int width, int height, bool placeholder = false, Size design = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return m_name; }
    int id() const { return m_id; }
    /// Size in design units: a sprite's content size, and the units of regions of it.
    Size size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// The pixels held (size() times the pixels per design unit of the variant loaded).
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    bool placeholder() const { return m_placeholder; }

private:
    std::string m_name;
    int m_id;
    int m_width;
    int m_height;
    int m_pixelWidth;
    int m_pixelHeight;
    bool m_placeholder;
};

/// The content scale for a screen of `pixelsPerUnit` pixels per design unit: 2 above 1.25
/// (a picture of one pixel a unit would be stretched more than that), else 1.
int contentScaleFor(float pixelsPerUnit);

using TextureRef = std::shared_ptr<const Texture>;

class TextureCache {
public:
    /// The picture named `file` in the asset folder. When it is missing or broken: a
    /// placeholder of its declared size (logged once); nullptr only for an empty name.
    TextureRef get(const std::string& file);
    /// A picture from pixels, cached under `key` (particle textures embedded in files).
    TextureRef fromPixels(const std::string& key, const std::uint8_t* rgba, int width, int height);
    /// A picture decoded from an encoded image (PNG) in memory, cached under `key`; nullptr
    /// (logged once) when it does not decode.
    TextureRef fromEncoded(const std::string& key, const std::uint8_t* data, std::size_t size);
    /// True when `file` names a picture that can be loaded (not a placeholder).
    bool has(const std::string& file);
    /// The size the asset pack declares for `file` (its index of picture sizes), or nothing.
    std::optional<Size> declaredSize(const std::string& file);
    /// Loads pictures at content scale `scale` (1 or 2) from now on; pictures already held stay
    /// as they are (set it at start-up). clear() goes back to 1.
    void setContentScale(int scale) { m_contentScale = scale < 2 ? 1 : 2; }
    int contentScale() const { return m_contentScale; }
    /// Releases pictures nobody holds.
    void purgeUnused();
    void clear();
    std::size_t size() const { return m_entries.size(); }
    /// Memory of the decoded pictures held, at 4 bytes a pixel held.
    std::size_t bytes() const;

private:
    TextureRef placeholderFor(const std::string& file, const std::string& why);

    std::unordered_map<std::string, TextureRef> m_entries;
    std::string m_sizesRoot;  // the asset folder m_sizes was read from
    bool m_sizesRead = false;
    PictureSizes m_sizes;
    int m_contentScale = 1;
};

TextureCache& textures();

}  // namespace eng

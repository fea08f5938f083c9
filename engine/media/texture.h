// Pictures shared by the sprites that show them. A Texture is loaded on first use and cached
// by file name (its size comes from the file's header at once; a window decodes its pixels on
// worker threads, see engine/backend/sdl/sdl_images.h); `TextureCache::purgeUnused` (run by
// the director at the end of every scene replacement) releases the ones no node holds any more. A picture that cannot be loaded becomes a
// placeholder of its declared size (engine/media/placeholder.h), logged once.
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
    /// `placeholder`: a stand-in pattern shown at the declared size of a picture that could not
    /// be loaded (its pixels are a small pattern, stretched).
    Texture(std::string name, int id, int width, int height, bool placeholder = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return m_name; }
    int id() const { return m_id; }
    /// Size in pixels; a sprite's content size in design units is the same numbers.
    Size size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool placeholder() const { return m_placeholder; }

private:
    std::string m_name;
    int m_id;
    int m_width;
    int m_height;
    bool m_placeholder;
};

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
    /// Releases pictures nobody holds.
    void purgeUnused();
    void clear();
    std::size_t size() const { return m_entries.size(); }
    /// Memory of the decoded pictures held, at 4 bytes a pixel.
    std::size_t bytes() const;

private:
    TextureRef placeholderFor(const std::string& file, const std::string& why);

    std::unordered_map<std::string, TextureRef> m_entries;
    std::string m_sizesRoot;  // the asset folder m_sizes was read from
    bool m_sizesRead = false;
    PictureSizes m_sizes;
};

TextureCache& textures();

}  // namespace eng

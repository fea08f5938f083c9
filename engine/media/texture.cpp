/*
 * Loads pictures through the installed ImageProvider and shares them by name from one cache. get()
 * picks the content scale's variant or the plain file, checks its header and decodes it, and gives
 * a placeholder when a step fails; fromPixels and fromEncoded return nullptr instead. A Texture
 * releases its id through whichever provider is installed at that moment, so textures must go
 * before their provider is replaced.
 */
#include "engine/media/texture.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/echo.h"
#include "engine/media/image_provider.h"
#include "engine/media/picture_header.h"

namespace eng {
namespace {

ImageProvider*& providerSlot() {
    static ImageProvider* p = nullptr;
    return p;
}

}  // namespace

void setImageProvider(ImageProvider* provider) { providerSlot() = provider; }

ImageProvider& imageProvider() {
    static NullImageProvider fallback;
    ImageProvider* p = providerSlot();
    return p ? *p : fallback;
}

// The design size counts only when both sides are positive; otherwise the pixel size serves for
// layout too. A 1720x3000 variant of an 860x1500 picture has m_width 860 and m_pixelWidth 1720.
Texture::Texture(std::string name, int id, int width, int height, bool placeholder, Size design)
    : m_name(std::move(name)),
      m_id(id),
      m_width(design.width > 0 && design.height > 0 ? static_cast<int>(design.width) : width),
      m_height(design.width > 0 && design.height > 0 ? static_cast<int>(design.height) : height),
      m_pixelWidth(width),
      m_pixelHeight(height),
      m_placeholder(placeholder) {}

Texture::~Texture() {
    if (m_id != 0) imageProvider().release(m_id);
}

// A ratio of exactly 1.25 still gives 1; 1.5 gives 2.
int contentScaleFor(float pixelsPerUnit) { return pixelsPerUnit > 1.25f ? 2 : 1; }

TextureCache& textures() {
    static TextureCache c;
    return c;
}

TextureRef TextureCache::get(const std::string& file) {
    if (file.empty()) return nullptr;
    auto it = m_entries.find(file);
    // Placeholders are cached as well, so a failed file is not tried again until its entry is
    // purged or cleared. The key is the plain name, so an entry keeps the scale it was loaded at.
    if (it != m_entries.end()) return it->second;
    if (assetPath(file).empty() || !assetExists(file)) return placeholderFor(file, "missing");
    // The content scale's variant where the pack has one; its design size is the plain picture's.
    const std::string variant = std::to_string(m_contentScale) + "x/" + file;
    const bool scaled = assetExists(variant);
    Size design;
    if (scaled) {
        const PictureHeader plain = readPictureHeader(assetPath(file));
        design = {static_cast<float>(plain.width), static_cast<float>(plain.height)};
        // When the plain header gives no size, the index's declared size stands in; with neither,
        // the constructor falls back to the variant's pixel size.
        if (plain.width <= 0 || plain.height <= 0) design = declaredSize(file).value_or(Size{});
    }
    const std::string path = assetPath(scaled ? variant : file);
    // Refused by its header before a decoder allocates the size it claims.
    if (const std::string refusal = pictureRefusal(readPictureHeader(path)); !refusal.empty())
        return placeholderFor(file, refusal);
    const ImageInfo info = imageProvider().loadImage(path);
    if (info.id == 0) return placeholderFor(file, "cannot be decoded");
    auto tex = std::make_shared<const Texture>(file, info.id, info.width, info.height, false, design);
    m_entries.emplace(file, tex);
    return tex;
}

std::optional<Size> TextureCache::declaredSize(const std::string& file) {
    if (!m_sizesRead || m_sizesRoot != assetRoot()) {
        // Set before reading, so a pack without an index is asked once, not for every placeholder.
        // A changed asset root starts over.
        m_sizesRead = true;
        m_sizesRoot = assetRoot();
        m_sizes.clear();
        std::string text;
        int bad = 0;
        if (readAsset(kPictureSizesFile, text)) {
            if (!parsePictureSizes(text, m_sizes, bad))
                logf("IMAGE: %s is not an index of picture sizes; placeholders are %dx%d", kPictureSizesFile,
                     kFallbackPlaceholderSide, kFallbackPlaceholderSide);
            else if (bad > 0)
                logf("IMAGE: %s: skipped %d bad line%s", kPictureSizesFile, bad, bad == 1 ? "" : "s");
        }
    }
    const auto it = m_sizes.find(file);
    if (it == m_sizes.end()) return std::nullopt;
    return it->second;
}

TextureRef TextureCache::placeholderFor(const std::string& file, const std::string& why) {
    const std::optional<Size> declared = declaredSize(file);
    const int w = declared ? static_cast<int>(declared->width) : kFallbackPlaceholderSide;
    const int h = declared ? static_cast<int>(declared->height) : kFallbackPlaceholderSide;
    logOnce("IMAGE:" + file, "IMAGE: %s: %s; a %dx%d placeholder shows instead%s", echoed(file).c_str(), why.c_str(),
            w, h, declared ? "" : " (no declared size)");
    // The pattern is small and stretched: a missing background costs no more than a dot.
    const int side = kPlaceholderPatternSide;
    const ImageInfo info = imageProvider().fromPixels(placeholderPixels().data(), side, side);
    // Made even when the provider gives id 0, so layout still gets its size and get() returns null
    // only for an empty name.
    auto tex = std::make_shared<const Texture>(file, info.id, w, h, true);
    m_entries.emplace(file, tex);
    return tex;
}

TextureRef TextureCache::fromPixels(const std::string& key, const std::uint8_t* rgba, int width,
                                    int height) {
    // An existing entry wins and the new pixels are ignored. Keys share the map with file names,
    // so the two must not clash. Failures are not cached and can be retried.
    auto it = m_entries.find(key);
    if (it != m_entries.end()) return it->second;
    const ImageInfo info = imageProvider().fromPixels(rgba, width, height);
    if (info.id == 0) return nullptr;
    auto tex = std::make_shared<const Texture>(key, info.id, info.width, info.height);
    m_entries.emplace(key, tex);
    return tex;
}

TextureRef TextureCache::fromEncoded(const std::string& key, const std::uint8_t* data,
                                     std::size_t size) {
    auto it = m_entries.find(key);
    if (it != m_entries.end()) return it->second;
    if (const std::string refusal = pictureRefusal(readPictureHeader(data, size)); !refusal.empty()) {
        logOnce("IMAGE:" + key, "IMAGE: %s: %s", echoed(key).c_str(), refusal.c_str());
        return nullptr;
    }
    const ImageInfo info = imageProvider().decodeImage(data, size);
    if (info.id == 0) {
        logOnce("IMAGE:" + key, "IMAGE: %s cannot be decoded", echoed(key).c_str());
        return nullptr;
    }
    auto tex = std::make_shared<const Texture>(key, info.id, info.width, info.height);
    m_entries.emplace(key, tex);
    return tex;
}

bool TextureCache::has(const std::string& file) {
    // A full load, not a mere look-up: the result is cached, and a failure can be logged.
    const TextureRef t = get(file);
    return t && !t->placeholder();
}

void TextureCache::purgeUnused() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // A count of 1 is the cache's own reference; erasing it destroys the texture and releases
        // its id.
        if (it->second.use_count() == 1) it = m_entries.erase(it);
        else ++it;
    }
}

void TextureCache::clear() {
    // Textures held elsewhere live on until their last reference goes; a later get() makes a
    // separate one.
    m_entries.clear();
    m_sizesRead = false;
    m_contentScale = 1;
}

std::size_t TextureCache::bytes() const {
    std::size_t total = 0;
    // Four bytes a pixel at pixel size, not design size: 1720x3000 counts 20640000. The casts come
    // before the product so that it is not computed in int.
    for (const auto& [name, texture] : m_entries)
        if (texture) total += static_cast<std::size_t>(texture->pixelWidth()) * static_cast<std::size_t>(texture->pixelHeight()) * 4;
    return total;
}

}  // namespace eng

#include "engine/media/texture.h"

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/media/image_provider.h"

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

Texture::Texture(std::string name, int id, int width, int height)
    : m_name(std::move(name)), m_id(id), m_width(width), m_height(height) {}

Texture::~Texture() {
    if (m_id != 0) imageProvider().release(m_id);
}

TextureCache& textures() {
    static TextureCache c;
    return c;
}

TextureRef TextureCache::get(const std::string& file) {
    if (file.empty()) return nullptr;
    auto it = m_entries.find(file);
    if (it != m_entries.end()) return it->second;
    const std::string path = assetPath(file);
    ImageInfo info;
    if (!path.empty() && assetExists(file)) info = imageProvider().loadImage(path);
    if (info.id == 0) {
        logOnce("IMAGE:" + file, "IMAGE: cannot load \"%s\"", file.c_str());
        return nullptr;
    }
    auto tex = std::make_shared<const Texture>(file, info.id, info.width, info.height);
    m_entries.emplace(file, tex);
    return tex;
}

TextureRef TextureCache::fromPixels(const std::string& key, const std::uint8_t* rgba, int width,
                                    int height) {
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
    const ImageInfo info = data && size ? imageProvider().decodeImage(data, size) : ImageInfo{};
    if (info.id == 0) {
        logOnce("IMAGE:" + key, "IMAGE: cannot decode \"%s\"", key.c_str());
        return nullptr;
    }
    auto tex = std::make_shared<const Texture>(key, info.id, info.width, info.height);
    m_entries.emplace(key, tex);
    return tex;
}

bool TextureCache::has(const std::string& file) { return get(file) != nullptr; }

void TextureCache::purgeUnused() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.use_count() == 1) it = m_entries.erase(it);
        else ++it;
    }
}

void TextureCache::clear() { m_entries.clear(); }

std::size_t TextureCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [name, texture] : m_entries)
        if (texture) total += static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4;
    return total;
}

}  // namespace eng

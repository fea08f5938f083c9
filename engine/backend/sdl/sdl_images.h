// Pictures for both SDL backends: decoded with SDL_image into RGBA surfaces, texts rendered
// with SDL_ttf. With lazy decoding on (headless runs that draw nothing), a PNG's size is read
// from its header and its pixels are decoded only when a frame is drawn; one that fails then
// shows the placeholder pattern at the size already given out. Pictures that are not PNG or
// JPEG, or whose header claims more than kMostPictureSide, are refused before decoding.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/media/image_provider.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlImages : public ImageProvider {
public:
    explicit SdlImages(bool lazyDecode);
    ~SdlImages() override;

    ImageInfo loadImage(const std::string& path) override;
    ImageInfo renderText(const TextSpec& request) override;
    ImageInfo fromPixels(const std::uint8_t* rgba, int width, int height) override;
    ImageInfo decodeImage(const std::uint8_t* data, std::size_t size) override;
    void release(int id) override;

    /// The pixels of a picture (decoding it now if it was loaded lazily); nullptr if broken.
    SDL_Surface* surface(int id);
    /// Bumped whenever an id is released, so renderers can drop their textures of it.
    std::uint64_t generation() const { return m_generation; }
    bool alive(int id) const { return m_entries.count(id) != 0; }

private:
    struct Entry {
        SDL_Surface* surface = nullptr;
        std::string path;  // set while decoding is still to come
        bool broken = false;
    };
    int store(SDL_Surface* s, const std::string& lazyPath = {});
    TTF_Font* font(const std::string& path, int size);

    bool m_lazy;
    int m_nextId = 1;
    std::uint64_t m_generation = 0;
    std::unordered_map<int, Entry> m_entries;
    std::map<std::pair<std::string, int>, TTF_Font*> m_fonts;
};

}  // namespace eng

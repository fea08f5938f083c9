#include "engine/backend/sdl/sdl_images.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

namespace eng {
namespace {

SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

// Reads width and height from a PNG's header without decoding it.
bool pngSize(const std::string& path, int& w, int& h) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[24];
    const bool ok = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!ok || std::memcmp(head, sig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    w = be32(16);
    h = be32(20);
    return w > 0 && h > 0 && w < 65536 && h < 65536;
}

}  // namespace

SdlImages::SdlImages(bool lazyDecode) : m_lazy(lazyDecode) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!TTF_WasInit() && TTF_Init() != 0) logf("FONT: text rendering unavailable: %s", TTF_GetError());
}

SdlImages::~SdlImages() {
    for (auto& e : m_entries)
        if (e.second.surface) SDL_FreeSurface(e.second.surface);
    for (auto& f : m_fonts) TTF_CloseFont(f.second);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
}

int SdlImages::store(SDL_Surface* s, const std::string& lazyPath) {
    const int id = m_nextId++;
    Entry e;
    e.surface = s;
    e.path = lazyPath;
    m_entries.emplace(id, std::move(e));
    return id;
}

ImageInfo SdlImages::loadImage(const std::string& path) {
    int w = 0, h = 0;
    if (m_lazy && pngSize(path, w, h)) return {store(nullptr, path), w, h};
    SDL_Surface* s = toRgba(IMG_Load(path.c_str()));
    if (!s) return {};
    return {store(s), s->w, s->h};
}

SDL_Surface* SdlImages::surface(int id) {
    auto it = m_entries.find(id);
    if (it == m_entries.end()) return nullptr;
    Entry& e = it->second;
    if (!e.surface && !e.broken && !e.path.empty()) {
        e.surface = toRgba(IMG_Load(e.path.c_str()));
        if (!e.surface) {
            e.broken = true;
            logOnce("IMAGE:" + e.path, "IMAGE: cannot decode \"%s\"", e.path.c_str());
        }
        e.path.clear();
    }
    return e.surface;
}

TTF_Font* SdlImages::font(const std::string& path, int size) {
    const auto key = std::make_pair(path, size);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    m_fonts.emplace(key, f);  // a failure is remembered too
    return f;
}

ImageInfo SdlImages::renderText(const TextSpec& request) {
    const int size = request.size < 1 ? 1 : static_cast<int>(request.size + 0.5f);
    TTF_Font* f = font(request.fontPath, size);
    if (!f || request.text.empty()) return {};
    TTF_SetFontStyle(f, request.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontWrappedAlign(f, request.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : request.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    const Uint32 wrap = request.wrapWidth > 0 ? static_cast<Uint32>(request.wrapWidth) : 0;
    SDL_Surface* s = toRgba(TTF_RenderUTF8_Blended_Wrapped(f, request.text.c_str(), white, wrap));
    if (!s) return {};
    return {store(s), s->w, s->h};
}

ImageInfo SdlImages::fromPixels(const std::uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return {};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, rgba + y * width * 4,
                    static_cast<std::size_t>(width) * 4);
    return {store(s), width, height};
}

ImageInfo SdlImages::decodeImage(const std::uint8_t* data, std::size_t size) {
    // Decoded at once even when decoding is lazy: the bytes are not kept.
    if (!data || size == 0 || size > 0x7fffffff) return {};
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* s = toRgba(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!s) return {};
    return {store(s), s->w, s->h};
}

void SdlImages::release(int id) {
    auto it = m_entries.find(id);
    if (it == m_entries.end()) return;
    if (it->second.surface) SDL_FreeSurface(it->second.surface);
    m_entries.erase(it);
    ++m_generation;
}

}  // namespace eng

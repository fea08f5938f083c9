#include "engine/backend/sdl/sdl_images.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/echo.h"
#include "engine/media/picture_header.h"
#include "engine/media/placeholder.h"

namespace eng {
namespace {

SDL_Surface* toRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

// The pattern a picture that fails to decode shows (the texture cache sized it already).
SDL_Surface* placeholderSurface() {
    const int n = kPlaceholderPatternSide;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const std::uint8_t* px = placeholderPixels().data();
    for (int y = 0; y < n; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, px + y * n * 4, static_cast<std::size_t>(n) * 4);
    return s;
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
    // Refused by the header before the decoder allocates what it claims (the texture cache,
    // which checks the same, says why).
    const PictureHeader header = readPictureHeader(path);
    if (!pictureRefusal(header).empty()) return {};
    if (m_lazy && header.kind == PictureKind::Png) return {store(nullptr, path), header.width, header.height};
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
            // Its size is known from the header: the placeholder pattern fills it.
            e.broken = true;
            e.surface = placeholderSurface();
            logOnce("IMAGE:" + e.path, "IMAGE: %s cannot be decoded; a placeholder shows instead",
                    echoed(e.path).c_str());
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
    if (!pictureRefusal(readPictureHeader(data, size)).empty()) return {};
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

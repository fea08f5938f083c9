#include "engine/backend/sdl/sdl_images.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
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

// Decoders running beside the game: enough to keep up with a scene's build without taking
// the cores the renderer draws with.
constexpr unsigned kMostWorkers = 4;

SDL_Surface* decodeFile(const std::string& path) { return toRgba(IMG_Load(path.c_str())); }

std::size_t bytesOf(const SDL_Surface* s) { return s ? static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h) : 0; }

}  // namespace

SdlImages::SdlImages(Decoding decoding, bool keepPixels) : m_decoding(decoding), m_keepPixels(keepPixels) {
#ifdef __GLIBC__
    // Pixels are large and short-lived: mapped and unmapped on their own, the memory of a
    // scene's pictures goes back to the system when it leaves instead of staying in the heap
    // (the allocator otherwise raises this threshold to the size of the first one freed).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (!TTF_WasInit() && TTF_Init() != 0) logf("FONT: text rendering unavailable: %s", TTF_GetError());
}

SdlImages::~SdlImages() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers) t.join();
    for (auto& d : m_done)
        if (d.second.surface) SDL_FreeSurface(d.second.surface);
    for (auto& e : m_entries)
        if (e.second.surface) SDL_FreeSurface(e.second.surface);
    for (auto& f : m_fonts) TTF_CloseFont(f.second);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
}

int SdlImages::store(SDL_Surface* s, const std::string& path) {
    const int id = m_nextId++;
    Entry e;
    e.surface = s;
    e.path = path;
    e.decoded = s != nullptr;
    m_entries.emplace(id, std::move(e));
    if (m_decoding == Decoding::Ahead) m_fresh.push_back(id);  // for a renderer to take ahead
    return id;
}

ImageInfo SdlImages::loadImage(const std::string& path) {
    // Refused by the header before the decoder allocates what it claims (the texture cache,
    // which checks the same, says why).
    const PictureHeader header = readPictureHeader(path);
    if (!pictureRefusal(header).empty()) return {};
    if (m_decoding != Decoding::AtLoad && header.kind == PictureKind::Png) {
        const int id = store(nullptr, path);
        if (m_decoding == Decoding::Ahead) queueDecode(id, path);
        return {id, header.width, header.height};
    }
    SDL_Surface* s = decodeFile(path);
    if (!s) return {};
    return {store(s, path), s->w, s->h};
}

void SdlImages::queueDecode(int id, const std::string& path) {
    m_entries[id].pending = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back({id, path});
        if (m_workers.size() < std::min(kMostWorkers, std::max(1u, std::thread::hardware_concurrency() / 2)))
            m_workers.emplace_back([this] { work(); });
    }
    m_wake.notify_one();
}

void SdlImages::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy.insert(job.id);
        }
        Decoded d;
        d.surface = decodeFile(job.path);
        if (d.surface) d.alpha = scanAlpha(d.surface);  // here, not in the frame that uploads it
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_busy.erase(job.id);
            if (m_dropped.erase(job.id) != 0) {
                if (d.surface) SDL_FreeSurface(d.surface);
            } else {
                m_done[job.id] = d;
            }
        }
        m_finished.notify_all();
    }
}

// Takes the pixels of `e` from the workers: those decoded already, else (when `wait`) the
// ones being decoded once they are, or decodes them here if no worker has started yet.
void SdlImages::collect(int id, Entry& e, bool wait) {
    SDL_Surface* s = nullptr;
    AlphaInfo alpha;
    bool here = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto done = m_done.find(id);
        if (done == m_done.end()) {
            if (!wait) return;
            const auto queued = std::find_if(m_queue.begin(), m_queue.end(), [id](const Job& j) { return j.id == id; });
            if (queued != m_queue.end() || m_busy.count(id) == 0) {
                if (queued != m_queue.end()) m_queue.erase(queued);
                here = true;
            } else {
                m_finished.wait(lock, [this, id] { return m_done.count(id) != 0; });
                done = m_done.find(id);
            }
        }
        if (!here) {
            s = done->second.surface;
            alpha = done->second.alpha;
            m_done.erase(done);
        }
    }
    if (here) s = decodeFile(e.path);
    settle(id, e, s, here ? nullptr : &alpha);
}

void SdlImages::settle(int, Entry& e, SDL_Surface* s, const AlphaInfo* alpha) {
    e.pending = false;
    e.decoded = true;
    if (s) {
        e.surface = s;
        e.scanned = alpha != nullptr;
        if (alpha) e.alpha = *alpha;
        return;
    }
    // Its size is known from the header: the placeholder pattern fills it.
    e.broken = true;
    e.surface = placeholderSurface();
    logOnce("IMAGE:" + e.path, "IMAGE: %s cannot be decoded; a placeholder shows instead", echoed(e.path).c_str());
}

const AlphaInfo* SdlImages::alphaInfo(int id) const {
    auto it = m_entries.find(id);
    return it != m_entries.end() && it->second.scanned && it->second.surface ? &it->second.alpha : nullptr;
}

SDL_Surface* SdlImages::surface(int id) {
    auto it = m_entries.find(id);
    if (it == m_entries.end()) return nullptr;
    Entry& e = it->second;
    if (e.pending) collect(id, e, true);
    if (!e.surface && !e.broken && !e.path.empty()) settle(id, e, decodeFile(e.path));
    return e.surface;
}

bool SdlImages::ready(int id) {
    auto it = m_entries.find(id);
    if (it == m_entries.end() || !it->second.pending) return true;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_done.count(id) != 0;
}

void SdlImages::uploaded(int id) {
    if (m_keepPixels) return;
    auto it = m_entries.find(id);
    if (it == m_entries.end()) return;
    Entry& e = it->second;
    if (!e.surface || e.broken) return;  // the placeholder pattern is a few bytes
    // Pixels made in memory (texts, generated pictures) could not be had again, and another
    // renderer on this store may still need them.
    if (e.path.empty()) return;
    SDL_FreeSurface(e.surface);
    e.surface = nullptr;
}

void SdlImages::decodeAgain(int id) {
    auto it = m_entries.find(id);
    if (m_decoding != Decoding::Ahead || it == m_entries.end()) return;
    const Entry& e = it->second;
    if (e.pending || e.surface || e.broken || e.path.empty()) return;
    queueDecode(id, e.path);
}

bool SdlImages::broken(int id) const {
    auto it = m_entries.find(id);
    return it != m_entries.end() && it->second.broken;
}

void SdlImages::takeReady(std::vector<int>& out, std::size_t most) {
    for (auto it = m_fresh.begin(); it != m_fresh.end() && out.size() < most;) {
        auto e = m_entries.find(*it);
        if (e == m_entries.end() || (!e->second.pending && !e->second.surface)) {
            it = m_fresh.erase(it);  // released, or drawn already
            continue;
        }
        if (e->second.pending) collect(*it, e->second, false);
        if (e->second.pending) {
            ++it;
            continue;
        }
        out.push_back(*it);
        it = m_fresh.erase(it);
    }
}

std::size_t SdlImages::surfaceBytes() {
    std::size_t total = 0;
    for (const auto& e : m_entries) total += bytesOf(e.second.surface);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& d : m_done) total += bytesOf(d.second.surface);
    return total;
}

TTF_Font* SdlImages::font(const std::string& path, int size) {
    const auto key = std::make_pair(path, size);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    m_fonts.emplace(key, f);  // a failure is remembered too
    return f;
}

namespace {

void styleFont(TTF_Font* f, const TextSpec& request) {
    TTF_SetFontStyle(f, request.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontWrappedAlign(f, request.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : request.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
}

SDL_Surface* renderWith(TTF_Font* f, const TextSpec& request, int scale) {
    const SDL_Color white{255, 255, 255, 255};
    const Uint32 wrap = request.wrapWidth > 0 ? static_cast<Uint32>(request.wrapWidth) * static_cast<Uint32>(scale) : 0;
    return toRgba(TTF_RenderUTF8_Blended_Wrapped(f, request.text.c_str(), white, wrap));
}

}  // namespace

bool SdlImages::textSize(const TextSpec& request, int& width, int& height) {
    const int size = request.size < 1 ? 1 : static_cast<int>(request.size + 0.5f);
    TTF_Font* f = font(request.fontPath, size);
    if (!f || request.text.empty()) return false;
    styleFont(f, request);
    if (request.wrapWidth > 0) {  // its own line breaking decides: rendered to be measured
        SDL_Surface* s = renderWith(f, request, 1);
        if (!s) return false;
        width = s->w;
        height = s->h;
        SDL_FreeSurface(s);
        return true;
    }
    // The renderer's own sizing of unwrapped text: the widest of its '\n'-separated lines (the
    // whole text when it is one), and a line skip for each line after the first.
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, request.text.c_str(), &w, &h) != 0 || w == 0) return false;
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < request.text.size(); ++i) {
        if (request.text[i] != '\n') {
            lines.back() += request.text[i];
        } else if (i + 1 < request.text.size()) {
            lines.emplace_back();  // a last newline starts no line
        }
    }
    if (lines.size() > 1) {
        w = 0;
        for (const std::string& line : lines) {
            int lw = 0, lh = 0;
            if (TTF_SizeUTF8(f, line.c_str(), &lw, &lh) == 0) w = std::max(w, lw);
        }
    }
    const int skip = TTF_FontLineSkip(f);
    width = w;
    height = std::max(h, skip) + skip * static_cast<int>(lines.size() - 1);
    return true;
}

ImageInfo SdlImages::renderText(const TextSpec& request) {
    const int size = request.size < 1 ? 1 : static_cast<int>(request.size + 0.5f);
    const int scale = std::clamp(request.scale, 1, 4);
    TTF_Font* f = font(request.fontPath, size * scale);
    if (!f || request.text.empty()) return {};
    int w = 0, h = 0;
    if (scale > 1 && !textSize(request, w, h)) return {};
    styleFont(f, request);
    SDL_Surface* s = renderWith(f, request, scale);
    if (!s) return {};
    ImageInfo info{store(s), s->w, s->h};
    if (scale > 1) info.design = {static_cast<float>(w), static_cast<float>(h)};
    return info;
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
    if (it->second.pending) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto queued = std::find_if(m_queue.begin(), m_queue.end(), [id](const Job& j) { return j.id == id; });
        if (queued != m_queue.end()) {
            m_queue.erase(queued);
        } else if (auto done = m_done.find(id); done != m_done.end()) {
            if (done->second.surface) SDL_FreeSurface(done->second.surface);
            m_done.erase(done);
        } else if (m_busy.count(id) != 0) {
            m_dropped.insert(id);  // the worker lets it go when done
        }
    }
    if (it->second.surface) SDL_FreeSurface(it->second.surface);
    m_entries.erase(it);
    ++m_generation;
}

}  // namespace eng

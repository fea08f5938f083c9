#include "engine/backend/sdl/sdl_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/backend/sdl/alpha_info.h"
#include "engine/backend/sdl/sdl_images.h"
#include "engine/core/log.h"
#include "engine/scene/layer.h"

namespace eng {
namespace {

SDL_BlendMode blendMode(Blend b) {
    switch (b) {
        case Blend::Additive: return SDL_BLENDMODE_ADD;
        case Blend::None: return SDL_BLENDMODE_NONE;
        case Blend::Premultiplied:
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        case Blend::Alpha:
        default: return SDL_BLENDMODE_BLEND;
    }
}

// SDL's software triangle filler (2.26) works its texture lookup in 32-bit fixed point: once
// twice a triangle's area in pixels times the texture's side passes about 2^29 it reads outside
// the picture, drawing stray copies or crashing. Pieces are kept 16 times below that; as the
// mapping is affine, halving the edges shows exactly the same picture. Halves of upright
// rectangles are left whole: that renderer copies such pairs as rectangles, which is exact, and
// would take pieces of them for rectangles too.
constexpr double kSoftwareTriangleLimit = 33554432.0;  // 2^25

constexpr int kIdleTargetFrames = 60;
constexpr double kDestroyBudgetMs = 1.5;  // a frame's share of destroying released textures

double msSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool uprightCorner(const SDL_FPoint& p, const SDL_FPoint& q, const SDL_FPoint& r) {
    return (p.x == q.x && p.y == r.y) || (p.y == q.y && p.x == r.x);
}

bool uprightHalf(const SDL_FPoint& p, const SDL_FPoint& q, const SDL_FPoint& r) {
    return uprightCorner(p, q, r) || uprightCorner(q, r, p) || uprightCorner(r, p, q);
}

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.color = {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
               mid(a.color.a, b.color.a)};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    return m;
}

/// Appends triangle (a, b, c) to `out`, split into quarters until each piece is below `limit`
/// (twice its area in pixels). Every piece gets vertices of its own: that renderer takes two
/// triangles with a shared edge for a rectangle to copy when their corners line up, which
/// neighbouring pieces of a nearly upright picture can seem to do once rounded to pixels.
void splitTriangle(std::vector<SDL_Vertex>& verts, std::vector<int>& out, int a, int b, int c, double limit,
                   bool piece = false) {
    const SDL_FPoint p = verts[a].position, q = verts[b].position, r = verts[c].position;
    const double area2 = std::abs(double(q.x - p.x) * (r.y - p.y) - double(q.y - p.y) * (r.x - p.x));
    if (area2 <= limit) {
        if (!piece) {
            out.insert(out.end(), {a, b, c});
            return;
        }
        const int first = static_cast<int>(verts.size());
        const SDL_Vertex va = verts[a], vb = verts[b], vc = verts[c];
        verts.insert(verts.end(), {va, vb, vc});
        out.insert(out.end(), {first, first + 1, first + 2});
        return;
    }
    const int ab = static_cast<int>(verts.size());
    verts.push_back(midpoint(verts[a], verts[b]));
    verts.push_back(midpoint(verts[b], verts[c]));
    verts.push_back(midpoint(verts[c], verts[a]));
    const int bc = ab + 1, ca = ab + 2;
    splitTriangle(verts, out, a, ab, ca, limit, true);
    splitTriangle(verts, out, ab, b, bc, limit, true);
    splitTriangle(verts, out, ca, bc, c, limit, true);
    splitTriangle(verts, out, ab, bc, ca, limit, true);
}

}  // namespace

namespace {

// Twice the area of triangle (p, q, r).
double area2(const SDL_FPoint& p, const SDL_FPoint& q, const SDL_FPoint& r) {
    return std::abs(double(q.x - p.x) * (r.y - p.y) - double(q.y - p.y) * (r.x - p.x));
}

// Whether the texture runs against the screen's axes across triangle (a, b, c): right to left
// or bottom to top.
bool mirrored(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const double x1 = b.position.x - a.position.x, y1 = b.position.y - a.position.y;
    const double x2 = c.position.x - a.position.x, y2 = c.position.y - a.position.y;
    const double det = x1 * y2 - x2 * y1;
    if (det == 0) return false;
    const double u1 = b.tex_coord.x - a.tex_coord.x, u2 = c.tex_coord.x - a.tex_coord.x;
    const double v1 = b.tex_coord.y - a.tex_coord.y, v2 = c.tex_coord.y - a.tex_coord.y;
    const double dudx = (u1 * y2 - u2 * y1) / det, dvdy = (v2 * x1 - v1 * x2) / det;
    return dudx < 0 || dvdy < 0;
}

// The area of triangle (a, b, c) inside the rectangle [x0, x1] x [y0, y1].
double clippedArea(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const float r[4]) {
    SDL_FPoint buf[2][9] = {{a, b, c}};
    int n = 3, cur = 0;
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        const SDL_FPoint* in = buf[cur];
        SDL_FPoint* out = buf[cur ^ 1];
        int m = 0;
        auto inside = [&](const SDL_FPoint& p) {
            switch (edge) {
                case 0: return p.x >= r[0];
                case 1: return p.x <= r[2];
                case 2: return p.y >= r[1];
                default: return p.y <= r[3];
            }
        };
        auto cross = [&](const SDL_FPoint& p, const SDL_FPoint& q) {
            const float bound = r[edge == 0 ? 0 : edge == 1 ? 2 : edge == 2 ? 1 : 3];
            const float t = edge < 2 ? (bound - p.x) / (q.x - p.x) : (bound - p.y) / (q.y - p.y);
            return SDL_FPoint{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
        };
        for (int i = 0; i < n; ++i) {
            const SDL_FPoint& p = in[i];
            const SDL_FPoint& q = in[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) out[m++] = p;
            if (pin != qin) out[m++] = cross(p, q);
        }
        n = m;
        cur ^= 1;
    }
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint& p = buf[cur][i];
        const SDL_FPoint& q = buf[cur][(i + 1) % n];
        twice += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::abs(twice) * 0.5;
}

// Whether triangle (a, b, c) lies wholly outside [x0, x1] x [y0, y1], with a pixel of margin
// so that no renderer's rounding could still have it touch a pixel inside.
bool outside(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, const float r[4]) {
    constexpr float m = 1.0f;
    return (a.x < r[0] - m && b.x < r[0] - m && c.x < r[0] - m) ||
           (a.x > r[2] + m && b.x > r[2] + m && c.x > r[2] + m) ||
           (a.y < r[1] - m && b.y < r[1] - m && c.y < r[1] - m) ||
           (a.y > r[3] + m && b.y > r[3] + m && c.y > r[3] + m);
}

// A picture's texels in RGBA32 with `pad` copies of its edge texels around it, so that linear
// filtering at its border reads what it would read from a texture of its own (clamped).
std::vector<std::uint8_t> padded(const SDL_Surface* s, int pad) {
    const int w = s->w, h = s->h, pw = w + 2 * pad, ph = h + 2 * pad;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(pw) * ph * 4);
    const auto* px = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < ph; ++y) {
        const int sy = std::clamp(y - pad, 0, h - 1);
        const std::uint8_t* row = px + static_cast<std::size_t>(sy) * s->pitch;
        std::uint8_t* dst = &out[static_cast<std::size_t>(y) * pw * 4];
        for (int x = 0; x < pad; ++x) std::memcpy(dst + x * 4, row, 4);
        std::memcpy(dst + pad * 4, row, static_cast<std::size_t>(w) * 4);
        for (int x = pad + w; x < pw; ++x) std::memcpy(dst + x * 4, row + (w - 1) * 4, 4);
    }
    return out;
}

// Sends picture `s`, padded, to the corner of `area` on atlas page `page`.
bool sendPadded(SDL_Texture* page, const AtlasSpace::Area& area, SDL_Surface* s) {
    const int w = s->w + 2 * SdlCanvas::kPadding, h = s->h + 2 * SdlCanvas::kPadding;
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const std::vector<std::uint8_t> texels = padded(rgba, SdlCanvas::kPadding);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    if (rgba != s) SDL_FreeSurface(rgba);
    const SDL_Rect r{area.x, area.y, w, h};
    return SDL_UpdateTexture(page, &r, texels.data(), w * 4) == 0;
}

// How a command changes the nesting of clips, masks and offscreen pictures.
int nesting(DrawCommand::Kind kind) {
    switch (kind) {
        case DrawCommand::Kind::PushClip:
        case DrawCommand::Kind::BeginMask:
        case DrawCommand::Kind::BeginOffscreen: return 1;
        case DrawCommand::Kind::PopClip:
        case DrawCommand::Kind::EndMask:
        case DrawCommand::Kind::EndOffscreen: return -1;
        case DrawCommand::Kind::BeginMasked:
        case DrawCommand::Kind::Triangles: return 0;
    }
    return 0;
}

// A clip opened inside the ones already open: what all of them let through.
void openClip(std::vector<Rect>& clips, Rect r) {
    if (!clips.empty()) {
        const Rect& o = clips.back();
        const float x0 = std::max(r.minX(), o.minX()), y0 = std::max(r.minY(), o.minY());
        const float x1 = std::min(r.maxX(), o.maxX()), y1 = std::min(r.maxY(), o.maxY());
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips.push_back(r);
}

// A clip (design units) in the whole pixels the renderer clips to.
SDL_Rect clipPixels(const Rect& r, Size size) {
    const float sx = size.width / kDesignSize.width, sy = size.height / kDesignSize.height;
    SDL_Rect px;
    px.x = static_cast<int>(std::floor(r.minX() * sx));
    px.y = static_cast<int>(std::floor(size.height - r.maxY() * sy));
    px.w = std::max(0, static_cast<int>(std::ceil(r.maxX() * sx)) - px.x);
    px.h = std::max(0, static_cast<int>(std::ceil(size.height - r.minY() * sy)) - px.y);
    return px;
}

constexpr int kWhiteSide = 1 + 2 * SdlCanvas::kPadding;  // the white texel and its padding

}  // namespace

// A draw call being gathered: one texture and blend, the commands in it drawn in the order they
// joined, with their bounds in pixels (a margin round them) for telling what they may overlap.
struct SdlCanvas::Batch {
    SDL_Texture* texture = nullptr;
    bool flat = false;  // without a texture
    bool page = false;  // an atlas page: flat colour can join it through its white texel
    Blend blend = Blend::Alpha;
    bool cut = false;   // drawn only inside `scissor` (and the clip): a piece of a quad, joined by nothing
    SDL_Rect scissor{0, 0, 0, 0};
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    std::vector<std::array<float, 4>> boxes;
    std::array<float, 4> all{};
};

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SdlImages& images)
    : m_renderer(renderer),
      m_images(images),
      m_verts(new std::vector<SDL_Vertex>()) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (info.max_texture_width > 0) m_pageSide = std::min(m_pageSide, info.max_texture_width);
        if (info.max_texture_height > 0) m_pageSide = std::min(m_pageSide, info.max_texture_height);
    }
}

SdlCanvas::~SdlCanvas() {
    for (auto& [id, p] : m_pictures)
        if (p.own) SDL_DestroyTexture(p.own);
    for (Page& page : m_pages)
        if (page.texture) SDL_DestroyTexture(page.texture);
    for (SDL_Texture* t : m_dead) SDL_DestroyTexture(t);
    if (m_offscreen) SDL_DestroyTexture(m_offscreen);
    for (SDL_Texture* t : {m_stencilTarget, m_contentTarget, m_maskResult})
        if (t) SDL_DestroyTexture(t);
    delete m_verts;
}

void SdlCanvas::freePicture(Picture& p) {
    if (p.own) m_dead.push_back(p.own);
    p.own = nullptr;
    cancelMove(p);
    if (p.page < 0) return;
    Page& page = m_pages[p.page];
    page.space.give(p.area);
    if (--page.live == 0 && page.coming == 0 && page.texture) dropPage(p.page);  // a page nobody uses any more goes whole
    p.page = -1;
}

void SdlCanvas::cancelMove(Picture& p) {
    if (p.movePage < 0) return;
    Page& onto = m_pages[p.movePage];
    onto.space.give(p.moveArea);
    if (--onto.coming == 0 && onto.live == 0) dropPage(p.movePage);
    p.movePage = -1;
}

void SdlCanvas::dropPage(int index) {
    m_dead.push_back(m_pages[index].texture);
    m_pages[index] = Page{};
    if (m_lastPage == index) m_lastPage = -1;
}

void SdlCanvas::dropReleased() {
    if (m_images.generation() != m_generation) {
        m_generation = m_images.generation();
        for (auto it = m_pictures.begin(); it != m_pictures.end();) {
            if (!m_images.alive(it->first)) {
                freePicture(it->second);
                it = m_pictures.erase(it);
            } else {
                ++it;
            }
        }
        compactPages();
    }
    finishMoves();
}

void SdlCanvas::compactPages() {
    // A scene that went leaves pages holding a picture or two the next one shares: when those
    // fit in the holes of other pages, they move there and the thin page goes, so the pages
    // held follow what the scene on show needs. Pages are never drawn into (what a software
    // rasteriser keeps for drawing into textures piles up over a long play): a picture moves by
    // sending its pixels again, decoded again off the game's thread when they went.
    const int cells = m_pageSide / AtlasSpace::kCell;
    const int total = cells * cells;
    auto thinPage = [&](const Page& page) {
        return page.texture && !page.leaving && page.coming == 0 && page.live > 0 &&
               (total - page.space.freeCells()) * 2 < total;
    };
    std::vector<int> thin;
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (thinPage(m_pages[i])) thin.push_back(static_cast<int>(i));
    if (thin.empty()) return;
    std::sort(thin.begin(), thin.end(),
              [this](int a, int b) { return m_pages[a].space.freeCells() > m_pages[b].space.freeCells(); });
    std::vector<int> moving;
    for (int from : thin) {
        if (!thinPage(m_pages[from])) continue;  // filled meanwhile
        moving.clear();
        bool fits = true;
        for (auto& [id, p] : m_pictures) {
            if (p.page != from) continue;
            std::optional<AtlasSpace::Area> to;
            for (std::size_t i = 0; i < m_pages.size() && !to; ++i)
                if (static_cast<int>(i) != from && m_pages[i].texture && !m_pages[i].leaving &&
                    (to = m_pages[i].space.take(p.area.w, p.area.h))) {
                    p.movePage = static_cast<int>(i);
                    p.moveArea = *to;
                    ++m_pages[i].coming;
                }
            if (!to) {
                fits = false;
                break;
            }
            moving.push_back(id);
        }
        if (!fits) {  // all of them or none: the page stays as it is
            for (int id : moving) cancelMove(m_pictures[id]);
            continue;
        }
        m_pages[from].leaving = true;
        for (int id : moving) {
            m_images.decodeAgain(id);
            m_moving.push_back(id);
        }
    }
}

void SdlCanvas::finishMoves() {
    // Those whose pixels are here move now; the page they leave goes with its last picture.
    for (std::size_t i = 0; i < m_moving.size();) {
        const int id = m_moving[i];
        auto it = m_pictures.find(id);
        if (it != m_pictures.end() && it->second.movePage >= 0 && !m_images.ready(id)) {
            ++i;
            continue;
        }
        m_moving[i] = m_moving.back();
        m_moving.pop_back();
        if (it == m_pictures.end() || it->second.movePage < 0) continue;  // released meanwhile
        Picture& p = it->second;
        if (movePicture(id, p)) continue;
        // Its pixels could not be had or sent again: it stays, and so does its page.
        cancelMove(p);
        m_pages[p.page].leaving = false;
    }
}

bool SdlCanvas::movePicture(int id, Picture& p) {
    SDL_Surface* s = m_images.alive(id) ? m_images.surface(id) : nullptr;
    if (!s || m_images.broken(id) || s->w != p.w || s->h != p.h) return false;
    const AtlasSpace::Area to = p.moveArea;
    if (!sendPadded(m_pages[p.movePage].texture, to, s)) return false;
    m_images.uploaded(id);
    const int from = p.page;
    m_pages[from].space.give(p.area);
    --m_pages[p.movePage].coming;
    ++m_pages[p.movePage].live;
    p.x = to.x + (p.x - p.area.x);
    p.y = to.y + (p.y - p.area.y);
    p.page = p.movePage;
    p.area = to;
    p.movePage = -1;
    if (--m_pages[from].live == 0) dropPage(from);
    return true;
}

void SdlCanvas::destroyDead(double budgetMs) {
    // A scene that leaves lets go of dozens of textures at once: a few each frame, so the
    // frame it leaves in does not pay for them all.
    const Uint64 start = SDL_GetPerformanceCounter();
    while (!m_dead.empty() && msSince(start) < budgetMs) {
        SDL_DestroyTexture(m_dead.back());
        m_dead.pop_back();
    }
}

// What making a picture's texture will cost, from its texels (and those of the page it would
// open), at the rate seen so far: a texture's memory is what it costs (a software rasteriser
// clears and copies it all; a driver copies it).
double SdlCanvas::uploadCost(const SDL_Surface* s) const {
    double bytes = static_cast<double>(s->w) * s->h * 4;
    const int w = s->w + 2 * kPadding, h = s->h + 2 * kPadding;
    if (m_batching && w <= m_pageSide / 2 && h <= m_pageSide / 2) {
        // Room on a page as free cells, holes' shapes aside: an estimate is all this needs.
        const int cells = ((w + AtlasSpace::kCell - 1) / AtlasSpace::kCell) * ((h + AtlasSpace::kCell - 1) / AtlasSpace::kCell);
        const bool fits = std::any_of(m_pages.begin(), m_pages.end(),
                                      [cells](const Page& pg) { return pg.texture && !pg.leaving && pg.space.freeCells() >= cells; });
        if (!fits) bytes += static_cast<double>(m_pageSide) * m_pageSide * 4;
    }
    return bytes * m_msPerByte;
}

void SdlCanvas::upload(double budgetMs) {
    dropReleased();
    const Uint64 start = SDL_GetPerformanceCounter();
    m_taken.clear();
    m_images.takeReady(m_taken, static_cast<std::size_t>(-1));
    m_ready.insert(m_ready.end(), m_taken.begin(), m_taken.end());
    bool first = true;
    while (!m_ready.empty()) {
        const int id = m_ready.front();
        SDL_Surface* s = m_images.alive(id) && m_pictures.count(id) == 0 ? m_images.surface(id) : nullptr;
        if (!s) {  // released, drawn already, or broken (its first draw says so)
            m_ready.pop_front();
            continue;
        }
        // Within the budget; one picture that alone is more goes first in a frame of its own.
        const double spent = msSince(start);
        if (!first && spent + uploadCost(s) > budgetMs) return;
        if (spent >= budgetMs) return;
        m_ready.pop_front();
        first = false;
        const double bytes = uploadCost(s) / m_msPerByte;
        const Uint64 t = SDL_GetPerformanceCounter();
        picture(id);
        // Learnt from the big ones, whose cost is their memory rather than the call.
        if (bytes >= kLearnBytes) m_msPerByte = 0.7 * m_msPerByte + 0.3 * msSince(t) / bytes;
    }
}

bool SdlCanvas::waiting(const DrawList& list, double budgetMs) {
    dropReleased();
    const Uint64 start = SDL_GetPerformanceCounter();
    bool waits = false;
    for (const DrawCommand& c : list.commands()) {
        if (c.kind != DrawCommand::Kind::Triangles || c.texture == 0 || m_pictures.count(c.texture) != 0) continue;
        if (!m_images.ready(c.texture)) {
            waits = true;
            continue;
        }
        // Its pixels are here: made now if the budget has room, else it waits too.
        SDL_Surface* s = m_images.alive(c.texture) ? m_images.surface(c.texture) : nullptr;
        if (!s) continue;
        const double spent = msSince(start);
        if (spent < budgetMs && (spent == 0 || spent + uploadCost(s) <= budgetMs)) picture(c.texture);
        else waits = true;
    }
    return waits;
}

SdlCanvas::Held SdlCanvas::held() const {
    Held h;
    auto add = [&h](SDL_Texture* t) {
        int w = 0, hh = 0;
        if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &hh) != 0) return;
        ++h.textures;
        h.bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(hh) * 4;
    };
    for (const Page& page : m_pages) {
        add(page.texture);
        if (page.texture) ++h.pages;
    }
    for (const auto& [id, p] : m_pictures) add(p.own);
    return h;
}

SDL_Texture* SdlCanvas::copyPicture(int id) {
    if (id == 0) return nullptr;
    dropReleased();
    Picture* p = picture(id);
    if (!p) return nullptr;
    SDL_Texture* from = p->page >= 0 ? m_pages[p->page].texture : p->own;
    if (!from) return nullptr;
    int w = p->w, h = p->h;
    SDL_Rect src{p->x, p->y, w, h};
    if (p->page < 0) {
        SDL_QueryTexture(from, nullptr, nullptr, &w, &h);
        src = {0, 0, w, h};
    }
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    // Texel for texel: no blending onto the cleared copy.
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(from, &mode);
    SDL_SetRenderTarget(m_renderer, t);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    const SDL_Rect dst{0, 0, w, h};
    SDL_RenderCopy(m_renderer, from, &src, &dst);
    SDL_SetTextureBlendMode(from, mode);
    SDL_SetRenderTarget(m_renderer, target);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

int SdlCanvas::newPage() {
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, m_pageSide, m_pageSide);
    if (!t) return -1;
    // A white texel in the corner, so that flat colour draws in the same call as pictures.
    const std::vector<std::uint8_t> white(kWhiteSide * kWhiteSide * 4, 255);
    const SDL_Rect r{0, 0, kWhiteSide, kWhiteSide};
    if (SDL_UpdateTexture(t, &r, white.data(), kWhiteSide * 4) != 0) {
        SDL_DestroyTexture(t);
        return -1;
    }
    Page page;
    page.texture = t;
    page.space = AtlasSpace(m_pageSide);
    page.space.take(kWhiteSide, kWhiteSide);  // the white texel's corner, for good
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (!m_pages[i].texture) {
            m_pages[i] = page;
            return static_cast<int>(i);
        }
    m_pages.push_back(page);
    return static_cast<int>(m_pages.size()) - 1;
}

bool SdlCanvas::placeOnPage(int id, Picture& p, SDL_Surface* s) {
    (void)id;
    const int w = s->w + 2 * kPadding, h = s->h + 2 * kPadding;
    // Big pictures stay alone: they would fill a page on their own.
    if (w > m_pageSide / 2 || h > m_pageSide / 2) return false;
    // The first page with a hole big enough (pages are refilled as scenes come and go), else a new one.
    int index = -1;
    std::optional<AtlasSpace::Area> area;
    for (std::size_t i = 0; i < m_pages.size() && !area; ++i)
        if (m_pages[i].texture && !m_pages[i].leaving && (area = m_pages[i].space.take(w, h))) index = static_cast<int>(i);
    if (!area) {
        index = newPage();
        if (index < 0 || !(area = m_pages[index].space.take(w, h))) return false;
    }
    Page& page = m_pages[index];
    if (!sendPadded(page.texture, *area, s)) {
        page.space.give(*area);
        if (page.live == 0) dropPage(index);  // a page opened for it alone goes again
        return false;
    }
    p.page = index;
    p.area = *area;
    p.x = area->x + kPadding;
    p.y = area->y + kPadding;
    p.w = s->w;
    p.h = s->h;
    ++page.live;
    return true;
}

SDL_Texture* SdlCanvas::ownTexture(int id, Picture& p) {
    if (p.own || p.ownTried) return p.own;
    p.ownTried = true;
    if (SDL_Surface* s = m_images.surface(id)) p.own = SDL_CreateTextureFromSurface(m_renderer, s);
    return p.own;
}

SdlCanvas::Picture* SdlCanvas::picture(int id) {
    auto it = m_pictures.find(id);
    if (it != m_pictures.end()) return it->second.broken ? nullptr : &it->second;
    Picture& p = m_pictures[id];
    SDL_Surface* s = m_images.surface(id);
    if (!s || s->w <= 0 || s->h <= 0) {
        p.broken = true;
        return nullptr;
    }
    p.w = s->w;
    p.h = s->h;
    const AlphaInfo* known = m_images.alphaInfo(id);
    const AlphaInfo alpha = known ? *known : scanAlpha(s);
    p.opaque = alpha.opaque;
    std::copy(std::begin(alpha.show), std::end(alpha.show), p.show);
    p.solids = alpha.solids;
    for (int r = 0; r < alpha.solids; ++r) std::copy(std::begin(alpha.solid[r]), std::end(alpha.solid[r]), p.solid[r]);
    p.clears = alpha.clears;
    for (int r = 0; r < alpha.clears; ++r) std::copy(std::begin(alpha.clear[r]), std::end(alpha.clear[r]), p.clear[r]);
    if (!m_batching || !placeOnPage(id, p, s)) {
        if (!ownTexture(id, p)) {
            p.broken = true;
            return nullptr;
        }
    }
    // The software renderer draws some triangles (mirrored, or too big for its lookup on a
    // page) from a texture of the picture's own: made now, while the pixels are here.
    if (m_software && !ownTexture(id, p) && p.page < 0) {
        p.broken = true;
        return nullptr;
    }
    m_images.uploaded(id);  // the renderer holds it now
    return &p;
}

void SdlCanvas::applyClip(Size size) {
    const bool masked = m_maskPhase == MaskPhase::Content;
    m_clipPx[0] = 0;
    m_clipPx[1] = 0;
    m_clipPx[2] = size.width;
    m_clipPx[3] = size.height;
    if (m_clips.empty() && !masked) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect px{0, 0, static_cast<int>(size.width), static_cast<int>(size.height)};
    if (!m_clips.empty()) px = clipPixels(m_clips.back(), size);
    // Masked content shows only inside the stencil's bounds: drawing more of it is wasted.
    const SDL_Rect limit{m_maskRect[0], m_maskRect[1], m_maskRect[2], m_maskRect[3]};
    if (masked && !SDL_IntersectRect(&px, &limit, &px)) px = {limit.x, limit.y, 0, 0};
    SDL_RenderSetClipRect(m_renderer, &px);  // an empty rectangle clips everything away
    // What the renderer keeps of it: inside the output.
    m_clipPx[0] = std::max(0.0f, static_cast<float>(px.x));
    m_clipPx[1] = std::max(0.0f, static_cast<float>(px.y));
    m_clipPx[2] = std::min(size.width, static_cast<float>(px.x + px.w));
    m_clipPx[3] = std::min(size.height, static_cast<float>(px.y + px.h));
}

void SdlCanvas::count(const SDL_Vertex* v, const int* idx, std::size_t n) {
    for (std::size_t i = 0; i + 2 < n; i += 3)
        m_stats.pixelsFilled += clippedArea(v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position, m_clipPx);
}

void SdlCanvas::flush() {
    for (std::size_t b = 0; b < m_open; ++b) {
        Batch& batch = m_batches[b];
        if (!batch.idx.empty()) {
            if (batch.texture) SDL_SetTextureBlendMode(batch.texture, blendMode(batch.blend));
            else SDL_SetRenderDrawBlendMode(m_renderer, blendMode(batch.blend));
            SDL_Rect clip{0, 0, 0, 0};
            const bool clipped = batch.cut && SDL_RenderIsClipEnabled(m_renderer);
            if (clipped) SDL_RenderGetClipRect(m_renderer, &clip);
            if (batch.cut) SDL_RenderSetClipRect(m_renderer, &batch.scissor);  // already inside the clip
            SDL_RenderGeometry(m_renderer, batch.texture, batch.verts.data(), static_cast<int>(batch.verts.size()),
                               batch.idx.data(), static_cast<int>(batch.idx.size()));
            if (batch.cut) SDL_RenderSetClipRect(m_renderer, clipped ? &clip : nullptr);
            ++m_stats.drawCalls;
            m_stats.quads += batch.idx.size() / 6;
            if (batch.cut) ++m_cutCalls;
        }
        batch.verts.clear();
        batch.idx.clear();
        batch.boxes.clear();
    }
    m_open = 0;
}

namespace {

constexpr std::size_t kBatchesBack = 32;  // how far back a command looks for a call to join
constexpr float kBoxMargin = 2;           // pixels round a command's bounds: any renderer's rounding

bool overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

}  // namespace

// Puts triangles `idx` of m_verts into a call: the newest one of the same texture and blend
// that nothing drawn after it overlaps, so that joining it changes no pixel; else a new call.
// With `scissor`, a call of their own drawn only inside it.
void SdlCanvas::gather(SDL_Texture* tex, bool flat, bool page, Blend blend, const int* idx, std::size_t n,
                       const SDL_Rect* scissor) {
    if (n == 0) return;
    const auto& v = *m_verts;
    std::array<float, 4> box{1e30f, 1e30f, -1e30f, -1e30f};
    for (std::size_t k = 0; k < n; ++k) {
        const SDL_FPoint& p = v[idx[k]].position;
        box[0] = std::min(box[0], p.x);
        box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x);
        box[3] = std::max(box[3], p.y);
    }
    if (scissor) {
        box[0] = std::max(box[0], static_cast<float>(scissor->x));
        box[1] = std::max(box[1], static_cast<float>(scissor->y));
        box[2] = std::min(box[2], static_cast<float>(scissor->x + scissor->w));
        box[3] = std::min(box[3], static_cast<float>(scissor->y + scissor->h));
    }
    box = {box[0] - kBoxMargin, box[1] - kBoxMargin, box[2] + kBoxMargin, box[3] + kBoxMargin};
    // Flat colour takes any page's white texel: the same coordinates on every page.
    const bool anyPage = flat && page;
    const bool bare = tex == nullptr;
    Batch* into = nullptr;
    for (std::size_t b = m_open; m_batching && b-- > 0 && m_open - b <= kBatchesBack;) {
        Batch& batch = m_batches[b];
        if (scissor) break;
        // Its triangles stay paired as they were (an odd count before them would shift every
        // pair; the software renderer copies an upright pair as a rectangle).
        const bool same = !batch.cut && batch.blend == blend && (batch.idx.size() / 3) % 2 == 0 &&
                          (anyPage ? batch.page : batch.texture == tex && batch.flat == bare);
        if (same) {
            into = &batch;
            break;
        }
        if (!overlap(batch.all, box)) continue;
        bool blocked = false;
        for (const auto& other : batch.boxes) blocked = blocked || overlap(other, box);
        if (blocked) break;
    }
    if (!into) {
        if (m_open == m_batches.size()) m_batches.emplace_back();
        into = &m_batches[m_open++];
        into->texture = tex;
        into->flat = bare;
        into->page = page;
        into->blend = blend;
        into->cut = scissor != nullptr;
        if (scissor) into->scissor = *scissor;
        into->all = box;
    }
    const int lo = *std::min_element(idx, idx + n), hi = *std::max_element(idx, idx + n);
    const int base = static_cast<int>(into->verts.size()) - lo;
    into->verts.insert(into->verts.end(), v.begin() + lo, v.begin() + hi + 1);
    for (std::size_t k = 0; k < n; ++k) into->idx.push_back(base + idx[k]);
    into->boxes.push_back(box);
    into->all = {std::min(into->all[0], box[0]), std::min(into->all[1], box[1]), std::max(into->all[2], box[2]),
                 std::max(into->all[3], box[3])};
    if (!m_batching) flush();
}

void SdlCanvas::drawTriangles(const DrawList& list, const DrawCommand& whole, Size size, std::size_t command,
                              std::uint32_t skip) {
    DrawCommand c = whole;
    c.first += skip;
    c.count -= std::min(skip, c.count);
    if (c.count == 0) return;
    Picture* pic = nullptr;
    if (c.texture != 0) {
        pic = picture(c.texture);
        if (!pic) return;  // a broken picture draws nothing
    }
    const float sx = size.width / kDesignSize.width, sy = size.height / kDesignSize.height;
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    // Remap this command's vertices into a compact SDL vertex array.
    std::uint32_t lo = idx[c.first], hi = idx[c.first];
    for (std::uint32_t i = c.first; i < c.first + c.count; ++i) {
        lo = std::min(lo, idx[i]);
        hi = std::max(hi, idx[i]);
    }
    m_verts->resize(hi - lo + 1);
    for (std::uint32_t v = lo; v <= hi; ++v) {
        const Vertex& in = verts[v];
        SDL_Vertex& out = (*m_verts)[v - lo];
        out.position = {in.x * sx, size.height - in.y * sy};
        out.color = {in.color.r, in.color.g, in.color.b, in.color.a};
        out.tex_coord = {in.u, in.v};
    }
    m_idx.resize(c.count);
    for (std::uint32_t i = 0; i < c.count; ++i) m_idx[i] = static_cast<int>(idx[c.first + i] - lo);
    auto& v = *m_verts;
    m_cuts.clear();
    if (m_batching) {
        trim(command, skip, pic, c.blend);
        if (m_idx.empty() && m_cuts.empty()) return;
    }

    // Which texture: the picture's page (texture coordinates moved onto it), or its own.
    SDL_Texture* tex = nullptr;
    int page = -1;
    if (m_batching) {
        if (pic) {
            page = pic->page;
        } else if (m_lastPage >= 0 && m_pages[m_lastPage].texture) {
            page = m_lastPage;  // flat colour: the white texel of the page in use
        }
    }
    int side = 0;  // the texture's larger side, for the software renderer's limit
    if (pic && page >= 0 && m_software) {
        // The software renderer looks texels up by texture coordinates times the page's side;
        // a triangle big enough to need splitting there is drawn from a texture of its own,
        // exactly as before the pages existed.
        // So is an upright picture shown mirrored: that renderer copies it as a rectangle, and
        // a mirrored part of a bigger texture comes out differently.
        const double limit = kSoftwareTriangleLimit / std::max(pic->x + pic->w + kPadding, pic->y + pic->h + kPadding);
        for (std::size_t i = 0; i + 2 < m_idx.size() && page >= 0; i += 3) {
            const SDL_Vertex &a = v[m_idx[i]], &b = v[m_idx[i + 1]], &cc = v[m_idx[i + 2]];
            const bool own = uprightHalf(a.position, b.position, cc.position)
                                 ? mirrored(a, b, cc)
                                 : area2(a.position, b.position, cc.position) > limit;
            if (own && ownTexture(c.texture, *pic)) page = -1;
        }
    }
    if (page >= 0) {
        const Page& pg = m_pages[page];
        tex = pg.texture;
        const float span = static_cast<float>(m_pageSide);
        if (!pic) {
            const float mid = (kPadding + 0.5f) / span;
            for (SDL_Vertex& out : v) out.tex_coord = {mid, mid};
        } else if (m_software) {
            // Texel for texel what that renderer takes from a texture of the picture's own
            // size (it truncates coordinates times the side to whole texels).
            const float w = static_cast<float>(pic->w), h = static_cast<float>(pic->h);
            for (SDL_Vertex& out : v) {
                const float tu = std::trunc(out.tex_coord.x * w), tv = std::trunc(out.tex_coord.y * h);
                out.tex_coord = {(pic->x + tu + 0.5f) / span, (pic->y + tv + 0.5f) / span};
            }
        } else {
            const float w = static_cast<float>(pic->w), h = static_cast<float>(pic->h);
            for (SDL_Vertex& out : v) out.tex_coord = {(pic->x + out.tex_coord.x * w) / span, (pic->y + out.tex_coord.y * h) / span};
        }
        m_lastPage = page;
    } else if (pic) {
        tex = pic->own ? pic->own : ownTexture(c.texture, *pic);
        if (!tex) return;
        // An opaque picture drawn opaque replaces what is under it: no need to blend.
        if (m_batching && pic->opaque && c.blend == Blend::Alpha &&
            std::all_of(v.begin(), v.end(), [](const SDL_Vertex& x) { return x.color.a == 255; }))
            c.blend = Blend::None;
        SDL_QueryTexture(tex, nullptr, nullptr, &side, nullptr);
        int th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, nullptr, &th);
        side = std::max(side, th);
    }

    if (m_software && tex && page < 0 && side > 0) {
        const double limit = kSoftwareTriangleLimit / std::max(1, side);
        m_split.clear();
        for (std::size_t i = 0; i + 2 < m_idx.size(); i += 3) {
            const int a = m_idx[i], b = m_idx[i + 1], cc = m_idx[i + 2];
            if (uprightHalf(v[a].position, v[b].position, v[cc].position)) m_split.insert(m_split.end(), {a, b, cc});
            else splitTriangle(v, m_split, a, b, cc, limit);
        }
        m_idx.swap(m_split);
    }

    if (m_batching) {
        // Leave out pairs of triangles (a quad) wholly outside the clip. Pairs stay pairs: the
        // software renderer copies an upright pair as a rectangle.
        std::size_t kept = 0;
        const std::size_t n = m_idx.size();
        std::size_t nextCut = 0;
        for (std::size_t i = 0; i + 2 < n; i += 6) {
            // Cut pieces keep their place among what stays.
            for (; nextCut < m_cuts.size() && m_cuts[nextCut].at <= i; ++nextCut) m_cuts[nextCut].at = kept;
            const std::size_t len = std::min<std::size_t>(6, n - i);  // n is whole triangles
            bool out = true;
            for (std::size_t k = 0; k + 2 < len && out; k += 3)
                out = outside(v[m_idx[i + k]].position, v[m_idx[i + k + 1]].position, v[m_idx[i + k + 2]].position,
                              m_clipPx);
            if (out) continue;
            for (std::size_t k = 0; k < len; ++k) m_idx[kept++] = m_idx[i + k];
        }
        for (; nextCut < m_cuts.size(); ++nextCut) m_cuts[nextCut].at = kept;
        m_idx.resize(kept);
        if (m_idx.empty() && m_cuts.empty()) return;
    }

    count(v.data(), m_idx.data(), m_idx.size());
    // In drawing order: what is kept up to each cut piece, then the piece in a call of its own.
    std::size_t done = 0;
    for (const Cut& cut : m_cuts) {
        const std::size_t upTo = std::min(cut.at, m_idx.size());
        if (upTo > done) gather(tex, pic == nullptr, page >= 0, c.blend, m_idx.data() + done, upTo - done, nullptr);
        done = std::max(done, upTo);
        const SDL_Rect scissor{cut.scissor[0], cut.scissor[1], cut.scissor[2], cut.scissor[3]};
        gather(tex, pic == nullptr, page >= 0, c.blend, cut.idx, 6, &scissor);
        m_stats.pixelsFilled += cut.area;
    }
    if (m_idx.size() > done) gather(tex, pic == nullptr, page >= 0, c.blend, m_idx.data() + done, m_idx.size() - done, nullptr);
}

namespace {

// Quads as the draw list writes them: corners b .. b+3 as (b, b+1, b+2), (b+2, b+1, b+3),
// bottom-left, bottom-right, top-left, top-right in design units.
template <typename I>
bool quadAt(const I* idx) {
    const auto b = idx[0];
    return idx[1] == b + 1 && idx[2] == b + 2 && idx[3] == b + 2 && idx[4] == b + 1 && idx[5] == b + 3;
}

// Texels of an opaque rectangle left out on its sides inside the picture, and pixels round what
// it paints: linear filtering reads half a texel beyond a pixel's centre; the software
// renderer's own stepping from its rounded corners reaches further.
constexpr float kSolidInset = 1, kSoftwareSolidInset = 4;
constexpr float kSoftwarePixelInset = 2;
// Texels kept past the last one that shows: linear filtering reads one beyond.
constexpr float kShowMargin = 2;
constexpr int kMaxPieces = 48;
constexpr int kMostOver = 48;  // hiders taken over one quad, those hiding most
// A cut quad is drawn as a call a piece: each call more must save this many screens of
// pixels, and a frame spends at most this many calls more on pieces, and only while it stays
// within a third of the calls that drawing each command alone would take.
constexpr float kCutWorth = 0.05f;
constexpr int kMaxCutCalls = 3;
constexpr int kCallShare = 3;
constexpr int kMostPieces = 4;
// Parts drawn within the quad's call cost only vertices, but each may shift a channel by 1 along
// its edges: a quad is cut so only when that saves this share of a screen.
constexpr float kPieceWorth = 0.01f;

struct Span {
    float x0, y0, x1, y1;
};

}  // namespace

// The last quad drawn straight onto the screen (no clip, mask or offscreen picture around it)
// that covers all of it with opaque pixels: an opaque picture or flat colour, upright, drawn
// without see-through. Nothing drawn before it can show. On the way, every such quad's opaque
// part in whole pixels (m_hiders), for leaving out what it hides of quads drawn before it; a
// quad inside clips (a scrolling list's buttons) hides only what lies inside them too.
SdlCanvas::Cover SdlCanvas::findCovers(const DrawList& list, Size size) {
    Cover cover;
    m_hiders.clear();
    if (!m_batching) return cover;
    const float sx = size.width / kDesignSize.width, sy = size.height / kDesignSize.height;
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    const auto& commands = list.commands();
    int depth = 0;  // masks and offscreen pictures open
    // The clips open, each within the ones around it, and the last in whole pixels as the
    // renderer keeps it.
    m_findClips.clear();
    Span clipPx{0, 0, size.width, size.height};
    for (std::size_t k = 0; k < commands.size(); ++k) {
        const DrawCommand& c = commands[k];
        if (c.kind == DrawCommand::Kind::PushClip || c.kind == DrawCommand::Kind::PopClip) {
            if (c.kind == DrawCommand::Kind::PopClip) {
                if (!m_findClips.empty()) m_findClips.pop_back();
            } else {
                openClip(m_findClips, c.rect);
            }
            clipPx = {0, 0, size.width, size.height};
            if (!m_findClips.empty()) {
                const SDL_Rect px = clipPixels(m_findClips.back(), size);
                clipPx = {std::max(0.0f, static_cast<float>(px.x)), std::max(0.0f, static_cast<float>(px.y)),
                          std::min(size.width, static_cast<float>(px.x + px.w)), std::min(size.height, static_cast<float>(px.y + px.h))};
            }
            continue;
        }
        if (c.kind != DrawCommand::Kind::Triangles) {
            depth += nesting(c.kind);
            continue;
        }
        if (depth != 0 || (c.blend != Blend::Alpha && c.blend != Blend::None) || c.count < 6) continue;
        const bool clipped = !m_findClips.empty();
        const Picture* pic = nullptr;
        if (c.texture != 0) {
            pic = picture(c.texture);
            if (!pic || pic->solids == 0) continue;
        }
        for (std::uint32_t i = c.first; i + 6 <= c.first + c.count; i += 6) {
            if (!quadAt(&idx[i]) || idx[i] + 3 >= verts.size()) continue;
            const Vertex* q = &verts[idx[i]];
            bool solid = true;
            for (int j = 0; j < 4; ++j) solid = solid && q[j].color.a == 255;
            if (!solid) continue;
            // Upright: bottom-left / bottom-right share y, left corners share x, and so on.
            if (q[0].y != q[1].y || q[2].y != q[3].y || q[0].x != q[2].x || q[1].x != q[3].x) continue;
            if (q[0].x == q[1].x || q[0].y == q[2].y) continue;
            const float x0 = std::min(q[0].x, q[1].x) * sx, x1 = std::max(q[0].x, q[1].x) * sx;
            const float y0 = size.height - std::max(q[0].y, q[2].y) * sy, y1 = size.height - std::min(q[0].y, q[2].y) * sy;
            if (!clipped && (!pic || pic->opaque) && x0 <= -1 && y0 <= -1 && x1 >= size.width + 1 && y1 >= size.height + 1) {
                cover.command = k;
                cover.index = i - c.first;
                m_hiders.clear();  // nothing before it is drawn at all
            }
            // Whole pixels inside `opaque` (on the graphics card a pixel is drawn by where its centre lies).
            auto hide = [&](const Span& opaque) {
                const float kPixelInset = m_software ? kSoftwarePixelInset : 0;
                Hider hider;
                hider.command = k;
                hider.index = i - c.first;
                hider.x0 = static_cast<int>(std::ceil(std::max(opaque.x0, -1.0f) + kPixelInset));
                hider.y0 = static_cast<int>(std::ceil(std::max(opaque.y0, -1.0f) + kPixelInset));
                hider.x1 = static_cast<int>(std::floor(std::min(opaque.x1, size.width + 1) - kPixelInset));
                hider.y1 = static_cast<int>(std::floor(std::min(opaque.y1, size.height + 1) - kPixelInset));
                if (clipped) {  // whole pixels already
                    hider.x0 = std::max(hider.x0, static_cast<int>(clipPx.x0));
                    hider.y0 = std::max(hider.y0, static_cast<int>(clipPx.y0));
                    hider.x1 = std::min(hider.x1, static_cast<int>(clipPx.x1));
                    hider.y1 = std::min(hider.y1, static_cast<int>(clipPx.y1));
                }
                if (hider.x1 > hider.x0 && hider.y1 > hider.y0) m_hiders.push_back(hider);
            };
            if (!pic) {
                hide({x0, y0, x1, y1});
                continue;
            }
            // Texture running along the screen's axes, u with x and v with y.
            if (q[0].u != q[2].u || q[1].u != q[3].u || q[0].v != q[1].v || q[2].v != q[3].v) continue;
            if (q[0].u == q[1].u || q[0].v == q[2].v) continue;
            const float w = static_cast<float>(pic->w), h = static_cast<float>(pic->h);
            // Design x at texture coordinate u, then pixels.
            auto xAt = [&](float u) { return (q[0].x + (u - q[0].u) * (q[1].x - q[0].x) / (q[1].u - q[0].u)) * sx; };
            auto yAt = [&](float t) {
                return size.height - (q[0].y + (t - q[0].v) * (q[2].y - q[0].y) / (q[2].v - q[0].v)) * sy;
            };
            for (int r = 0; r < pic->solids; ++r) {
                const int* solid = pic->solid[r];
                // The solid texels, left out near its sides that lie inside the picture.
                const float inset = m_software ? kSoftwareSolidInset : kSolidInset;
                const float t0 = solid[0] + (solid[0] > 0 ? inset : 0);
                const float t1 = solid[2] - (solid[2] < pic->w ? inset : 0);
                const float s0 = solid[1] + (solid[1] > 0 ? inset : 0);
                const float s1 = solid[3] - (solid[3] < pic->h ? inset : 0);
                if (t1 <= t0 || s1 <= s0) continue;
                const float ax = xAt(t0 / w), bx = xAt(t1 / w), ay = yAt(s0 / h), by = yAt(s1 / h);
                hide({std::max(x0, std::min(ax, bx)), std::max(y0, std::min(ay, by)), std::min(x1, std::max(ax, bx)),
                      std::min(y1, std::max(ay, by))});
            }
        }
    }
    return cover;
}

namespace {

// The parts of upright quad `q` (pixels) that can still show: inside `clip`, where its picture
// is not see-through (when blending adds nothing there), and outside the hiders from `h` on.
// Returns how many (at most `most`; 0 when nothing shows, -1 when it cannot be cut); `left` is
// their area and `shown` what the whole quad fills inside the clip.
template <typename It>
int cutPieces(const SDL_Vertex* q, const int* show, int w, int h, bool clear, It hider, It end, const Span& clip,
              int most, Span* piece, float& shown, float& left, const Span* holes = nullptr, int holeCount = 0) {
    const bool upright = q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y &&
                         q[0].position.x == q[2].position.x && q[1].position.x == q[3].position.x &&
                         q[0].position.x != q[1].position.x && q[0].position.y != q[2].position.y;
    if (!upright) return -1;
    const Span whole{std::min(q[0].position.x, q[1].position.x), std::min(q[0].position.y, q[2].position.y),
                     std::max(q[0].position.x, q[1].position.x), std::max(q[0].position.y, q[2].position.y)};
    Span part{std::max(whole.x0, clip.x0), std::max(whole.y0, clip.y0), std::min(whole.x1, clip.x1),
              std::min(whole.y1, clip.y1)};
    shown = std::max(0.0f, part.x1 - part.x0) * std::max(0.0f, part.y1 - part.y0);
    left = 0;
    const bool axes = q[0].tex_coord.x == q[2].tex_coord.x && q[1].tex_coord.x == q[3].tex_coord.x &&
                      q[0].tex_coord.y == q[1].tex_coord.y && q[2].tex_coord.y == q[3].tex_coord.y;
    if (show && clear && axes) {
        if (show[2] <= show[0]) return 0;  // nothing of it shows
        const float du = q[1].tex_coord.x - q[0].tex_coord.x, dv = q[2].tex_coord.y - q[0].tex_coord.y;
        if (du != 0 && (show[0] > 0 || show[2] < w)) {
            auto xAt = [&](float t) {
                return q[0].position.x + (t / w - q[0].tex_coord.x) * (q[1].position.x - q[0].position.x) / du;
            };
            const float a = xAt(show[0] - kShowMargin), b = xAt(show[2] + kShowMargin);
            part.x0 = std::max(part.x0, std::floor(std::min(a, b)));
            part.x1 = std::min(part.x1, std::ceil(std::max(a, b)));
        }
        if (dv != 0 && (show[1] > 0 || show[3] < h)) {
            auto yAt = [&](float t) {
                return q[0].position.y + (t / h - q[0].tex_coord.y) * (q[2].position.y - q[0].position.y) / dv;
            };
            const float a = yAt(show[1] - kShowMargin), b = yAt(show[3] + kShowMargin);
            part.y0 = std::max(part.y0, std::floor(std::min(a, b)));
            part.y1 = std::min(part.y1, std::ceil(std::max(a, b)));
        }
    }
    if (part.x1 <= part.x0 || part.y1 <= part.y0) return 0;
    // The hiders over it, the most it hides first: small ones met first must not use up the
    // pieces that a big one needs.
    struct Over {
        float area;
        int x0, y0, x1, y1;
    };
    Over over[kMostOver];
    int overs = 0;
    for (int k = 0; k < holeCount && overs < kMostOver; ++k) {
        const Span& o = holes[k];
        const float hw = std::min(part.x1, o.x1) - std::max(part.x0, o.x0), hh = std::min(part.y1, o.y1) - std::max(part.y0, o.y0);
        if (hw > 0 && hh > 0)
            over[overs++] = {hw * hh, static_cast<int>(o.x0), static_cast<int>(o.y0), static_cast<int>(o.x1), static_cast<int>(o.y1)};
    }
    for (; hider != end; ++hider) {
        const float w = std::min<float>(part.x1, hider->x1) - std::max<float>(part.x0, hider->x0);
        const float h = std::min<float>(part.y1, hider->y1) - std::max<float>(part.y0, hider->y0);
        if (w <= 0 || h <= 0) continue;
        const Over o{w * h, hider->x0, hider->y0, hider->x1, hider->y1};
        if (overs < kMostOver) {
            over[overs++] = o;
            continue;
        }
        Over* least = std::min_element(over, over + overs, [](const Over& a, const Over& b) { return a.area < b.area; });
        if (least->area < o.area) *least = o;
    }
    std::stable_sort(over, over + overs, [](const Over& a, const Over& b) { return a.area > b.area; });
    int count = 1;
    piece[0] = part;
    for (int o = 0; o < overs && count > 0; ++o) {
        const float hx0 = static_cast<float>(over[o].x0), hy0 = static_cast<float>(over[o].y0);
        const float hx1 = static_cast<float>(over[o].x1), hy1 = static_cast<float>(over[o].y1);
        Span next[kMaxPieces];
        int made = 0;
        bool full = false;
        for (int p = 0; p < count && !full; ++p) {
            const Span& s = piece[p];
            if (s.x1 <= hx0 || hx1 <= s.x0 || s.y1 <= hy0 || hy1 <= s.y0) {
                if (made == most) full = true;
                else next[made++] = s;
                continue;
            }
            // What is left of it: the bands above and below the hider, then beside it.
            const Span rest[4] = {{s.x0, s.y0, s.x1, hy0}, {s.x0, hy1, s.x1, s.y1},
                                  {s.x0, std::max(s.y0, hy0), hx0, std::min(s.y1, hy1)},
                                  {hx1, std::max(s.y0, hy0), s.x1, std::min(s.y1, hy1)}};
            for (const Span& r : rest) {
                if (r.x1 <= r.x0 || r.y1 <= r.y0) continue;
                if (made == most) {
                    full = true;
                    break;
                }
                next[made++] = r;
            }
        }
        if (full) continue;  // too many pieces: this hider is left out
        std::copy(next, next + made, piece);
        count = made;
    }
    for (int p = 0; p < count; ++p) left += (piece[p].x1 - piece[p].x0) * (piece[p].y1 - piece[p].y0);
    return count;
}

}  // namespace

// Which quads are worth cutting this frame: each piece is a call of its own, so only those
// saving the most pixels a piece, within a few calls a frame. Quads straight on the screen.
void SdlCanvas::planCuts(const DrawList& list, Size size, const Cover& cover) {
    m_planned.clear();
    if (!m_batching || !m_trimming || m_software || !m_exactCuts) return;
    const float sx = size.width / kDesignSize.width, sy = size.height / kDesignSize.height;
    const float screen = size.width * size.height;
    const Span all{0, 0, size.width, size.height};
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    const auto& commands = list.commands();
    struct Candidate {
        std::size_t command;
        std::uint32_t index;
        int calls;  // more than it would take whole
        float saved;
    };
    std::vector<Candidate> found;
    int commandCalls = 0;
    for (const DrawCommand& c : commands) commandCalls += c.kind == DrawCommand::Kind::Triangles ? 1 : 0;
    // Cuts that cost no call are always made.
    const int budget = std::max(0, std::min(kMaxCutCalls, commandCalls / kCallShare - m_lastCalls));
    int depth = 0;
    auto later = m_hiders.begin();
    for (std::size_t k = cover.command; k < commands.size(); ++k) {
        const DrawCommand& c = commands[k];
        if (c.kind != DrawCommand::Kind::Triangles) {
            depth += nesting(c.kind);
            continue;
        }
        if (depth != 0) continue;
        const Picture* pic = nullptr;
        if (c.texture != 0) {
            auto it = m_pictures.find(c.texture);
            if (it == m_pictures.end() || it->second.broken) continue;
            pic = &it->second;
        }
        const bool clear = pic && (c.blend == Blend::Alpha || c.blend == Blend::Additive);
        const std::uint32_t from = k == cover.command ? c.first + cover.index : c.first;
        for (std::uint32_t i = from; i + 6 <= c.first + c.count; i += 6) {
            if (!quadAt(&idx[i]) || idx[i] + 3 >= verts.size()) continue;
            const std::uint32_t at = i - c.first;
            while (later != m_hiders.end() && (later->command < k || (later->command == k && later->index <= at))) ++later;
            SDL_Vertex q[4];
            for (int j = 0; j < 4; ++j) {
                const Vertex& in = verts[idx[i] + j];
                q[j].position = {in.x * sx, size.height - in.y * sy};
                q[j].tex_coord = {in.u, in.v};
            }
            Span piece[kMaxPieces];
            float shown = 0, left = 0;
            const int n = cutPieces(q, pic ? pic->show : nullptr, pic ? pic->w : 1, pic ? pic->h : 1, clear, later,
                                    m_hiders.end(), all, kMostPieces, piece, shown, left);
            if (n <= 0) continue;  // not upright, or nothing shows (left out anyway)
            // A picture of its own takes a call anyway; one on a page shares its call with
            // others, which its pieces split in two.
            const int calls = pic && pic->page < 0 ? n - 1 : n + 1;
            const float saved = shown - left;
            if (calls <= budget && saved >= kCutWorth * screen * std::max(1, calls)) found.push_back({k, at, calls, saved});
        }
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.saved / std::max(1, a.calls) > b.saved / std::max(1, b.calls);
    });
    int calls = 0;
    for (const Candidate& c : found) {
        if (c.calls > 0 && calls + c.calls > budget) continue;
        calls += c.calls;
        m_planned.emplace_back(c.command, c.index);
    }
    std::sort(m_planned.begin(), m_planned.end());
}

namespace {

// A quad whose parts can be drawn as quads of their own: one colour, and a picture (if any)
// running along the screen's axes, so that texture coordinates follow x and y alone.
bool splittable(const SDL_Vertex* q, const void* pic) {
    for (int j = 1; j < 4; ++j) {
        const SDL_Color &a = q[0].color, &b = q[j].color;
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
    }
    return !pic || (q[0].tex_coord.x == q[2].tex_coord.x && q[1].tex_coord.x == q[3].tex_coord.x &&
                    q[0].tex_coord.y == q[1].tex_coord.y && q[2].tex_coord.y == q[3].tex_coord.y);
}

// The whole pixels of upright quad `q` (texture along the axes) that show only its picture's
// holes, far enough inside them that linear filtering reads none of the texels round them.
int holesOf(const SDL_Vertex* q, const int (*clear)[4], int clears, int w, int h, Span* out) {
    const double du = q[1].tex_coord.x - q[0].tex_coord.x, dv = q[2].tex_coord.y - q[0].tex_coord.y;
    if (du == 0 || dv == 0) return 0;
    auto xAt = [&](double t) { return q[0].position.x + (t / w - q[0].tex_coord.x) * (q[1].position.x - q[0].position.x) / du; };
    auto yAt = [&](double t) { return q[0].position.y + (t / h - q[0].tex_coord.y) * (q[2].position.y - q[0].position.y) / dv; };
    int n = 0;
    for (int k = 0; k < clears; ++k) {
        const int* r = clear[k];
        const double a = xAt(r[0] + kShowMargin), b = xAt(r[2] - kShowMargin);
        const double c = yAt(r[1] + kShowMargin), d = yAt(r[3] - kShowMargin);
        const Span s{static_cast<float>(std::ceil(std::min(a, b))), static_cast<float>(std::ceil(std::min(c, d))),
                     static_cast<float>(std::floor(std::max(a, b))), static_cast<float>(std::floor(std::max(c, d)))};
        if (s.x1 > s.x0 && s.y1 > s.y0) out[n++] = s;
    }
    return n;
}

// Corner `c` of upright quad `q` moved onto part `s` of it, its texture coordinates between
// q's; an edge the part shares with q keeps q's coordinates exactly.
SDL_Vertex cornerOf(const SDL_Vertex* q, const SDL_Vertex& c, const Span& s) {
    const float left = std::min(q[0].position.x, q[1].position.x), top = std::min(q[0].position.y, q[2].position.y);
    SDL_Vertex out = c;
    const float x = c.position.x == left ? s.x0 : s.x1, y = c.position.y == top ? s.y0 : s.y1;
    auto between = [](double t, double a, double b, double ta, double tb) {
        return static_cast<float>(ta + (t - a) * (tb - ta) / (b - a));
    };
    if (x != c.position.x)
        out.tex_coord.x = between(x, q[0].position.x, q[1].position.x, q[0].tex_coord.x, q[1].tex_coord.x);
    if (y != c.position.y)
        out.tex_coord.y = between(y, q[0].position.y, q[2].position.y, q[0].tex_coord.y, q[2].tex_coord.y);
    out.position = {x, y};
    return out;
}

}  // namespace

// Leaves out of the command in m_verts / m_idx (its indices from `first` within command
// `command`) what later opaque quads hide: a quad wholly hidden goes, and so does one whose
// picture shows nothing. On the graphics card an upright quad planned for it is cut to the part
// still showing and to the part of its picture that is not wholly see-through, split at whole
// pixels (each of its pixels in one part): as quads of their own in its place (any quad worth
// it), or with exact cuts as the whole quad under a scissor a part (those planned), so that
// every pixel it still draws comes out exactly as before. Those go to m_cuts.
void SdlCanvas::trim(std::size_t command, std::uint32_t first, const Picture* pic, Blend blend) {
    m_cuts.clear();
    const bool onScreen = m_maskPhase == MaskPhase::None && m_maskDepth == 0 && !m_offscreenOpen;
    const bool cutting = m_trimming && !m_software;
    const bool clear = pic && (blend == Blend::Alpha || blend == Blend::Additive);  // see-through adds nothing
    const bool empty = clear && cutting && pic->show[2] <= pic->show[0];
    const bool holes = cutting && !m_exactCuts && clear && pic->clears > 0;  // cut away even with nothing over it
    if (!empty && (!onScreen || (m_hiders.empty() && !holes))) return;
    // The first hider drawn after this command's first quad.
    auto later = std::lower_bound(m_hiders.begin(), m_hiders.end(), std::make_pair(command, first),
                                  [](const Hider& h, const std::pair<std::size_t, std::uint32_t>& at) {
                                      return h.command < at.first || (h.command == at.first && h.index <= at.second);
                                  });
    if (!onScreen) later = m_hiders.end();
    const Span clip{m_clipPx[0], m_clipPx[1], m_clipPx[2], m_clipPx[3]};
    const float screen = m_stats.screen.width * m_stats.screen.height;
    m_trimmed.clear();
    bool changed = false;
    const std::size_t n = m_idx.size();
    for (std::size_t j = 0; j < n; j += 6) {
        const std::size_t len = std::min<std::size_t>(6, n - j);
        auto keep = [&] { m_trimmed.insert(m_trimmed.end(), m_idx.begin() + j, m_idx.begin() + j + len); };
        if (empty) {
            changed = true;
            continue;
        }
        if (len < 6 || !quadAt(&m_idx[j])) {
            keep();
            continue;
        }
        const std::uint32_t at = first + static_cast<std::uint32_t>(j);
        while (later != m_hiders.end() && later->command == command && later->index <= at) ++later;
        const SDL_Vertex* q = &(*m_verts)[m_idx[j]];
        const float x0 = std::min(q[0].position.x, q[1].position.x), x1 = std::max(q[0].position.x, q[1].position.x);
        const float y0 = std::min(q[0].position.y, q[2].position.y), y1 = std::max(q[0].position.y, q[2].position.y);
        // Wholly hidden: every pixel it could touch lies under one hider.
        bool hidden = false;
        for (auto h = later; h != m_hiders.end() && !hidden; ++h)
            hidden = std::floor(x0) - 1 >= h->x0 && std::ceil(x1) + 1 <= h->x1 && std::floor(y0) - 1 >= h->y0 &&
                     std::ceil(y1) + 1 <= h->y1;
        if (hidden) {
            changed = true;
            continue;
        }
        const bool planned = cutting && std::binary_search(m_planned.begin(), m_planned.end(), std::make_pair(command, at));
        const bool inCall = cutting && !m_exactCuts && onScreen;
        Span piece[kMaxPieces];
        float shown = 0, left = 0;
        // Drawn within its call, a quad also leaves out its picture's holes.
        Span holes[AlphaInfo::kMostClear];
        const int holeCount = inCall && clear && splittable(q, pic) ? holesOf(q, pic->clear, pic->clears, pic->w, pic->h, holes) : 0;
        const int count = planned || inCall
                              ? cutPieces(q, pic ? pic->show : nullptr, pic ? pic->w : 1, pic ? pic->h : 1, clear, later,
                                          m_hiders.end(), clip, planned ? kMostPieces : kMaxPieces, piece, shown, left,
                                          holes, holeCount)
                              : -1;
        if (count < 0 || (inCall && !(count == 0 || (shown - left >= kPieceWorth * screen && splittable(q, pic))))) {
            keep();
            continue;
        }
        changed = true;
        if (inCall) {
            const SDL_Vertex corners[4] = {q[0], q[1], q[2], q[3]};  // m_verts grows below
            for (int p = 0; p < count; ++p) {
                const int base = static_cast<int>(m_verts->size());
                for (const SDL_Vertex& corner : corners) m_verts->push_back(cornerOf(corners, corner, piece[p]));
                m_trimmed.insert(m_trimmed.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
            }
            continue;
        }
        for (int p = 0; p < count; ++p) {
            const Span& s = piece[p];
            // Whole pixels: its own edges rounded outwards hold all the pixels it draws there.
            const int px0 = static_cast<int>(std::floor(s.x0)), py0 = static_cast<int>(std::floor(s.y0));
            Cut cut;
            cut.at = m_trimmed.size();
            std::copy(m_idx.begin() + j, m_idx.begin() + j + 6, cut.idx);
            cut.scissor[0] = px0;
            cut.scissor[1] = py0;
            cut.scissor[2] = static_cast<int>(std::ceil(s.x1)) - px0;
            cut.scissor[3] = static_cast<int>(std::ceil(s.y1)) - py0;
            cut.area = (s.x1 - s.x0) * (s.y1 - s.y0);
            m_cuts.push_back(cut);
        }
    }
    if (changed) m_idx.swap(m_trimmed);
}

SDL_Texture* SdlCanvas::offscreen(Size size) {
    if (m_offscreen && m_offscreenSize == size) return m_offscreen;
    if (m_offscreen) SDL_DestroyTexture(m_offscreen);
    m_offscreen = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                    static_cast<int>(size.width), static_cast<int>(size.height));
    m_offscreenSize = size;
    if (m_offscreen) SDL_SetTextureBlendMode(m_offscreen, SDL_BLENDMODE_BLEND);
    return m_offscreen;
}

void SdlCanvas::drawTiles(const DrawCommand& c, Size size) {
    if (!m_offscreen) return;
    const int nx = std::max(1, c.tilesX), ny = std::max(1, c.tilesY);
    const float tw = size.width / nx, th = size.height / ny;
    for (int j = 0; j < ny; ++j) {      // j = 0 is the top row
        for (int i = 0; i < nx; ++i) {
            // Where this tile stands in the order of vanishing, 0 first .. 1 last.
            float order;
            switch (c.tileOrder) {
                case 0: order = static_cast<float>(j) / ny; break;
                case 1: order = static_cast<float>(ny - 1 - j) / ny; break;
                default: order = (static_cast<float>(nx - 1 - i) / nx + static_cast<float>(j) / ny) * 0.5f; break;
            }
            // Each tile shrinks and fades over the last 40% of its share of the time.
            const float local = std::clamp((c.progress - order * 0.6f) / 0.4f, 0.0f, 1.0f);
            if (local >= 1.0f) continue;
            const float k = 1.0f - local;
            SDL_Rect src{static_cast<int>(i * tw), static_cast<int>(j * th), static_cast<int>(std::ceil(tw)),
                         static_cast<int>(std::ceil(th))};
            SDL_FRect dst{i * tw + tw * (1 - k) * 0.5f, j * th + th * (1 - k) * 0.5f, tw * k, th * k};
            SDL_SetTextureAlphaMod(m_offscreen, static_cast<Uint8>(255 * k));
            SDL_RenderCopyF(m_renderer, m_offscreen, &src, &dst);
            ++m_stats.drawCalls;
            ++m_stats.quads;
            const float x0 = std::max(dst.x, m_clipPx[0]), y0 = std::max(dst.y, m_clipPx[1]);
            const float x1 = std::min(dst.x + dst.w, m_clipPx[2]), y1 = std::min(dst.y + dst.h, m_clipPx[3]);
            if (x1 > x0 && y1 > y0) m_stats.pixelsFilled += double(x1 - x0) * (y1 - y0);
        }
    }
    SDL_SetTextureAlphaMod(m_offscreen, 255);
}

void SdlCanvas::draw(const DrawList& list, Size size) {
    dropReleased();
    m_stats = RenderStats{};
    m_stats.screen = size;
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderClear(m_renderer);
    m_clips.clear();
    m_maskDepth = 0;
    m_nestedStencil = false;
    m_maskPhase = MaskPhase::None;
    applyClip(size);
    m_offscreenOpen = false;
    m_cutCalls = 0;
    const Cover cover = findCovers(list, size);
    planCuts(list, size, cover);
    const auto& commands = list.commands();
    for (std::size_t k = cover.command; k < commands.size(); ++k) {
        const DrawCommand& c = commands[k];
        if (c.kind != DrawCommand::Kind::Triangles) flush();  // state changes between calls
        switch (c.kind) {
            case DrawCommand::Kind::Triangles:
                if (m_nestedStencil) break;
                if (m_maskPhase == MaskPhase::Stencil) growMaskBounds(list, c, size);
                drawTriangles(list, c, size, k, k == cover.command ? cover.index : 0);
                break;
            case DrawCommand::Kind::PushClip:
                openClip(m_clips, c.rect);
                applyClip(size);
                break;
            case DrawCommand::Kind::PopClip:
                if (!m_clips.empty()) m_clips.pop_back();
                applyClip(size);
                break;
            case DrawCommand::Kind::BeginMask: beginMask(c, size); break;
            case DrawCommand::Kind::BeginMasked: beginMasked(c, size); break;
            case DrawCommand::Kind::EndMask: endMask(size); break;
            case DrawCommand::Kind::BeginOffscreen:
                m_offscreenOpen = true;
                if (SDL_Texture* t = offscreen(size)) {
                    SDL_SetRenderTarget(m_renderer, t);
                    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
                    SDL_RenderClear(m_renderer);
                }
                break;
            case DrawCommand::Kind::EndOffscreen:
                m_offscreenOpen = false;
                SDL_SetRenderTarget(m_renderer, nullptr);
                applyClip(size);
                drawTiles(c, size);
                break;
        }
    }
    flush();
    m_lastCalls = static_cast<int>(m_stats.drawCalls) - m_cutCalls;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    dropIdleTargets(list);
    // Offscreen frames are drawn rarely (for shots): all at once there.
    destroyDead(m_software ? 1e9 : kDestroyBudgetMs);
}

void SdlCanvas::dropIdleTargets(const DrawList& list) {
    // Screen-sized pictures (10 MB each on a tall phone) go a second after their last use.
    bool tiles = false, masks = false;
    for (const DrawCommand& c : list.commands()) {
        tiles = tiles || c.kind == DrawCommand::Kind::BeginOffscreen;
        masks = masks || c.kind == DrawCommand::Kind::BeginMask;
    }
    m_offscreenIdle = tiles ? 0 : m_offscreenIdle + 1;
    m_maskIdle = masks ? 0 : m_maskIdle + 1;
    if (m_offscreen && m_offscreenIdle > kIdleTargetFrames) {
        SDL_DestroyTexture(m_offscreen);
        m_offscreen = nullptr;
    }
    if (m_maskIdle > kIdleTargetFrames)
        for (SDL_Texture** t : {&m_stencilTarget, &m_contentTarget, &m_maskResult}) {
            if (*t) SDL_DestroyTexture(*t);
            *t = nullptr;
        }
}

// ---- stencil masks --------------------------------------------------------------------
//
// The stencil is drawn into one screen-sized picture and the content into another, both
// starting transparent. Where the stencil drew (its bounding box, clipped), both are read back,
// combined on the CPU (content kept where the stencil's alpha is above the threshold) and the
// result is drawn onto whatever target was current before the mask began. This works on every
// SDL renderer, the software one of headless shots included. Content drawn over transparency
// with alpha blending ends up with premultiplied colour, so the combine divides it back out
// before the result is blended normally. One mask level is honoured; masks inside a mask's
// content are drawn unmasked (their stencils are skipped).

bool SdlCanvas::maskTargets(Size size) {
    if (m_stencilTarget && m_contentTarget && m_maskResult && m_maskSize == size) return true;
    for (SDL_Texture** t : {&m_stencilTarget, &m_contentTarget, &m_maskResult}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    m_stencilTarget = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    m_contentTarget = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    m_maskResult = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    m_maskSize = size;
    if (!m_stencilTarget || !m_contentTarget || !m_maskResult) {
        logOnce("CANVAS:mask", "CANVAS: no offscreen pictures for masks, drawing unmasked: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(m_maskResult, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlCanvas::growMaskBounds(const DrawList& list, const DrawCommand& c, Size size) {
    const float sx = size.width / kDesignSize.width, sy = size.height / kDesignSize.height;
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    for (std::uint32_t i = c.first; i < c.first + c.count; ++i) {
        const Vertex& v = verts[idx[i]];
        const float x = v.x * sx, y = size.height - v.y * sy;
        m_maskX0 = std::min(m_maskX0, x);
        m_maskX1 = std::max(m_maskX1, x);
        m_maskY0 = std::min(m_maskY0, y);
        m_maskY1 = std::max(m_maskY1, y);
    }
}

void SdlCanvas::beginMask(const DrawCommand& c, Size size) {
    if (m_maskPhase != MaskPhase::None || m_maskDepth > 0) {
        ++m_maskDepth;
        m_nestedStencil = true;
        return;
    }
    if (!maskTargets(size)) {
        m_maskPhase = MaskPhase::Unmasked;
        m_nestedStencil = true;  // skip the stencil, draw the content as it is
        return;
    }
    m_maskPhase = MaskPhase::Stencil;
    m_maskThreshold = c.threshold;
    m_maskReturn = SDL_GetRenderTarget(m_renderer);
    m_maskX0 = m_maskY0 = 1e30f;
    m_maskX1 = m_maskY1 = -1e30f;
    SDL_SetRenderTarget(m_renderer, m_stencilTarget);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    applyClip(size);
}

void SdlCanvas::beginMasked(const DrawCommand& c, Size size) {
    if (m_maskDepth > 0 || m_maskPhase == MaskPhase::Unmasked) {
        m_nestedStencil = false;
        return;
    }
    if (m_maskPhase != MaskPhase::Stencil) return;
    m_maskThreshold = c.threshold;
    // The part worth drawing and combining: the stencil's bounds (a pixel of margin), inside
    // the output and the clip.
    const float w = size.width, h = size.height;
    SDL_Rect r{0, 0, 0, 0};
    if (m_maskX0 <= m_maskX1 && m_maskY0 <= m_maskY1) {  // the stencil drew something
        r.x = static_cast<int>(std::floor(std::clamp(m_maskX0 - 1, 0.0f, w)));
        r.y = static_cast<int>(std::floor(std::clamp(m_maskY0 - 1, 0.0f, h)));
        r.w = static_cast<int>(std::ceil(std::clamp(m_maskX1 + 1, 0.0f, w))) - r.x;
        r.h = static_cast<int>(std::ceil(std::clamp(m_maskY1 + 1, 0.0f, h))) - r.y;
    }
    if (SDL_RenderIsClipEnabled(m_renderer)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(m_renderer, &clip);
        if (!SDL_IntersectRect(&r, &clip, &r)) r.w = r.h = 0;
    }
    m_maskRect[0] = r.x;
    m_maskRect[1] = r.y;
    m_maskRect[2] = r.w;
    m_maskRect[3] = r.h;
    m_maskPhase = MaskPhase::Content;
    SDL_SetRenderTarget(m_renderer, m_contentTarget);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    applyClip(size);
}

void SdlCanvas::endMask(Size size) {
    if (m_maskDepth > 0) {
        --m_maskDepth;
        m_nestedStencil = false;
        return;
    }
    if (m_maskPhase == MaskPhase::Unmasked) {
        m_maskPhase = MaskPhase::None;
        m_nestedStencil = false;
        return;
    }
    if (m_maskPhase != MaskPhase::Content) return;
    m_maskPhase = MaskPhase::None;
    const SDL_Rect r{m_maskRect[0], m_maskRect[1], m_maskRect[2], m_maskRect[3]};
    bool ready = false;
    if (r.w > 0 && r.h > 0) {
        const std::size_t bytes = static_cast<std::size_t>(r.w) * r.h * 4;
        m_stencilPixels.resize(bytes);
        m_contentPixels.resize(bytes);
        const int pitch = r.w * 4;
        // The content target is current; read it, then the stencil.
        ready = SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGBA32, m_contentPixels.data(), pitch) == 0;
        SDL_SetRenderTarget(m_renderer, m_stencilTarget);
        ready = ready &&
                SDL_RenderReadPixels(m_renderer, &r, SDL_PIXELFORMAT_RGBA32, m_stencilPixels.data(), pitch) == 0;
        if (ready) {
            const int limit = static_cast<int>(std::lround(std::clamp(m_maskThreshold, 0.0f, 1.0f) * 255.0f));
            std::uint8_t* out = m_contentPixels.data();
            const std::uint8_t* st = m_stencilPixels.data();
            for (std::size_t i = 0; i < bytes; i += 4) {
                const int a = out[i + 3];
                if (st[i + 3] <= limit || a == 0) {
                    out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
                } else if (a < 255) {
                    for (int k = 0; k < 3; ++k) out[i + k] = static_cast<std::uint8_t>(std::min(255, out[i + k] * 255 / a));
                }
            }
            ready = SDL_UpdateTexture(m_maskResult, &r, m_contentPixels.data(), pitch) == 0;
        }
    }
    SDL_SetRenderTarget(m_renderer, m_maskReturn);
    applyClip(size);
    if (ready) {
        SDL_RenderCopy(m_renderer, m_maskResult, &r, &r);
        ++m_stats.drawCalls;
        ++m_stats.quads;
        m_stats.pixelsFilled += double(r.w) * r.h;
    }
}

SDL_Surface* SdlCanvas::readPixels(Size size) {
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace eng

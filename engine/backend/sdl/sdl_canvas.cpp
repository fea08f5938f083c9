#include "engine/backend/sdl/sdl_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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

// Twice the area of the polygon `p` (n corners).
double area2(const SDL_FPoint* p, int n) {
    double a = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint& u = p[i];
        const SDL_FPoint& v = p[(i + 1) % n];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return std::abs(a);
}

// Clips polygon `in` (n corners) to one side of an upright rectangle; returns the corners kept.
template <class Inside, class Cut>
int clipSide(const SDL_FPoint* in, int n, SDL_FPoint* out, Inside inside, Cut cut) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint& a = in[i];
        const SDL_FPoint& b = in[(i + 1) % n];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out[m++] = a;
        if (ia != ib) out[m++] = cut(a, b);
    }
    return m;
}

// The pixels of triangle (a, b, c) inside `r`.
double clippedArea(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, const SDL_Rect& r) {
    SDL_FPoint p[9] = {a, b, c}, q[9];
    const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.w), y1 = float(r.y + r.h);
    auto atX = [](float x) {
        return [x](SDL_FPoint u, SDL_FPoint v) { return SDL_FPoint{x, u.y + (v.y - u.y) * (x - u.x) / (v.x - u.x)}; };
    };
    auto atY = [](float y) {
        return [y](SDL_FPoint u, SDL_FPoint v) { return SDL_FPoint{u.x + (v.x - u.x) * (y - u.y) / (v.y - u.y), y}; };
    };
    int n = 3;
    n = clipSide(p, n, q, [x0](SDL_FPoint u) { return u.x >= x0; }, atX(x0));
    n = clipSide(q, n, p, [x1](SDL_FPoint u) { return u.x <= x1; }, atX(x1));
    n = clipSide(p, n, q, [y0](SDL_FPoint u) { return u.y >= y0; }, atY(y0));
    n = clipSide(q, n, p, [y1](SDL_FPoint u) { return u.y <= y1; }, atY(y1));
    return n < 3 ? 0.0 : area2(p, n) * 0.5;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SdlImages& images)
    : m_renderer(renderer), m_images(images), m_verts(new std::vector<SDL_Vertex>()) {
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlCanvas::~SdlCanvas() {
    for (auto& t : m_textures)
        if (t.second) SDL_DestroyTexture(t.second);
    for (SDL_Texture* t : m_dead) SDL_DestroyTexture(t);
    if (m_offscreen) SDL_DestroyTexture(m_offscreen);
    for (SDL_Texture* t : {m_stencilTarget, m_contentTarget, m_maskResult})
        if (t) SDL_DestroyTexture(t);
    delete m_verts;
}

void SdlCanvas::dropReleased() {
    if (m_images.generation() == m_generation) return;
    m_generation = m_images.generation();
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (!m_images.alive(it->first)) {
            if (it->second) m_dead.push_back(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlCanvas::destroyDead(double budgetMs) {
    // A scene that leaves lets go of dozens of textures at once: a few each frame, so the
    // frame it leaves in does not pay for them all.
    const Uint64 start = SDL_GetPerformanceCounter();
    const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    while (!m_dead.empty() && static_cast<double>(SDL_GetPerformanceCounter() - start) / perMs < budgetMs) {
        SDL_DestroyTexture(m_dead.back());
        m_dead.pop_back();
    }
}

SDL_Texture* SdlCanvas::texture(int id) {
    if (id == 0) return nullptr;
    auto it = m_textures.find(id);
    if (it != m_textures.end()) return it->second;
    SDL_Texture* t = nullptr;
    if (SDL_Surface* s = m_images.surface(id)) t = SDL_CreateTextureFromSurface(m_renderer, s);
    m_textures.emplace(id, t);
    if (t) m_images.uploaded(id);  // the texture holds the picture now
    return t;
}

void SdlCanvas::upload(double budgetMs) {
    dropReleased();
    const Uint64 start = SDL_GetPerformanceCounter();
    const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    while (static_cast<double>(SDL_GetPerformanceCounter() - start) / perMs < budgetMs) {
        m_ready.clear();
        m_images.takeReady(m_ready, 1);
        if (m_ready.empty()) return;
        texture(m_ready.front());
    }
}

bool SdlCanvas::waiting(const DrawList& list) {
    dropReleased();
    for (const DrawCommand& c : list.commands())
        if (c.kind == DrawCommand::Kind::Triangles && c.texture != 0 && m_textures.count(c.texture) == 0 &&
            !m_images.ready(c.texture))
            return true;
    return false;
}

void SdlCanvas::applyClip(Size size) {
    const bool masked = m_maskPhase == MaskPhase::Content;
    if (m_clips.empty() && !masked) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    SDL_Rect px{0, 0, static_cast<int>(size.width), static_cast<int>(size.height)};
    if (!m_clips.empty()) {
        const Rect& r = m_clips.back();
        const float sx = size.width / kDesignSize.width, sy = size.height / kDesignSize.height;
        px.x = static_cast<int>(std::floor(r.minX() * sx));
        px.y = static_cast<int>(std::floor(size.height - r.maxY() * sy));
        px.w = std::max(0, static_cast<int>(std::ceil(r.maxX() * sx)) - px.x);
        px.h = std::max(0, static_cast<int>(std::ceil(size.height - r.minY() * sy)) - px.y);
    }
    // Masked content shows only inside the stencil's bounds: drawing more of it is wasted.
    const SDL_Rect limit{m_maskRect[0], m_maskRect[1], m_maskRect[2], m_maskRect[3]};
    if (masked && !SDL_IntersectRect(&px, &limit, &px)) px = {limit.x, limit.y, 0, 0};
    SDL_RenderSetClipRect(m_renderer, &px);  // an empty rectangle clips everything away
}

void SdlCanvas::drawTriangles(const DrawList& list, const DrawCommand& c, Size size) {
    if (c.count == 0) return;
    const float sx = size.width / kDesignSize.width, sy = size.height / kDesignSize.height;
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    // Remap this batch's vertices into a compact SDL vertex array.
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
    SDL_Texture* tex = texture(c.texture);
    if (c.texture != 0 && !tex) return;  // a broken picture draws nothing
    if (tex) SDL_SetTextureBlendMode(tex, blendMode(c.blend));
    else SDL_SetRenderDrawBlendMode(m_renderer, blendMode(c.blend));
    int tw = 0, th = 0;
    if (m_software && tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) == 0) {
        const double limit = kSoftwareTriangleLimit / std::max(1, std::max(tw, th));
        m_split.clear();
        for (std::size_t i = 0; i + 2 < m_idx.size(); i += 3) {
            const int a = m_idx[i], b = m_idx[i + 1], c = m_idx[i + 2];
            const auto& v = *m_verts;
            if (uprightHalf(v[a].position, v[b].position, v[c].position)) m_split.insert(m_split.end(), {a, b, c});
            else splitTriangle(*m_verts, m_split, a, b, c, limit);
        }
        m_idx.swap(m_split);
    }
    count(m_verts->data(), m_idx.data(), static_cast<int>(m_idx.size()), size);
    SDL_RenderGeometry(m_renderer, tex, m_verts->data(), static_cast<int>(m_verts->size()), m_idx.data(),
                       static_cast<int>(m_idx.size()));
}

void SdlCanvas::count(const SDL_Vertex* verts, const int* idx, int n, Size size) {
    ++m_stats.drawCalls;
    SDL_Rect r{0, 0, static_cast<int>(size.width), static_cast<int>(size.height)};
    if (SDL_RenderIsClipEnabled(m_renderer)) SDL_RenderGetClipRect(m_renderer, &r);
    for (int i = 0; i + 2 < n; i += 3)
        m_stats.pixels += clippedArea(verts[idx[i]].position, verts[idx[i + 1]].position, verts[idx[i + 2]].position, r);
}

void SdlCanvas::countRect(int w, int h) {
    ++m_stats.drawCalls;
    m_stats.pixels += static_cast<double>(std::max(0, w)) * std::max(0, h);
}

CanvasStats SdlCanvas::stats() const {
    CanvasStats s = m_stats;
    for (const auto& [id, t] : m_textures) {
        int w = 0, h = 0;
        if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) continue;
        ++s.textures;
        s.textureBytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    }
    return s;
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
            countRect(static_cast<int>(dst.w), static_cast<int>(dst.h));
            SDL_RenderCopyF(m_renderer, m_offscreen, &src, &dst);
        }
    }
    SDL_SetTextureAlphaMod(m_offscreen, 255);
}

void SdlCanvas::draw(const DrawList& list, Size size) {
    dropReleased();
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderClear(m_renderer);
    m_stats = {};
    m_clips.clear();
    m_maskDepth = 0;
    m_nestedStencil = false;
    m_maskPhase = MaskPhase::None;
    for (const DrawCommand& c : list.commands()) {
        switch (c.kind) {
            case DrawCommand::Kind::Triangles:
                if (m_nestedStencil) break;
                if (m_maskPhase == MaskPhase::Stencil) growMaskBounds(list, c, size);
                drawTriangles(list, c, size);
                break;
            case DrawCommand::Kind::PushClip: {
                Rect r = c.rect;
                if (!m_clips.empty()) {
                    const Rect& o = m_clips.back();
                    const float x0 = std::max(r.minX(), o.minX()), y0 = std::max(r.minY(), o.minY());
                    const float x1 = std::min(r.maxX(), o.maxX()), y1 = std::min(r.maxY(), o.maxY());
                    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
                }
                m_clips.push_back(r);
                applyClip(size);
                break;
            }
            case DrawCommand::Kind::PopClip:
                if (!m_clips.empty()) m_clips.pop_back();
                applyClip(size);
                break;
            case DrawCommand::Kind::BeginMask: beginMask(c, size); break;
            case DrawCommand::Kind::BeginMasked: beginMasked(c, size); break;
            case DrawCommand::Kind::EndMask: endMask(size); break;
            case DrawCommand::Kind::BeginOffscreen:
                if (SDL_Texture* t = offscreen(size)) {
                    SDL_SetRenderTarget(m_renderer, t);
                    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
                    SDL_RenderClear(m_renderer);
                }
                break;
            case DrawCommand::Kind::EndOffscreen:
                SDL_SetRenderTarget(m_renderer, nullptr);
                applyClip(size);
                drawTiles(c, size);
                break;
        }
    }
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
        countRect(r.w, r.h);
        SDL_RenderCopy(m_renderer, m_maskResult, &r, &r);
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

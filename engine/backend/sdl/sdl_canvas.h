// Draws a frame's draw list with an SDL renderer (a window's, or a software one into a
// surface). Design units are stretched onto the whole output. Pictures are uploaded from the
// picture store on first use and kept until the picture is released: small ones onto shared
// atlas pages, so that quads of different pictures go to the driver as one call, big ones as
// textures of their own. A command joins an earlier call of its texture when nothing drawn
// since overlaps it. Triangles wholly outside the output or the clip, and quads wholly under a
// later opaque one, are left out; on the graphics card quads are drawn only where they can
// still show (see `setTrimming`). None of it changes a pixel of the frame, but that a quad
// drawn as parts may come out a channel 1 or 2 apart in a few pixels (see `setExactCuts`).
// Pictures decoded ahead can be uploaded before their first frame (`upload`); once on the
// renderer their decoded pixels go (the software renderer also makes each picture's texture
// of its own then, as it draws some triangles so).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/backend/sdl/alpha_info.h"
#include "engine/backend/sdl/atlas_space.h"
#include "engine/core/math.h"
#include "engine/media/draw_list.h"
#include "engine/media/render_stats.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Rect;

namespace eng {

class SdlImages;

class SdlCanvas {
public:
    SdlCanvas(SDL_Renderer* renderer, SdlImages& images);
    ~SdlCanvas();

    /// Draws `list` onto an output of `size` pixels.
    void draw(const DrawList& list, Size size);
    /// Reads the output back (RGBA); the caller frees the surface.
    SDL_Surface* readPixels(Size size);

    /// Atlas pages, merging and culling (on by default); off draws every command as it comes,
    /// each picture from a texture of its own.
    void setBatching(bool on) { m_batching = on; }
    /// With batching on a renderer that draws on the graphics card: quads drawn as only the
    /// part that later opaque quads leave showing, without their see-through margins and holes (on by
    /// default; the software renderer copies upright pictures scaled from their own corner, so
    /// there only what is wholly hidden is left out).
    void setTrimming(bool on) { m_trimming = on; }
    /// How a trimmed quad's parts are drawn: off (the default), as rectangles of their own
    /// within the quad's call, their texture coordinates found between its corners (a channel
    /// may come out 1 or 2 apart where the card's interpolation rounds differently, in well
    /// under 0.1 % of them); on, as the whole quad under a scissor a part, every pixel exact
    /// but a call each, so only a few a frame are cut, and holes are not cut.
    void setExactCuts(bool on) { m_exactCuts = on; }
    /// What the last `draw` cost.
    const RenderStats& stats() const { return m_stats; }

    /// The pictures' textures held now (atlas pages and textures of their own).
    struct Held {
        int textures = 0;
        int pages = 0;          // of the textures, atlas pages
        std::size_t bytes = 0;  // 4 a texel
    };
    Held held() const;
    /// Uploads pictures decoded ahead (and texts and pictures made in memory), oldest first, as
    /// many as fit in `budgetMs` of work foreseen from their size, so that a scene's pictures are
    /// on the renderer before its first frame draws them. One that alone takes more than the
    /// budget is made first in a frame, alone.
    void upload(double budgetMs);
    /// True when `list` draws a picture whose pixels are still being decoded, or one not yet
    /// on the renderer that `budgetMs` of texture making (spent here on those `list` draws,
    /// in its order) could not make.
    bool waiting(const DrawList& list, double budgetMs = 0);
    /// A new texture holding exactly picture `id`'s texels, owned by the caller (nullptr when
    /// broken); made from what the renderer holds, so it works after the pixels went.
    SDL_Texture* copyPicture(int id);

    static constexpr int kPageSide = 2048;  // atlas pages, at most (the renderer may allow less)
    static constexpr int kPadding = 2;      // texels around each picture on a page, copies of its edge

private:
    struct Picture {
        SDL_Texture* own = nullptr;  // a texture of its own: alone, or made when a page cannot serve
        bool ownTried = false;
        int page = -1;               // atlas page, or -1
        int x = 0, y = 0, w = 0, h = 0;  // its texels on the page (inside the padding)
        AtlasSpace::Area area;       // what it takes of the page, the padding included
        bool broken = false;
        bool opaque = false;         // every texel's alpha is 255
        // In the picture's texels, x0, y0, x1, y1: the box of the texels that show (alpha
        // above 0; empty when none does) and the first `solids` of a few rectangles wholly
        // opaque, apart from each other (see AlphaInfo).
        int show[4] = {0, 0, 0, 0};
        int solid[AlphaInfo::kMostSolid][4] = {};
        int solids = 0;
        int clear[AlphaInfo::kMostClear][4] = {};  // holes, the same way
        int clears = 0;
        int movePage = -1;           // the page it moves to once its pixels are here again, or -1
        AtlasSpace::Area moveArea;   // kept for it there
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        AtlasSpace space;
        int live = 0;    // pictures on it
        int coming = 0;  // pictures moving onto it: it stays while they come
        bool leaving = false;  // its pictures move to other pages, and nothing new goes on it
    };
    Picture* picture(int id);
    double uploadCost(const SDL_Surface* s) const;
    SDL_Texture* ownTexture(int id, Picture& p);
    bool placeOnPage(int id, Picture& p, SDL_Surface* s);
    int newPage();
    void freePicture(Picture& p);
    void dropReleased();
    void compactPages();
    void finishMoves();
    bool movePicture(int id, Picture& p);
    void cancelMove(Picture& p);
    void dropPage(int index);
    void destroyDead(double budgetMs);
    void dropIdleTargets(const DrawList& list);
    void drawTriangles(const DrawList& list, const DrawCommand& c, Size size, std::size_t command,
                       std::uint32_t skip = 0);
    struct Cover {
        std::size_t command = 0;  // what comes before it is hidden
        std::uint32_t index = 0;  // its first index within that command
    };
    // Whole pixels that a quad drawn at (command, index) paints opaque, straight onto the screen.
    struct Hider {
        std::size_t command = 0;
        std::uint32_t index = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    Cover findCovers(const DrawList& list, Size size);
    void planCuts(const DrawList& list, Size size, const Cover& cover);
    void trim(std::size_t command, std::uint32_t first, const Picture* pic, Blend blend);
    // A quad of m_verts drawn only inside `scissor`, after the first `at` indices kept.
    struct Cut {
        std::size_t at = 0;
        int idx[6] = {0, 0, 0, 0, 0, 0};
        int scissor[4] = {0, 0, 0, 0};  // x, y, w, h in pixels
        float area = 0;  // pixels it fills
    };
    struct Batch;
    void gather(SDL_Texture* tex, bool flat, bool page, Blend blend, const int* idx, std::size_t n,
                const SDL_Rect* scissor);
    void flush();
    void count(const SDL_Vertex* v, const int* idx, std::size_t n);
    void applyClip(Size size);
    void drawTiles(const DrawCommand& c, Size size);
    SDL_Texture* offscreen(Size size);
    // Stencil masks (see sdl_canvas.cpp).
    bool maskTargets(Size size);
    void growMaskBounds(const DrawList& list, const DrawCommand& c, Size size);
    void beginMask(const DrawCommand& c, Size size);
    void beginMasked(const DrawCommand& c, Size size);
    void endMask(Size size);

    SDL_Renderer* m_renderer;
    SdlImages& m_images;
    std::unordered_map<int, Picture> m_pictures;
    std::vector<Page> m_pages;  // a released page keeps its slot, texture nullptr
    int m_pageSide = kPageSide;
    int m_lastPage = -1;        // where flat colour joins (each page holds a white texel)
    std::uint64_t m_generation = 0;
    std::vector<SDL_Vertex>* m_verts;  // one command's vertices
    std::vector<int> m_idx;
    std::vector<int> m_split;  // m_idx with oversized triangles split (software renderers)
    std::deque<int> m_ready;   // ids to upload, oldest first
    std::vector<int> m_moving;  // ids of pictures moving to another page, waiting for their pixels
    std::vector<int> m_taken;
    // Texture making's cost per byte, as seen (it starts at what a software rasteriser takes).
    double m_msPerByte = 1.0 / (1 << 20);
    static constexpr double kLearnBytes = 1 << 20;
    std::vector<SDL_Texture*> m_dead;  // textures of released pictures, destroyed a few a frame
    std::vector<int> m_trimmed;  // m_idx as trimmed
    std::vector<Cut> m_cuts;
    std::vector<std::pair<std::size_t, std::uint32_t>> m_planned;  // quads to cut: command, index
    int m_cutCalls = 0;          // this frame's calls for cut pieces
    int m_lastCalls = 1 << 20;   // the last frame's calls but those
    std::vector<Hider> m_hiders;  // in drawing order
    std::vector<Rect> m_findClips;  // findCovers' own clip stack, kept for its capacity
    std::vector<Batch> m_batches;  // the calls being gathered, in drawing order (storage kept)
    std::size_t m_open = 0;        // how many of them are in use
    bool m_software = false;
    bool m_batching = true;
    bool m_trimming = true;
    bool m_exactCuts = false;
    bool m_offscreenOpen = false;  // between BeginOffscreen and EndOffscreen
    RenderStats m_stats;
    float m_clipPx[4] = {0, 0, 0, 0};  // the current clip in pixels: x0, y0, x1, y1
    std::vector<Rect> m_clips;
    SDL_Texture* m_offscreen = nullptr;
    Size m_offscreenSize;
    int m_offscreenIdle = 0, m_maskIdle = 0;  // frames since the tiles' or the masks' pictures were used
    int m_maskDepth = 0;  // masks met inside a mask's content: drawn unmasked
    bool m_nestedStencil = false;  // inside such a mask's stencil part: skipped
    enum class MaskPhase { None, Stencil, Content, Unmasked };
    MaskPhase m_maskPhase = MaskPhase::None;
    float m_maskThreshold = 0;
    SDL_Texture* m_maskReturn = nullptr;   // where the masked content goes
    SDL_Texture* m_stencilTarget = nullptr;
    SDL_Texture* m_contentTarget = nullptr;
    SDL_Texture* m_maskResult = nullptr;   // streaming: the combined pixels
    Size m_maskSize;
    float m_maskX0 = 0, m_maskY0 = 0, m_maskX1 = 0, m_maskY1 = 0;  // stencil bounds, pixels
    int m_maskRect[4] = {0, 0, 0, 0};  // where masked content can show: x, y, w, h in pixels
    std::vector<std::uint8_t> m_stencilPixels, m_contentPixels;
};

}  // namespace eng

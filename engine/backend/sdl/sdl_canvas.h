// Draws a frame's draw list with an SDL renderer (a window's, or a software one into a
// surface). Design units are stretched onto the whole output. Textures are uploaded from the
// picture store on first use and kept until the picture is released.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/media/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace eng {

class SdlImages;

/// What the last drawn frame asked of the renderer (counted where it submits).
struct CanvasStats {
    int drawCalls = 0;     // geometry and copy calls
    double pixels = 0;     // pixels covered, clipped to the output and the clip
    int textures = 0;      // textures held
    std::size_t textureBytes = 0;  // their pixels, 4 bytes each
};

class SdlCanvas {
public:
    SdlCanvas(SDL_Renderer* renderer, SdlImages& images);
    ~SdlCanvas();

    /// Draws `list` onto an output of `size` pixels.
    void draw(const DrawList& list, Size size);
    /// Reads the output back (RGBA); the caller frees the surface.
    SDL_Surface* readPixels(Size size);
    /// Counts of the last frame drawn, and the textures held now.
    CanvasStats stats() const;
    /// The texture of picture `id`, made now if it has none yet (nullptr when broken).
    SDL_Texture* texture(int id);
    /// Makes textures of pictures decoded ahead, oldest first, for about `budgetMs` of work,
    /// so that a scene's pictures are on the renderer before its first frame draws them.
    void upload(double budgetMs);
    /// True when `list` draws a picture whose pixels are still being decoded.
    bool waiting(const DrawList& list);

private:
    void count(const SDL_Vertex* verts, const int* idx, int n, Size size);
    void countRect(int w, int h);
    void dropReleased();
    void destroyDead(double budgetMs);
    void drawTriangles(const DrawList& list, const DrawCommand& c, Size size);
    void applyClip(Size size);
    void drawTiles(const DrawCommand& c, Size size);
    SDL_Texture* offscreen(Size size);
    void dropIdleTargets(const DrawList& list);
    // Stencil masks (see sdl_canvas.cpp).
    bool maskTargets(Size size);
    void growMaskBounds(const DrawList& list, const DrawCommand& c, Size size);
    void beginMask(const DrawCommand& c, Size size);
    void beginMasked(const DrawCommand& c, Size size);
    void endMask(Size size);

    SDL_Renderer* m_renderer;
    SdlImages& m_images;
    std::unordered_map<int, SDL_Texture*> m_textures;
    std::uint64_t m_generation = 0;
    std::vector<SDL_Vertex>* m_verts;
    std::vector<int> m_idx;
    std::vector<int> m_split;
    std::vector<int> m_ready;  // ids to upload
    std::vector<SDL_Texture*> m_dead;  // textures of released pictures, destroyed a few a frame  // m_idx with oversized triangles split (software renderers)
    bool m_software = false;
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
    CanvasStats m_stats;
};

}  // namespace eng

// Draws a frame's draw list with an SDL renderer (a window's, or a software one into a
// surface). Design units are stretched onto the whole output. Textures are uploaded from the
// picture store on first use and kept until the picture is released.
#pragma once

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

class SdlCanvas {
public:
    SdlCanvas(SDL_Renderer* renderer, SdlImages& images);
    ~SdlCanvas();

    /// Draws `list` onto an output of `size` pixels.
    void draw(const DrawList& list, Size size);
    /// Reads the output back (RGBA); the caller frees the surface.
    SDL_Surface* readPixels(Size size);

private:
    SDL_Texture* texture(int id);
    void dropReleased();
    void drawTriangles(const DrawList& list, const DrawCommand& c, Size size);
    void applyClip(Size size);
    void drawTiles(const DrawCommand& c, Size size);
    SDL_Texture* offscreen(Size size);

    SDL_Renderer* m_renderer;
    SdlImages& m_images;
    std::unordered_map<int, SDL_Texture*> m_textures;
    std::uint64_t m_generation = 0;
    std::vector<SDL_Vertex>* m_verts;
    std::vector<int> m_idx;
    std::vector<Rect> m_clips;
    SDL_Texture* m_offscreen = nullptr;
    Size m_offscreenSize;
    int m_maskDepth = 0;
};

}  // namespace eng

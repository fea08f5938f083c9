// An offscreen frame for the headless backend: SDL's software renderer drawing into a surface
// in memory (RGBA32), and that surface written out as a PNG. It keeps SDL behind this folder,
// so the headless backend itself includes no SDL header.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/media/draw_list.h"
#include "engine/backend/sdl/sdl_canvas.h"
#include "engine/media/render_stats.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {


class SdlImages;

class SdlOffscreen {
public:
    /// A frame of `size` pixels drawing pictures from `images`, which must outlive it. When SDL
    /// cannot make one, `ready()` is false and `error()` says why.
    SdlOffscreen(Size size, SdlImages& images);
    ~SdlOffscreen();
    SdlOffscreen(const SdlOffscreen&) = delete;
    SdlOffscreen& operator=(const SdlOffscreen&) = delete;

    bool ready() const { return m_canvas != nullptr; }
    const std::string& error() const { return m_error; }

    /// Draws `list` over the whole frame.
    void draw(const DrawList& list);
    /// Writes the frame as a PNG; false (and `error()` says why) when it cannot.
    [[nodiscard]] bool savePng(const std::string& path);
    /// The frame's pixels (RGBA32), or nullptr when not ready.
    SDL_Surface* surface() const { return m_surface; }
    /// See SdlCanvas::setBatching (pictures already uploaded keep their place).
    void setBatching(bool on);
    /// What the last `draw` cost.
    RenderStats stats() const;
    /// The pictures' textures it holds (see SdlCanvas::held).
    SdlCanvas::Held held() const;

private:
    Size m_size;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlCanvas> m_canvas;
    std::string m_error;
};

}  // namespace eng

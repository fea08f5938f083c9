/*
 * Draws a DrawList into a surface in memory with SDL's software renderer and saves that surface as
 * a PNG; once a setup step fails, no canvas exists and drawing does nothing.
 */
#include "engine/backend/sdl/sdl_offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/sdl_canvas.h"
#include "engine/backend/sdl/sdl_images.h"

namespace eng {

SdlOffscreen::SdlOffscreen(Size size, SdlImages& images) : m_size(size) {
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    if (w <= 0 || h <= 0) {
        m_error = "empty frame";
        return;
    }
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    // A failed surface also ends up here, since m_renderer then stayed null.
    if (m_renderer) m_canvas = std::make_unique<SdlCanvas>(m_renderer, images);
    else m_error = SDL_GetError();
}

SdlOffscreen::~SdlOffscreen() {
    // Goes in reverse order of making: the canvas uses the renderer, and the renderer draws into
    // the surface.
    m_canvas.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

void SdlOffscreen::draw(const DrawList& list) {
    if (!m_canvas) return;
    m_canvas->draw(list, m_size);
    // SDL may queue draw commands; flushing puts them into the surface before savePng reads it
    // directly.
    SDL_RenderFlush(m_renderer);
}

void SdlOffscreen::setBatching(bool on) {
    if (m_canvas) m_canvas->setBatching(on);
}

RenderStats SdlOffscreen::stats() const { return m_canvas ? m_canvas->stats() : RenderStats{}; }

SdlCanvas::Held SdlOffscreen::held() const { return m_canvas ? m_canvas->held() : SdlCanvas::Held{}; }

bool SdlOffscreen::savePng(const std::string& path) {
    if (!m_surface) return false;
    if (IMG_SavePNG(m_surface, path.c_str()) != 0) {
        m_error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace eng

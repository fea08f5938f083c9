#include "engine/backend/headless/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/sdl_canvas.h"
#include "engine/backend/sdl/sdl_images.h"
#include "engine/core/log.h"

namespace eng {

HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : m_options(options), m_images(std::make_unique<SdlImages>(!options.drawFrames)) {
    const int w = static_cast<int>(options.window.width), h = static_cast<int>(options.window.height);
    if (w > 0 && h > 0) {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        if (m_renderer) m_canvas = std::make_unique<SdlCanvas>(m_renderer, *m_images);
        else logf("HEADLESS: no offscreen renderer: %s", SDL_GetError());
    }
}

HeadlessBackend::~HeadlessBackend() {
    m_canvas.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

ImageProvider& HeadlessBackend::images() { return *m_images; }

void HeadlessBackend::poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), m_events.begin(), m_events.end());
    m_events.clear();
}

void HeadlessBackend::present(const DrawList& list) {
    if (!m_canvas) return;
    m_canvas->draw(list, m_options.window);
    SDL_RenderFlush(m_renderer);
    m_presented = true;
}

bool HeadlessBackend::saveShot(const std::string& path) {
    if (!m_presented || !m_surface) return false;
    if (IMG_SavePNG(m_surface, path.c_str()) != 0) {
        logf("SHOT: cannot write %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace eng

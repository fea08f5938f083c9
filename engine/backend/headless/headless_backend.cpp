/*
 * Stands in for a window: queued events are handed out by poll, time moves by the interval given
 * to waitFrame, and draw lists go to an offscreen renderer in memory. The renderer draws from the
 * image provider, which is therefore created first. When there is no renderer, present does
 * nothing and saveShot returns false.
 */
#include "engine/backend/headless/headless_backend.h"

#include "engine/backend/sdl/sdl_images.h"
#include "engine/backend/sdl/sdl_offscreen.h"
#include "engine/core/log.h"

namespace eng {

HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : m_options(options), m_images(std::make_unique<SdlImages>(options.drawFrames || options.decodePictures ? Decoding::AtLoad : Decoding::Lazy)) {
    if (options.window.width >= 1 && options.window.height >= 1) {
        m_frame = std::make_unique<SdlOffscreen>(options.window, *m_images);
        if (!m_frame->ready()) {
            logf("HEADLESS: no offscreen renderer: %s", m_frame->error().c_str());
            // A null m_frame is what the other methods test for, so a renderer that failed to
            // start is dropped here.
            m_frame.reset();
        } else {
            m_frame->setBatching(options.batching);
        }
    }
}

HeadlessBackend::~HeadlessBackend() = default;

ImageProvider& HeadlessBackend::images() { return *m_images; }

SDL_Surface* HeadlessBackend::frameSurface() const { return m_frame ? m_frame->surface() : nullptr; }

void HeadlessBackend::poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), m_events.begin(), m_events.end());
    // Emptied so that each pushed event is reported once.
    m_events.clear();
}

void HeadlessBackend::present(const DrawList& list) {
    if (!m_frame) return;
    m_frame->draw(list);
    m_presented = true;
}

RenderStats HeadlessBackend::renderStats() const {
    // Empty statistics are returned until a first frame has been drawn.
    return m_frame && m_presented ? m_frame->stats() : RenderStats{};
}

bool HeadlessBackend::saveShot(const std::string& path) {
    if (!m_presented || !m_frame) return false;
    if (!m_frame->savePng(path)) {
        logf("SHOT: cannot write %s: %s", path.c_str(), m_frame->error().c_str());
        return false;
    }
    return true;
}

}  // namespace eng

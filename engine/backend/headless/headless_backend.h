// The backend for tests, tools and machines without a display: no window, a virtual clock that
// advances exactly one frame interval per frame (as fast as the machine runs), recording audio,
// and an offscreen software renderer for screenshots. Without `drawFrames`, frames are not
// drawn at all (pictures are only measured) unless a screenshot asks for one. Pictures are
// decoded on this thread, never ahead, so runs repeat exactly.
#pragma once

#include <memory>
#include <vector>

#include "engine/director/backend.h"
#include "engine/media/recording_audio.h"

struct SDL_Surface;

namespace eng {

class SdlImages;
class SdlOffscreen;

struct HeadlessOptions {
    Size window{540, 960};   // the simulated device screen, pixels
    bool drawFrames = false; // draw every frame (else only for screenshots)
    bool batching = true;    // atlas pages and merged calls (off: one call per picture run)
    /// Decode pictures in full when loaded even without drawing (as a window does, for
    /// benchmarks); else their pixels wait until a frame draws them. Always synchronous.
    bool decodePictures = false;
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(HeadlessOptions options = {});
    ~HeadlessBackend() override;

    Size windowSize() const override { return m_options.window; }
    ImageProvider& images() override;
    Audio& audio() override { return m_audio; }
    RecordingAudio& recording() { return m_audio; }

    double now() override { return m_clock; }
    void waitFrame(double interval) override { m_clock += interval; }

    void poll(std::vector<InputEvent>& out) override;
    /// Input the next poll reports, as if from a device.
    void push(const InputEvent& e) { m_events.push_back(e); }

    bool drawing() const override { return m_options.drawFrames; }
    void present(const DrawList& list) override;
    bool saveShot(const std::string& path) override;
    RenderStats renderStats() const override;
    /// The last presented frame (RGBA32), or nullptr.
    SDL_Surface* frameSurface() const;

private:
    HeadlessOptions m_options;
    RecordingAudio m_audio;
    std::unique_ptr<SdlImages> m_images;
    std::unique_ptr<SdlOffscreen> m_frame;  // the software renderer, drawing into memory
    std::vector<InputEvent> m_events;
    double m_clock = 0;
    bool m_presented = false;
};

}  // namespace eng

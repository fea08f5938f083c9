// The backend of the game in a browser tab: the desktop window's backend (SDL on the page's
// canvas, WebGL, SDL_mixer on Web Audio) with the frame loop handed to the browser.
//
// - The browser paces the frames (one per animation frame), so waitFrame never sleeps.
// - A frame is drawn at most once per animation frame: present() keeps the frame and
//   showFrame(), at the end of the animation frame, draws the last one kept. A script may
//   run several frames in one animation frame.
// - With a virtual clock (scripts, for runs that repeat the desktop's headless trace) each
//   frame advances time by exactly one frame interval.
#pragma once

#include "engine/backend/sdl/window_backend.h"

namespace web {

class WebBackend : public eng::WindowBackend {
public:
    WebBackend(eng::WindowOptions options, bool virtualClock);

    double now() override;
    void waitFrame(double interval) override;
    void present(const eng::DrawList& list) override { m_kept = &list; }
    bool saveShot(const std::string& path) override;

    /// Draws the frame kept since the last call, if any; true when it drew one.
    bool showFrame();

private:
    bool m_virtual;
    double m_time = 0;
    const eng::DrawList* m_kept = nullptr;
};

}  // namespace web

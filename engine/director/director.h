// The director runs one scene at a time and drives the frame.
//
// One frame: a pending instant scene swap happens; queued input is delivered (unless the global
// switch is off or a transition runs); per-frame callbacks, timers and actions advance;
// a finished transition destroys the outgoing scene; removed nodes are destroyed; the scene is
// drawn. Time is the frame time given by the caller (real or virtual).
//
// Replacing: the incoming scene is already built and starts running at once; during a fade both
// scenes run, input is blocked; at the end the outgoing scene is destroyed and none of its
// pending callbacks ever fires. A replacement asked for while another is under way is ignored
// (logged), so a half-entered scene is never thrown away.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/director/backend.h"
#include "engine/director/transition.h"
#include "engine/media/draw_list.h"
#include "engine/scene/layer.h"

namespace eng {

class Director {
public:
    explicit Director(Backend& backend);
    ~Director();

    /// Runs the first scene (or replaces the running one at once, without transition).
    void runScene(std::unique_ptr<Scene> scene);
    /// Starts replacing the running scene; false (and the scene dropped) when one is under way.
    bool replaceScene(std::unique_ptr<Scene> scene, Transition transition);
    Scene* runningScene() const { return m_running.get(); }
    /// True from a replacement request until the incoming scene alone is on screen.
    bool inTransition() const { return m_outgoing != nullptr || m_pending != nullptr; }

    /// The device screen in pixels.
    Size windowSize() const { return m_backend.windowSize(); }
    Size designSize() const { return kDesignSize; }
    /// A window pixel (origin top left) in design units (origin bottom left), stretch to fill.
    Vec2 pixelToDesign(Vec2 pixel) const;
    Vec2 designToPixel(Vec2 design) const;

    void setFrameInterval(double seconds) { m_interval = seconds > 0 ? seconds : 1.0 / 60.0; }
    double frameInterval() const { return m_interval; }
    /// The last frame's duration in seconds; never 0.
    float frameTime() const { return m_frameTime; }
    /// Game seconds since the director started (paused time excluded).
    double gameTime() const { return m_gameTime; }
    std::uint64_t frameNumber() const { return m_frame; }

    /// Stops and restarts the frame loop (the app going to the background and back). While
    /// stopped, loopStep() runs no frame; the first frame after restarting excludes the pause.
    void stopLoop() { m_looping = false; }
    void startLoop();
    bool looping() const { return m_looping; }

    /// One iteration of the main loop: read the platform's input, run a frame with the time
    /// since the last one (when looping), wait for the next. Returns false once asked to quit.
    bool loopStep();
    /// One frame of `dt` seconds (tests and the headless program drive this directly).
    void frame(float dt);

    // Input, in design units. Queued and delivered at the start of the next frame.
    void queueTouch(InputEvent::Kind phase, Vec2 design);
    void queueKey(Key key, bool pressed);
    void queueTilt(const Acceleration& acc);
    /// Platform input as the backend reports it (pixels); focus and quit go to the handlers.
    void queuePlatform(const InputEvent& e);

    /// Called on focus loss/gain (the app going to the background/foreground) and on quit.
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    std::function<void()> onQuit;

    /// Builds this frame's picture without presenting it.
    const DrawList& buildDrawList();
    /// Draws the current frame and writes it as a PNG.
    bool shot(const std::string& path);

    Backend& backend() { return m_backend; }
    bool quitRequested() const { return m_quit; }
    void requestQuit() { m_quit = true; }

private:
    struct QueuedInput {
        enum class Kind { Touch, KeyDown, KeyUp, Tilt } kind;
        InputEvent::Kind phase;
        Vec2 point;
        Key key;
        Acceleration tilt;
    };
    void deliverInput();
    void swapPending();
    void finishTransition();
    void traceSceneStart(const Scene& scene, const Transition& t) const;
    void traceRunning() const;

    Backend& m_backend;
    std::unique_ptr<Scene> m_running;
    std::unique_ptr<Scene> m_outgoing;
    std::unique_ptr<Scene> m_pending;
    Transition m_transition;
    float m_transitionElapsed = 0;
    std::vector<QueuedInput> m_input;
    std::vector<QueuedInput> m_inputNow;
    std::vector<const Schedulable*> m_order;
    std::vector<InputEvent> m_platform;
    DrawList m_drawList;
    double m_interval = 1.0 / 60.0;
    float m_frameTime = 1.0f / 60.0f;
    double m_gameTime = 0;
    double m_lastClock = -1;
    std::uint64_t m_frame = 0;
    bool m_looping = true;
    bool m_quit = false;
};

/// The director of the running engine (see Runtime). Calling it with no runtime is an error.
Director& director();
bool hasDirector();

}  // namespace eng

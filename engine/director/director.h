// The director runs one scene at a time and drives the frame.
//
// One frame: a scene change that waits starts (when no transition runs); queued input is
// delivered (unless the global switch is off); per-frame callbacks, timers and actions
// advance; a finished transition lets the outgoing scene go; removed nodes are destroyed; the
// scene is drawn. Time is the frame time given by the caller (real or virtual).
//
// Starting a scene switches the global input switch on, then enters the scene, so every scene
// starts with input live whatever the previous one left (a timed re-enable that died with it);
// a scene that wants input off from the start switches it off in its onEnter.
//
// Replacing: the incoming scene is already built. A fade starts at once: the outgoing scene
// leaves the running tree there and then (its timers, per-frame callbacks, actions and
// listeners stop for good, so nothing of it touches input or globals again) and is only drawn
// until the fade ends, when it is destroyed with its callbacks unfired; the incoming scene runs
// from the start, and input goes to it alone. A replacement without transition swaps at the
// start of the next frame. A replacement asked for while another is under way (fading, or
// waiting for its frame) waits and starts when that one has ended; a later request replaces an
// earlier waiting one, which is destroyed without ever running. The `scene` trace event is
// written when a replacement starts, `running` when it has ended. Pictures that no node holds
// any more are released at the end of the frame a replacement ends in (with or without fade).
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

    /// Runs the first scene, or replaces the running one at once without transition (any scene
    /// change under way, and any waiting one, is dropped).
    void runScene(std::unique_ptr<Scene> scene);
    /// Replaces the running scene (see the banner): at once for a fade when nothing is under
    /// way, else when the change under way has ended. False only without a scene (misuse).
    bool replaceScene(std::unique_ptr<Scene> scene, Transition transition);
    /// The scene that runs: during a transition, the incoming one.
    Scene* runningScene() const { return m_running.get(); }
    /// True from a replacement request until the last requested scene alone is on screen.
    bool inTransition() const { return m_outgoing != nullptr || m_next != nullptr; }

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
    void startNext();
    void start(Scene& scene);
    void finishTransition();
    void traceSceneStart(const Scene& scene, const Transition& t) const;
    void traceRunning() const;

    Backend& m_backend;
    std::unique_ptr<Scene> m_running;   // the incoming scene under a transition
    std::unique_ptr<Scene> m_outgoing;  // out of the running tree; drawn until the fade ends
    std::unique_ptr<Scene> m_next;      // asked for; starts when no transition runs
    Transition m_nextTransition;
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
    bool m_purge = false;  // a scene left without a fade: its pictures go after this frame
};

/// The director of the running engine (see Runtime). Calling it with no runtime is an error.
Director& director();
bool hasDirector();

}  // namespace eng

/*
 * Runs the game frame by frame and owns its scenes: one waiting (m_next), one running, and one
 * fading out (m_outgoing). loopStep polls the platform, queues its input and calls frame, which
 * starts a waiting scene, delivers input, advances timers, actions and audio, moves the fade on,
 * destroys removed nodes and draws last. Scenes change only through startNext, and an old scene is
 * handed to the end-of-frame destruction or kept for its fade, since the request may come from its
 * own code.
 */
#include "engine/director/director.h"

#include <algorithm>
#include <cassert>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/dispatcher.h"
#include "engine/media/audio.h"
#include "engine/media/texture.h"
#include "engine/time/action.h"
#include "engine/time/scheduler.h"

namespace eng {
namespace {

// Set by the constructor and cleared as the last step of the destructor, so code that runs while
// scenes are torn down can still call director().
Director*& current() {
    static Director* d = nullptr;
    return d;
}

std::string sceneName(const Scene& scene) {
    const Node* root = scene.rootLayer();
    return root ? root->className() : scene.className();
}

// Tile grid of the tile fades: square-ish tiles over the design area.
constexpr int kTilesX = 12;
// On the 640 x 1136 area a tile is about 53.3 by 54.1 units.
constexpr int kTilesY = 21;

// Hands a scene to the end-of-frame destruction that removed nodes get.
void retire(std::unique_ptr<Scene> scene) {
    if (scene) destroyAtFrameEnd(std::move(scene));
}

}  // namespace

const char* transitionName(TransitionKind kind) {
    switch (kind) {
        case TransitionKind::None: return "none";
        case TransitionKind::Fade: return "fade";
        default: return "tiles";
    }
}

Director::Director(Backend& backend) : m_backend(backend) {
    assert(current() == nullptr && "one director at a time");
    current() = this;
    m_input.reserve(64);
    m_inputNow.reserve(64);
    m_order.reserve(256);
}

Director::~Director() {
    // Scenes go first, while the engine's services still exist.
    m_next.reset();
    m_outgoing.reset();
    // Only the running scene still has to exit: the waiting one was never entered, and the fading
    // one left in startNext.
    if (m_running) { m_running->exit(); m_running.reset(); }
    // No further frame will come to do this, so the nodes still queued for destruction go now.
    destroyRemovedNodes();
    current() = nullptr;
}

Director& director() {
    assert(current() && "no director: create an eng::Runtime first");
    return *current();
}

bool hasDirector() { return current() != nullptr; }

// Stretches each axis on its own and flips y, as pixels count from the top. In a 320 x 568 window
// pixel (160, 142) becomes (320, 852). A window without area would mean dividing by zero, so the
// point is returned as it came.
Vec2 Director::pixelToDesign(Vec2 pixel) const {
    const Size w = windowSize();
    if (w.width <= 0 || w.height <= 0) return pixel;
    return {pixel.x * kDesignSize.width / w.width, (w.height - pixel.y) * kDesignSize.height / w.height};
}

// The inverse of pixelToDesign; it divides only by the fixed design size and so needs no guard for
// an empty window.
Vec2 Director::designToPixel(Vec2 design) const {
    const Size w = windowSize();
    return {design.x * w.width / kDesignSize.width, w.height - design.y * w.height / kDesignSize.height};
}

// ---- scenes ---------------------------------------------------------------------------

void Director::traceSceneStart(const Scene& scene, const Transition& t) const {
    if (!tracing()) return;
    traceEvent("scene", {{"name", sceneName(scene)},
                         {"transition", transitionName(t.kind)},
                         {"duration", t.kind == TransitionKind::None ? 0.0f : t.duration}});
}

void Director::traceRunning() const {
    if (!tracing() || !m_running) return;
    traceEvent("running", {{"name", sceneName(*m_running)}});
}

// Starts the scene at once, whatever is waiting or fading. The fading scene has to go first, or
// buildDrawList would carry on the old fade over the new scene.
void Director::runScene(std::unique_ptr<Scene> scene) {
    if (!QB_CHECK(scene != nullptr, "runScene: no scene")) return;
    retire(std::move(m_next));
    retire(std::move(m_outgoing));  // left the running tree when its fade started
    m_next = std::move(scene);
    m_nextTransition = Transition::none();
    startNext();
    m_purge = true;  // a scene dropped here (a waiting or fading one) lets its pictures go too
}

bool Director::replaceScene(std::unique_ptr<Scene> scene, Transition transition) {
    if (!QB_CHECK(scene != nullptr, "replaceScene: no scene")) return false;
    if (m_next) {
        // Never ran: built, but none of its timers, actions or listeners has fired.
        logf("DIRECTOR: %s replaces %s, which was still waiting to start", sceneName(*scene).c_str(),
             sceneName(*m_next).c_str());
        retire(std::move(m_next));
    }
    m_next = std::move(scene);
    m_nextTransition = transition;
    // A transition of zero length counts as a plain switch. A fade starts right away unless
    // another is under way; a plain switch waits for the top of the next frame, and during a fade
    // either kind waits until it is over. With nothing running, the scene starts immediately.
    const bool fade = transition.kind != TransitionKind::None && transition.duration > 0;
    if (!m_running || (fade && !m_outgoing)) startNext();
    return true;
}

void Director::start(Scene& scene) {
    events().setEnabled(true);  // before onEnter, which may switch it off again
    scene.enter();
}

// Needs m_next to be set. The old scene exits before the new one enters, and m_running already
// names the new scene when its enter code runs.
void Director::startNext() {
    std::unique_ptr<Scene> scene = std::move(m_next);
    const Transition t = m_nextTransition;
    traceSceneStart(*scene, t);
    std::unique_ptr<Scene> old = std::move(m_running);
    if (old) old->exit();  // nothing of it runs again: no timer, action or listener
    m_running = std::move(scene);
    if (old && t.kind != TransitionKind::None && t.duration > 0) {
        // The fade is fully set up before start(), so a replaceScene called while the new scene
        // enters finds m_outgoing set and waits its turn.
        m_transition = t;
        m_transitionElapsed = 0;
        m_outgoing = std::move(old);  // drawn under the fade, destroyed at its end
        start(*m_running);
        return;
    }
    if (old) m_purge = true;
    retire(std::move(old));  // destroyed at the end of this frame, its callbacks unfired
    start(*m_running);
    traceRunning();
}

// For a fade the "running" event is held back until this point; startNext sends it itself after a
// plain switch.
void Director::finishTransition() {
    retire(std::move(m_outgoing));
    traceRunning();
}

// ---- the frame ------------------------------------------------------------------------

void Director::startLoop() {
    if (m_looping) return;
    m_looping = true;
    m_lastClock = -1;  // the first frame after the pause does not include it
}

void Director::queueTouch(InputEvent::Kind phase, Vec2 design) {
    m_input.push_back({QueuedInput::Kind::Touch, phase, design, Key::None, {}});
}

void Director::queueKey(Key key, bool pressed) {
    // A key release carries KeyDown as its phase too; deliverInput reads the phase of touches
    // only.
    m_input.push_back({pressed ? QueuedInput::Kind::KeyDown : QueuedInput::Kind::KeyUp,
                       InputEvent::Kind::KeyDown, {}, key, {}});
}

void Director::queueTilt(const Acceleration& acc) {
    m_input.push_back({QueuedInput::Kind::Tilt, InputEvent::Kind::Tilt, {}, Key::None, acc});
}

// Touches, keys and tilt wait in the queue for the next frame, while focus and quit callbacks run
// right here, even when the loop has not been started.
void Director::queuePlatform(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel: queueTouch(e.kind, pixelToDesign(e.pixel)); break;
        case K::KeyDown: queueKey(e.key, true); break;
        case K::KeyUp: queueKey(e.key, false); break;
        case K::Tilt: queueTilt(e.tilt); break;
        case K::FocusLost:
            if (onBackground) onBackground();
            break;
        case K::FocusGained:
            if (onForeground) onForeground();
            break;
        case K::Quit:
            m_quit = true;
            if (onQuit) onQuit();
            break;
    }
}

void Director::deliverInput() {
    if (m_input.empty()) return;
    m_inputNow.swap(m_input);  // handlers may queue more; those wait for the next frame
    m_input.clear();
    EventDispatcher& ev = events();
    for (const QueuedInput& in : m_inputNow) {
        // The order of listeners is read afresh for each event: a handler may change the tree.
        auto order = [&]() -> const EventDispatcher::Order& {
            m_order.clear();
            if (m_running) m_running->collectListenerOwners(m_order);
            std::reverse(m_order.begin(), m_order.end());  // topmost first
            return m_order;
        };
        switch (in.kind) {
            case QueuedInput::Kind::Touch:
                switch (in.phase) {
                    case InputEvent::Kind::TouchDown:
                        // Switching events off blocks new touches, keys and tilt. Moves, ends and
                        // cancels are still passed on, so a touch that began earlier can finish.
                        if (ev.isEnabled()) ev.touchBegan(0, in.point, order());
                        break;
                    case InputEvent::Kind::TouchMove: ev.touchMoved(0, in.point); break;
                    case InputEvent::Kind::TouchUp: ev.touchEnded(0, in.point); break;
                    default: ev.touchCancelled(0, in.point); break;
                }
                break;
            case QueuedInput::Kind::KeyDown:
                if (ev.isEnabled()) ev.keyPressed(in.key, order());
                break;
            case QueuedInput::Kind::KeyUp:
                if (ev.isEnabled()) ev.keyReleased(in.key, order());
                break;
            case QueuedInput::Kind::Tilt:
                if (ev.isEnabled()) ev.accelerate(in.tilt, order());
                break;
        }
    }
    m_inputNow.clear();
}

void Director::frame(float dt) {
    // Written this way round so that NaN, like zero or a negative step, is replaced by one frame
    // interval.
    if (!(dt > 0)) dt = static_cast<float>(m_interval);
    m_frameTime = dt;
    m_gameTime += dt;
    ++m_frame;

    // Comes before input and timers, so the new scene already gets this frame's share of both.
    if (m_next && !m_outgoing) startNext();
    deliverInput();
    scheduler().update(dt, m_frame);
    actionManager().update(dt, m_frame);
    audio().update(dt);

    bool transitionEnded = false;
    if (m_outgoing) {
        // A fade begun earlier in this frame is advanced at once. With 1 s and steps of 0.25 s,
        // the draws show 0.25, 0.5 and 0.75, and the fourth step ends it.
        m_transitionElapsed += dt;
        if (m_transitionElapsed >= m_transition.duration) {
            finishTransition();
            transitionEnded = true;
        }
    }
    // Nodes go before the purge, because a retired scene may hold its pictures until it is
    // destroyed.
    destroyRemovedNodes();
    if (transitionEnded || m_purge) textures().purgeUnused();
    m_purge = false;

    if (m_backend.drawing()) m_backend.present(buildDrawList());
}

bool Director::loopStep() {
    m_platform.clear();
    m_backend.poll(m_platform);
    for (const InputEvent& e : m_platform) queuePlatform(e);
    if (m_quit) return false;
    if (m_looping) {
        const double now = m_backend.now();
        // A negative m_lastClock, as startLoop leaves it, means there is no earlier frame to
        // measure from.
        double dt = m_lastClock < 0 ? m_interval : now - m_lastClock;
        m_lastClock = now;
        if (dt > 0.25) dt = 0.25;  // a long hitch (a slow load) must not fling everything at once
        frame(static_cast<float>(dt));
    }
    // Also reached while the loop is stopped, so polling keeps the frame's pace.
    m_backend.waitFrame(m_interval);
    return !m_quit;
}

// ---- drawing --------------------------------------------------------------------------

const DrawList& Director::buildDrawList() {
    // The list is a member filled anew by each call, so the returned reference shows this picture
    // only until the next call.
    m_drawList.clear();
    DrawContext ctx{m_drawList};
    const Affine identity;
    if (!m_outgoing) {
        if (m_running) m_running->visit(ctx, identity);
        return m_drawList;
    }
    const float t = m_transition.duration > 0 ? m_transitionElapsed / m_transition.duration : 1.0f;
    const Vec2 screen[4] = {{0, 0}, {kDesignSize.width, 0}, {0, kDesignSize.height},
                            {kDesignSize.width, kDesignSize.height}};
    if (m_transition.kind == TransitionKind::Fade) {
        // First half: the old scene darkens; second half: the new one brightens.
        const bool firstHalf = t < 0.5f;
        const Scene* shown = firstHalf ? m_outgoing.get() : m_running.get();
        shown->visit(ctx, identity);
        // Rises to 1 at the midpoint, which hides the change of scene, then falls again: t = 0.25
        // and t = 0.75 both give 0.5, an alpha of 128.
        const float cover = firstHalf ? t * 2.0f : (1.0f - t) * 2.0f;
        const Color3 c = m_transition.color;
        m_drawList.rect(screen, {c.r, c.g, c.b, toByte(cover * 255.0f)});
        return m_drawList;
    }
    // Tiles: the new scene underneath, the old one drawn into a picture shown as vanishing tiles.
    m_running->visit(ctx, identity);
    // The old scene's visit has to sit between the begin and end commands, as what is added there
    // goes into the offscreen picture.
    DrawCommand begin;
    begin.kind = DrawCommand::Kind::BeginOffscreen;
    m_drawList.command(begin);
    m_outgoing->visit(ctx, identity);
    DrawCommand end;
    end.kind = DrawCommand::Kind::EndOffscreen;
    end.tilesX = kTilesX;
    end.tilesY = kTilesY;
    // Fade returned above, and None never leaves an outgoing scene, so 2 stands for the remaining
    // tile kinds.
    end.tileOrder = m_transition.kind == TransitionKind::TilesDown ? 0
                    : m_transition.kind == TransitionKind::TilesUp ? 1 : 2;
    end.progress = t;
    m_drawList.command(end);
    return m_drawList;
}

bool Director::shot(const std::string& path) {
    // Presents whatever drawing() says, since saveShot writes the last presented frame. No time
    // passes, so a fade is caught where it stands.
    m_backend.present(buildDrawList());
    return m_backend.saveShot(path);
}

}  // namespace eng

/*
 * Builds a headless engine for each test, feeds it input, steps its loop by hand and keeps what it
 * traces and logs. An input method takes a point in the root layer's units, converts it with
 * toDesign, queues the event and runs a frame, so a test can look at the outcome as soon as the
 * call returns. Taps and drags are built from those single events. The searches walk the running
 * scene from its top and give null when nothing matches.
 */
#include "tests/support/engine_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"

namespace qbtest {

// The log listener goes in before the backend and runtime are built, so their start-up lines are
// kept; the trace sink goes in after, so tracing starts with a finished runtime. The fixed seed
// makes random choices repeat from run to run.
void EngineFixture::SetUp() {
    const char* assets = std::getenv("QB_ASSETS");
    eng::setAssetRoot(assets ? assets : "assets");
    eng::setLogToStderr(false);
    eng::seedRandom(12345);
    m_logListener = eng::addLogListener([this](std::string_view line) { m_log.emplace_back(line); });
    m_backend = std::make_unique<eng::HeadlessBackend>(options);
    m_runtime = std::make_unique<eng::Runtime>(*m_backend);
    eng::setTraceSink([this](std::string_view ev, const nlohmann::json& fields) {
        // An event can be traced while no director exists; it then gets time 0.
        const double t = eng::hasDirector() ? eng::director().gameTime() : 0.0;
        m_trace.push_back({t, std::string(ev), fields});
    });
}

void EngineFixture::TearDown() {
    // The sink goes first, so nothing traced while the runtime is destroyed is recorded. The
    // runtime holds a reference to the backend and must go before it.
    eng::setTraceSink(nullptr);
    m_runtime.reset();
    m_backend.reset();
    eng::removeLogListener(m_logListener);
    eng::setLogToStderr(true);
}

eng::Node* EngineFixture::root() {
    eng::Scene* s = scene();
    if (!s) return nullptr;
    eng::Node* r = s->rootLayer();
    return r ? r : s;
}

void EngineFixture::run(std::unique_ptr<eng::Scene> s) {
    director().runScene(std::move(s));
    frames(1);
}

void EngineFixture::frames(int n) {
    for (int i = 0; i < n; ++i) director().loopStep();
}

void EngineFixture::advance(double seconds) {
    const double interval = director().frameInterval();
    // Adding a half rounds to the nearest frame: at 1/60 s, 0.3 s gives 18.5, cut to 18, and 0.001
    // s gives 0.56, cut to 0 and then raised to 1.
    int n = static_cast<int>(seconds / interval + 0.5);
    frames(n < 1 ? 1 : n);
}

eng::Vec2 EngineFixture::toDesign(eng::Vec2 p) {
    eng::Node* r = root();
    return r ? r->toWorld(p) : p;
}

eng::Vec2 EngineFixture::At(const eng::Node* n) {
    const eng::Node* parent = n->parent();
    // A position is in the parent's units, so the parent converts it, not the node itself. A node
    // without a parent is taken to be in world units already.
    const eng::Vec2 world = parent ? parent->toWorld(n->position()) : n->position();
    eng::Node* r = root();
    return r ? r->toLocal(world) : world;
}

void EngineFixture::down(eng::Vec2 p) {
    director().queueTouch(eng::InputEvent::Kind::TouchDown, toDesign(p));
    frames(1);
}

void EngineFixture::move(eng::Vec2 p) {
    director().queueTouch(eng::InputEvent::Kind::TouchMove, toDesign(p));
    frames(1);
}

void EngineFixture::up(eng::Vec2 p) {
    director().queueTouch(eng::InputEvent::Kind::TouchUp, toDesign(p));
    frames(1);
}

void EngineFixture::tap(eng::Vec2 p) {
    down(p);
    up(p);
}

void EngineFixture::drag(eng::Vec2 a, eng::Vec2 b, double seconds) {
    down(a);
    // A drag of 0.5 s makes 30 moves, so 32 frames with the press and release. Zero seconds still
    // makes one move, straight to b.
    const int steps = std::max(1, static_cast<int>(seconds * 60));
    for (int i = 1; i <= steps; ++i) move(a + (b - a) * (static_cast<float>(i) / steps));
    up(b);
}

void EngineFixture::back() {
    // Press and release are queued together and share one frame.
    director().queueKey(eng::Key::Back, true);
    director().queueKey(eng::Key::Back, false);
    frames(1);
}

void EngineFixture::tilt(double x, double y, double z) {
    eng::Acceleration a;
    a.x = x;
    a.y = y;
    a.z = z;
    a.timestamp = director().gameTime();
    director().queueTilt(a);
    frames(1);
}

std::vector<TraceLine> EngineFixture::traced(const std::string& ev) const {
    std::vector<TraceLine> out;
    // The matches are copied, so the result outlives a later clearTrace().
    for (const TraceLine& l : m_trace)
        if (l.ev == ev) out.push_back(l);
    return out;
}

bool EngineFixture::logged(const std::string& fragment) const {
    for (const std::string& l : m_log)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

namespace {
// A node is tested before its children, so the outermost match wins, and among siblings the one
// with the lower index.
eng::Node* findIf(eng::Node* n, const std::function<bool(const eng::Node&)>& pred) {
    if (!n) return nullptr;
    if (pred(*n)) return n;
    for (std::size_t i = 0; i < n->childCount(); ++i)
        if (eng::Node* f = findIf(n->childAt(i), pred)) return f;
    return nullptr;
}
}  // namespace

eng::Node* Find_Named(const eng::Node* under, const std::string& name) {
    return findIf(const_cast<eng::Node*>(under), [&](const eng::Node& n) { return n.name() == name; });
}

eng::Node* EngineFixture::findByName(const std::string& name) const {
    return findIf(m_runtime->director().runningScene(),
                  [&](const eng::Node& n) { return n.name() == name; });
}

eng::Node* EngineFixture::findByTag(int tag) const {
    return findIf(m_runtime->director().runningScene(), [&](const eng::Node& n) { return n.tag() == tag; });
}

}  // namespace qbtest

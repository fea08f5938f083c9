#include "shell/session.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/director/director.h"
#include "shell/desktop_host.h"

namespace shell {
namespace {

// Creates `dir` and its parents; true when it exists afterwards.
bool makeFolders(const std::string& dir) {
    for (std::size_t at = 1; at <= dir.size(); ++at) {
        if (at != dir.size() && dir[at] != '/') continue;
        const std::string part = dir.substr(0, at);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

Session::Session(eng::Director& director, eng::Backend& backend, Desktop_Host& host, std::string shotsDir)
    : m_director(director), m_backend(backend), m_host(host), m_shots(std::move(shotsDir)) {}

bool Session::step() {
    if (m_director.quitRequested()) return false;
    m_host.Poll(m_director, m_backend.now());
    return m_director.loopStep();
}

bool Session::quitting() const { return m_director.quitRequested(); }

void Session::wait(double seconds) {
    // Half a frame of slack, so that `wait 1` is exactly 60 frames of 1/60 s.
    const double until = m_director.gameTime() + seconds - m_director.frameInterval() / 2;
    while (m_director.gameTime() < until && step()) {
    }
}

eng::Vec2 Session::toDesign(eng::Vec2 p) const {
    const eng::Scene* scene = m_director.runningScene();
    const eng::Node* root = scene ? scene->rootLayer() : nullptr;
    return root ? root->toWorld(p) : p;
}

void Session::touch(eng::InputEvent::Kind phase, eng::Vec2 p) {
    m_director.queueTouch(phase, toDesign(p));
    step();
}

void Session::down(eng::Vec2 p) { touch(eng::InputEvent::Kind::TouchDown, p); }
void Session::move(eng::Vec2 p) { touch(eng::InputEvent::Kind::TouchMove, p); }
void Session::up(eng::Vec2 p) { touch(eng::InputEvent::Kind::TouchUp, p); }

void Session::tap(eng::Vec2 p) {
    down(p);
    up(p);
}

void Session::drag(eng::Vec2 a, eng::Vec2 b, double seconds) {
    down(a);
    // One move a frame; in a window the frames' pacing makes it take `seconds` of real time.
    const int steps = std::max(1, static_cast<int>(seconds / m_director.frameInterval() + 0.5));
    for (int i = 1; i <= steps && !quitting(); ++i) move(a + (b - a) * (static_cast<float>(i) / steps));
    up(b);
}

void Session::back() {
    m_director.queueKey(eng::Key::Back, true);
    m_director.queueKey(eng::Key::Back, false);
    step();
}

void Session::tilt(double x, double y, double z) {
    eng::Acceleration a;
    a.x = x;
    a.y = y;
    a.z = z;
    a.timestamp = m_director.gameTime();
    m_director.queueTilt(a);
    step();
}

bool Session::shot(const std::string& name) {
    if (!makeFolders(m_shots)) {
        eng::logf("SHOT: cannot make the folder %s: %s", m_shots.c_str(), std::strerror(errno));
        return false;
    }
    const std::string path = m_shots + "/" + name + ".png";
    if (!m_director.shot(path)) {
        eng::logf("SHOT: could not write %s", path.c_str());
        return false;
    }
    eng::logf("SHOT: wrote %s", path.c_str());
    return true;
}

}  // namespace shell

#include "shell/session.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "engine/core/echo.h"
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

// True when `path` is a regular file holding a whole PNG: its signature first and the end
// chunk last. The image writer does not report every failed write (a full disk leaves an
// empty or cut-off file behind a "success"), so the shot is checked where it landed.
bool wholePng(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 8 + 25 + 12) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[8], tail[12];
    const bool read = std::fread(head, 1, sizeof head, f) == sizeof head && std::fseek(f, -12, SEEK_END) == 0 &&
                      std::fread(tail, 1, sizeof tail, f) == sizeof tail;
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static const unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    return read && std::memcmp(head, kSignature, 8) == 0 && std::memcmp(tail, kEnd, 12) == 0;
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
    // Scripts bound their times; the clamp keeps the frame count an int whatever the caller.
    const double frames = seconds / m_director.frameInterval() + 0.5;
    const int steps = std::isfinite(frames) && frames < 1e9 ? std::max(1, static_cast<int>(frames)) : 1000000000;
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
        const int err = errno;
        eng::logf("SHOT: cannot make the folder %s: %s", eng::echoed(m_shots).c_str(), std::strerror(err));
        ++m_failedShots;
        return false;
    }
    const std::string path = m_shots + "/" + name + ".png";
    if (!m_director.shot(path) || !wholePng(path)) {
        eng::logf("SHOT: could not write %s", path.c_str());
        ++m_failedShots;
        return false;
    }
    eng::logf("SHOT: wrote %s", path.c_str());
    return true;
}

}  // namespace shell

/*
 * Steps or reads the clock, and draws kept frames on demand.
 */
#include "web/web_backend.h"

namespace web {

WebBackend::WebBackend(eng::WindowOptions options, bool virtualClock)
    : eng::WindowBackend(std::move(options)), m_virtual(virtualClock) {}

double WebBackend::now() { return m_virtual ? m_time : eng::WindowBackend::now(); }

void WebBackend::waitFrame(double interval) {
    if (m_virtual) m_time += interval;
}

bool WebBackend::saveShot(const std::string& path) {
    // A frame still pending must be drawn before the capture.
    showFrame();
    return eng::WindowBackend::saveShot(path);
}

bool WebBackend::showFrame() {
    if (!m_kept) return false;
    // Only a pointer was kept, so the list must still be alive here.
    eng::WindowBackend::present(*m_kept);
    m_kept = nullptr;
    return true;
}

}  // namespace web

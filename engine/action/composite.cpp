#include "engine/action/composite.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace eng {
namespace {

// True once the composite must not step further this frame: stopped from outside, or its node
// left the running scene from inside a call-back.
bool halted(const Action& a) { return a.isCancelled() || !a.target() || !a.target()->isRunning(); }

}  // namespace

// ---- sequence -------------------------------------------------------------------------

Sequence::Sequence(std::vector<ActionPtr> parts) {
    for (auto& p : parts)
        if (p) m_parts.push_back(std::move(p));
    for (const auto& p : m_parts) m_duration += p->duration();
}

void Sequence::start(Node* target) {
    Action::start(target);
    m_index = 0;
    if (!m_parts.empty()) m_parts[0]->start(target);
}

float Sequence::advance(float dt) {
    if (isDone()) return dt;
    float left = dt;
    while (m_index < m_parts.size()) {
        Action& part = *m_parts[m_index];
        left = part.advance(left);
        // A part still running ends the step either way; only a finished one asks whether the
        // node can go on (the cheaper test first: this runs for every action every frame).
        if (!part.isDone() || halted(*this)) return 0;
        ++m_index;
        if (m_index < m_parts.size()) m_parts[m_index]->start(target());
    }
    finish();
    return left;
}

void Sequence::cancel() {
    Action::cancel();
    if (m_index < m_parts.size()) m_parts[m_index]->cancel();
}

// ---- spawn ----------------------------------------------------------------------------

Spawn::Spawn(std::vector<ActionPtr> parts) {
    for (auto& p : parts)
        if (p) m_parts.push_back(std::move(p));
    for (const auto& p : m_parts) m_duration = std::max(m_duration, p->duration());
}

void Spawn::start(Node* target) {
    Action::start(target);
    for (auto& p : m_parts) p->start(target);
}

float Spawn::advance(float dt) {
    if (isDone()) return dt;
    float left = dt;
    bool all = true;
    for (auto& p : m_parts) {
        const float l = p->advance(dt);  // a finished part hands back the whole step
        if (halted(*this)) return 0;
        if (!p->isDone()) all = false;
        else left = std::min(left, l);
    }
    if (!all) return 0;
    finish();
    return left;
}

void Spawn::cancel() {
    Action::cancel();
    for (auto& p : m_parts) p->cancel();
}

// ---- repeat ---------------------------------------------------------------------------

Repeat::Repeat(ActionPtr inner, std::uint64_t times) : m_inner(std::move(inner)), m_times(times) {}

void Repeat::start(Node* target) {
    Action::start(target);
    m_count = 0;
    if (m_inner) m_inner->start(target);
}

float Repeat::duration() const {
    if (!m_inner) return 0;
    if (m_times == kForever) return std::numeric_limits<float>::infinity();
    return m_inner->duration() * static_cast<float>(m_times);
}

float Repeat::advance(float dt) {
    if (isDone()) return dt;
    if (!m_inner || m_times == 0) {
        finish();
        return dt;
    }
    float left = dt;
    // A tiny inner action on a long frame could otherwise loop for ages.
    for (int rounds = 0; rounds < 1000; ++rounds) {
        left = m_inner->advance(left);
        if (!m_inner->isDone() || halted(*this)) return 0;  // the cheaper test first, as above
        ++m_count;
        if (m_times != kForever && m_count >= m_times) {
            finish();
            return left;
        }
        m_inner->start(target());
        if (left <= 0.0f || m_inner->duration() <= 0.0f) return 0;  // next round next frame
    }
    return 0;
}

void Repeat::cancel() {
    Action::cancel();
    if (m_inner) m_inner->cancel();
}

}  // namespace eng

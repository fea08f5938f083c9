/*
 * Bends a progress value through stateless curves and passes the result to a wrapped timed action.
 * Eased runs the clock itself: it starts the inner action and calls its update, but not its
 * advance, so the step length and the finish are decided by Eased alone.
 */
#include "engine/action/ease.h"

#include <cmath>

namespace eng {
namespace ease {
namespace {
constexpr float kOvershoot = 1.70158f;
}

float backIn(float t) {
    if (t >= 1.0f) return 1.0f;
    // At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088: the value dips below 0 before
    // it climbs.
    return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
}

float backOut(float t) {
    if (t >= 1.0f) return 1.0f;
    const float u = t - 1.0f;
    return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
}

float backInOut(float t) {
    if (t >= 1.0f) return 1.0f;
    const float s = kOvershoot * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
    u -= 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

float bounceOut(float t) {
    if (t >= 1.0f) return 1.0f;
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    // 7.5625 is 2.75 squared, so neighbouring arcs meet at 1: at t = 2 / 2.75 this arc reaches
    // 0.25 + 0.75 and the next one starts at 0.0625 + 0.9375.
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float sineInOut(float t) {
    if (t >= 1.0f) return 1.0f;
    return -0.5f * (std::cos(3.14159265f * t) - 1.0f);
}

float quadOut(float t) {
    if (t >= 1.0f) return 1.0f;
    return -t * (t - 2.0f);
}

float quadIn(float t) {
    if (t >= 1.0f) return 1.0f;
    return t * t;
}

}  // namespace ease

Eased::Eased(std::unique_ptr<TimedAction> inner, Curve curve)
    : TimedAction(inner ? inner->duration() : 0), m_inner(std::move(inner)), m_curve(curve) {}

void Eased::start(Node* target) {
    TimedAction::start(target);
    if (m_inner) m_inner->start(target);
}

void Eased::update(float t) {
    if (!m_inner) return;
    m_inner->update(t >= 1.0f ? 1.0f : m_curve(t));
}

}  // namespace eng

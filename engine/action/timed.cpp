/*
 * Turns elapsed time into progress from 0 to 1 and writes the matching value to a node property.
 * TimedAction::advance drives the clock and calls update; the subclasses' start methods first
 * reset that clock through TimedAction::start, then record the node's current value as the
 * starting point. Each update works from that recorded value rather than the node's present one,
 * so rounding does not build up from frame to frame.
 */
#include "engine/action/timed.h"

#include <cmath>

#include "engine/scene/node.h"

namespace eng {

void TimedAction::start(Node* target) {
    Action::start(target);
    m_elapsed = 0;
}

float TimedAction::advance(float dt) {
    if (isDone()) return dt;
    m_elapsed += dt;
    // With a duration of 0, a step of 0 or more ends here, before the division below.
    if (m_elapsed >= m_duration) {
        update(1.0f);
        finish();
        // The unused time goes back to the caller: a 0.5 s action that reaches 0.75 s returns
        // 0.25.
        return m_elapsed - m_duration;
    }
    update(m_elapsed / m_duration);
    return 0;
}

// ---- move and jump --------------------------------------------------------------------

void MoveTo::start(Node* target) {
    TimedAction::start(target);
    m_from = target->position();
    m_to = m_relative ? m_from + m_arg : m_arg;
}

void MoveTo::update(float t) {
    target()->setPosition(t == 1.0f ? m_to : m_from + (m_to - m_from) * t);
}

void JumpTo::start(Node* target) {
    TimedAction::start(target);
    m_from = target->position();
    m_to = m_relative ? m_from + m_arg : m_arg;
}

void JumpTo::update(float t) {
    if (t == 1.0f) {
        target()->setPosition(m_to);
        return;
    }
    // Each hop is a parabola from the ground line up to `height` and back.
    const float hop = std::fmod(t * static_cast<float>(m_hops), 1.0f);
    // hop * (1 - hop) peaks at 0.25, so the factor 4 makes the top exactly m_height. With 2 hops,
    // t = 0.25 gives hop 0.5 and the full height, and t = 0.5 is back on the ground line.
    const float lift = m_height * 4.0f * hop * (1.0f - hop);
    const Vec2 ground = m_from + (m_to - m_from) * t;
    target()->setPosition(ground.x, ground.y + lift);
}

// ---- scale and rotate -----------------------------------------------------------------

void ScaleTo::start(Node* target) {
    TimedAction::start(target);
    m_fromX = target->scaleX();
    m_fromY = target->scaleY();
    // Relative scaling multiplies: a node at 2 with an argument of 1.5 ends at 3.
    m_toX = m_relative ? m_fromX * m_argX : m_argX;
    m_toY = m_relative ? m_fromY * m_argY : m_argY;
}

void ScaleTo::update(float t) {
    if (t == 1.0f) {
        target()->setScale(m_toX, m_toY);
        return;
    }
    target()->setScale(m_fromX + (m_toX - m_fromX) * t, m_fromY + (m_toY - m_fromY) * t);
}

float RotateTo::read() const { return m_aboutY ? target()->rotationY() : target()->rotation(); }

void RotateTo::write(float v) const {
    if (m_aboutY) target()->setRotationY(v);
    else target()->setRotation(v);
}

void RotateTo::start(Node* target) {
    TimedAction::start(target);
    m_from = read();
    if (m_relative) {
        m_to = m_from + m_arg;
        return;
    }
    // Shortest way: the difference folded into [-180, 180).
    float diff = std::fmod(m_arg - m_from, 360.0f);
    // From 350 to 10 the difference is -340, which folds to 20, so the node turns on to 370
    // instead of back through 340 degrees. A difference of exactly 180 becomes -180.
    if (diff >= 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    m_to = m_from + diff;
}

void RotateTo::update(float t) { write(t == 1.0f ? m_to : m_from + (m_to - m_from) * t); }

// ---- colour ---------------------------------------------------------------------------

void FadeTo::start(Node* target) {
    TimedAction::start(target);
    m_from = target->opacity();
}

void FadeTo::update(float t) {
    if (t == 1.0f) {
        target()->setOpacity(m_to);
        return;
    }
    target()->setOpacity(toByte(m_from + (static_cast<float>(m_to) - m_from) * t));
}

void TintTo::start(Node* target) {
    TimedAction::start(target);
    m_from = target->color();
}

void TintTo::update(float t) {
    if (t == 1.0f) {
        target()->setColor(m_to);
        return;
    }
    // The difference is taken in float so that a falling channel works: from 200 to 100 at t =
    // 0.25, toByte receives 175.
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
        return toByte(static_cast<float>(a) + (static_cast<float>(b) - a) * t);
    };
    target()->setColor({mix(m_from.r, m_to.r), mix(m_from.g, m_to.g), mix(m_from.b, m_to.b)});
}

}  // namespace eng

/*
 * Keeps the points of one touch in a ring that push alone fills, and derives speeds and turns from
 * it. push stores the total degrees turned with each point and never lets time run backwards, so a
 * speed is the difference between the newest sample and the one base picks, divided by their time
 * span. Moves and the end count only after began, which resets everything but the centre and the
 * window.
 */
#include "engine/input/drag_tracker.h"

#include <cmath>

namespace eng {
namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

/// Closer than this to the centre a point has no usable direction.
constexpr double kOnCentre = 1e-4;

/// The direction of `d`, degrees clockwise from +x in a y-up space.
double direction(double dx, double dy) { return -std::atan2(dy, dx) * kDegreesPerRadian; }

/// An angle difference taken the short way round, in [-180, 180).
double shortWay(double d) {
    // fmod keeps the sign of its first operand, so a negative remainder is lifted by 360: a
    // difference of -350 gives -170, then 190, then 10.
    d = std::fmod(d + 180.0, 360.0);
    if (d < 0) d += 360.0;
    return d - 180.0;
}

bool finite(Vec2 p, double t) { return p.isFinite() && std::isfinite(t); }

}  // namespace

DragTracker::DragTracker(double window) : m_window(window > 0 && std::isfinite(window) ? window : 0.1) {}

void DragTracker::setCentre(Vec2 centre) {
    if (!centre.isFinite()) return;
    m_centre = centre;
    // The stored direction was measured about the old centre; keeping it would add a false turn to
    // the next step.
    m_hasDirection = false;
    if (m_size == 0) return;
    const Vec2 p = newest().point;
    const double dx = p.x - m_centre.x, dy = p.y - m_centre.y;
    if (std::hypot(dx, dy) > kOnCentre) {
        m_lastDirection = direction(dx, dy);
        m_hasDirection = true;
    }
}

void DragTracker::reset() {
    m_size = 0;
    m_head = 0;
    m_start = {};
    m_startTime = 0;
    m_hasDirection = false;
    m_dragging = false;
}

void DragTracker::began(Vec2 point, double time) {
    if (!finite(point, time)) return;
    reset();
    m_start = point;
    m_startTime = time;
    m_dragging = true;
    push(point, time);
}

void DragTracker::moved(Vec2 point, double time) {
    if (!m_dragging || !finite(point, time)) return;
    push(point, time);
}

void DragTracker::ended(Vec2 point, double time) {
    if (!m_dragging) return;
    // A release with an unusable point or time adds no sample, but the drag still ends.
    if (finite(point, time)) push(point, time);
    m_dragging = false;
}

void DragTracker::push(Vec2 point, double time) {
    double turn = 0;
    if (m_size > 0) {
        turn = newest().turn;
        if (time < newest().time) time = newest().time;
    }
    const double dx = point.x - m_centre.x, dy = point.y - m_centre.y;
    if (std::hypot(dx, dy) > kOnCentre) {
        const double now = direction(dx, dy);
        // The first point with a direction only sets the reference. A point on the centre leaves
        // m_lastDirection alone, so the next step is measured from the direction before it.
        if (m_hasDirection) turn += shortWay(now - m_lastDirection);
        m_lastDirection = now;
        m_hasDirection = true;
    }
    if (m_size > 0) m_head = (m_head + 1) % kSamples;
    m_ring[m_head] = {point, time, turn};
    if (m_size < kSamples) ++m_size;
}

const DragTracker::Sample& DragTracker::older(std::size_t back) const {
    // Adding kSamples first keeps the unsigned index from wrapping below zero: head 2, back 5
    // gives slot 13.
    return m_ring[(m_head + kSamples - back) % kSamples];
}

const DragTracker::Sample& DragTracker::base() const {
    // With a 0.1 s window and samples at 0.88, 0.92, 0.96 and 1.00, the limit is 0.90 and the walk
    // stops at 0.88.
    const double since = newest().time - m_window;
    std::size_t back = 1;
    while (back + 1 < m_size && older(back).time > since) ++back;
    return older(back);
}

// ---- what the drag says ---------------------------------------------------------------

Vec2 DragTracker::current() const { return m_size ? newest().point : m_start; }

Vec2 DragTracker::lastStep() const { return m_size > 1 ? newest().point - older(1).point : Vec2{}; }

double DragTracker::elapsed() const { return m_size ? newest().time - m_startTime : 0.0; }

Vec2 DragTracker::velocity() const {
    if (m_size < 2) return {};
    const Sample& from = base();
    const double dt = newest().time - from.time;
    if (!(dt > 0)) return {};
    const Vec2 d = newest().point - from.point;
    return {static_cast<float>(d.x / dt), static_cast<float>(d.y / dt)};
}

float DragTracker::angularVelocity() const {
    if (m_size < 2) return 0;
    const Sample& from = base();
    const double dt = newest().time - from.time;
    if (!(dt > 0)) return 0;
    return static_cast<float>((newest().turn - from.turn) / dt);
}

float DragTracker::sweptAngle() const { return m_size ? static_cast<float>(newest().turn) : 0.0f; }

float DragTracker::angle() const {
    if (!m_size) return 0;
    const Vec2 p = newest().point;
    const double dx = p.x - m_centre.x, dy = p.y - m_centre.y;
    if (std::hypot(dx, dy) <= kOnCentre) return 0;
    const double a = direction(dx, dy);
    // A point straight left of the centre comes out as -180 and is reported as 180.
    return static_cast<float>(a <= -180.0 ? a + 360.0 : a);
}

}  // namespace eng

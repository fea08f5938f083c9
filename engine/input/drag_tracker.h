// A drag and flick recognizer: fed the points and times of one touch (began, moved, ended), it
// tells where the drag started, how far it has come, how fast it goes and how fast it turns
// about a centre. It knows nothing of the platform or of nodes: the caller converts points
// into whatever space it works in (a layer's, usually) and passes times from the game clock
// (frame times), never from a wall clock.
//
// Velocity is measured over the last `window` seconds (0.1 by default): from the newest sample
// back to the newest one at least that old (or the oldest kept), so that one frame that came
// early or late does not dominate. After `ended` it is the release velocity, the flick. The
// turn about the centre is summed move by move (each step taken the short way round, so the
// ±180 degree seam of atan2 costs nothing); a step of half a turn or more cannot be told from
// its opposite. A point on the centre has no direction: it adds no turn.
//
// Units: points in the caller's units; times in seconds; velocity in units per second; angles
// in degrees, clockwise positive as nodes turn. Zero elapsed time gives zero speeds, never a
// division by zero. Feeding a move while the finger rests (same point, later time) lets the
// velocity fall to zero; without it the velocity holds its last value.
//
// Cost: a fixed ring of samples inside the object; nothing is allocated.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/math.h"

namespace eng {

class DragTracker {
public:
    /// `window`: seconds of movement the velocity is measured over.
    explicit DragTracker(double window = 0.1);

    /// The point turns are measured about (default the origin). Changing it mid-drag keeps the
    /// turn so far and measures the next steps about the new centre.
    void setCentre(Vec2 centre);
    Vec2 centre() const { return m_centre; }

    /// A touch begins: forgets the last one.
    void began(Vec2 point, double time);
    /// The finger moved (or rests: same point, later time). Ignored before `began` or after
    /// `ended`; a time earlier than the last one counts as the last one.
    void moved(Vec2 point, double time);
    /// The finger lifted here; the values stay readable until the next `began`.
    void ended(Vec2 point, double time);
    /// Forgets everything.
    void reset();

    /// Between `began` and `ended`.
    bool isDragging() const { return m_dragging; }
    /// A touch has begun since construction or `reset`.
    bool hasTouch() const { return m_size > 0; }

    Vec2 start() const { return m_start; }
    Vec2 current() const;
    /// current() - start().
    Vec2 offset() const { return current() - m_start; }
    /// The last move alone: the newest point minus the one before it.
    Vec2 lastStep() const;
    /// Seconds from `began` to the newest sample.
    double elapsed() const;

    /// Units per second over the last `window` seconds.
    Vec2 velocity() const;
    /// Degrees per second about the centre over the last `window` seconds, clockwise positive.
    float angularVelocity() const;
    /// Degrees turned about the centre since `began`, clockwise positive (not wrapped).
    float sweptAngle() const;
    /// The direction of the newest point from the centre: degrees clockwise from the +x axis,
    /// in (-180, 180]. 0 when the point is on the centre.
    float angle() const;

    static constexpr std::size_t kSamples = 16;

private:
    struct Sample {
        Vec2 point;
        double time = 0;
        double turn = 0;  // degrees clockwise since began
    };

    void push(Vec2 point, double time);
    const Sample& newest() const { return m_ring[m_head]; }
    /// The sample `back` steps before the newest (0: the newest); back < m_size.
    const Sample& older(std::size_t back) const;
    /// The sample velocities are measured from (needs two samples or more).
    const Sample& base() const;

    std::array<Sample, kSamples> m_ring{};
    std::size_t m_head = 0;
    std::size_t m_size = 0;
    double m_window;
    Vec2 m_centre;
    Vec2 m_start;
    double m_startTime = 0;
    double m_lastDirection = 0;  // degrees clockwise, of the last point off the centre
    bool m_hasDirection = false;
    bool m_dragging = false;
};

}  // namespace eng

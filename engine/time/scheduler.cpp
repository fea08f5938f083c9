/*
 * Keeps timers in one deque and fires them from update(). Scheduling a keyed timer first cancels
 * its live namesake on that owner, then add() stamps it with the current frame and raises the
 * owner's count. Cancelling only sets a dead mark; compact() later erases marked entries, at once
 * outside update() or at its end. The owner's count lets lookups for nodes without timers return
 * early, so it has to change together with the marks.
 */
#include "engine/time/scheduler.h"

namespace eng {

Scheduler& scheduler() {
    static Scheduler s;
    return s;
}

// The early return keeps a second mark from lowering the count twice, and from touching an owner
// that may be gone by then.
void Scheduler::markDead(Timer& t) {
    if (t.dead) return;
    t.dead = true;
    --t.owner->m_timerCount;
    m_needsCompact = true;
}

void Scheduler::add(Timer t) {
    t.frameAdded = m_currentFrame;
    t.dead = false;
    ++t.owner->m_timerCount;
    m_timers.push_back(std::move(t));
}

void Scheduler::once(Schedulable& owner, const std::string& key, float delay, Call call) {
    cancel(owner, key);
    Timer t{&owner, key, false, false, delay, delay, 0.0f, 0, false, 0, false, std::move(call), {}};
    add(std::move(t));
}

void Scheduler::every(Schedulable& owner, const std::string& key, float interval, Tick tick,
                      int repeats, float delay) {
    cancel(owner, key);
    const float first = delay < 0.0f ? interval : delay;
    Timer t{&owner, key, false, true, interval, first, 0.0f, repeats, false, 0, false, {}, std::move(tick)};
    add(std::move(t));
}

void Scheduler::perFrame(Schedulable& owner, Tick tick) {
    cancelPerFrame(owner);
    Timer t{&owner, {}, true, true, 0.0f, 0.0f, 0.0f, -1, false, 0, false, {}, std::move(tick)};
    add(std::move(t));
}

void Scheduler::cancel(Schedulable& owner, const std::string& key) {
    if (owner.m_timerCount == 0) return;
    for (Timer& t : m_timers)
        if (!t.dead && !t.perFrame && t.owner == &owner && t.key == key) markDead(t);
    // During update() the erasing has to wait: it would shift entries under the loop's index and
    // the running callback's reference.
    if (!m_updating && m_needsCompact) compact();
}

void Scheduler::cancelPerFrame(Schedulable& owner) {
    if (owner.m_timerCount == 0) return;
    for (Timer& t : m_timers)
        if (!t.dead && t.perFrame && t.owner == &owner) markDead(t);
    if (!m_updating && m_needsCompact) compact();
}

void Scheduler::cancelAllFor(Schedulable& owner) {
    if (owner.m_timerCount == 0) return;
    for (Timer& t : m_timers)
        if (t.owner == &owner) markDead(t);
    // Compacted at the next update (see ActionManager::removeAllFor).
}

bool Scheduler::isPending(const Schedulable& owner, const std::string& key) const {
    if (owner.m_timerCount == 0) return false;
    for (const Timer& t : m_timers)
        if (!t.dead && !t.perFrame && t.owner == &owner && t.key == key) return true;
    return false;
}

void Scheduler::update(float dt, std::uint64_t frame) {
    m_currentFrame = frame;
    m_updating = true;
    // Fixed before any callback runs, so timers appended by callbacks stay outside both passes.
    const std::size_t count = m_timers.size();
    // Two passes keep per-frame callbacks ahead of timers, each in scheduling order.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < count; ++i) {
            Timer& t = m_timers[i];
            // Tested before the owner is read, since a dead entry can outlast its node until
            // compaction.
            if (t.dead || t.perFrame != (pass == 0) || t.frameAdded >= frame) continue;
            if (!t.owner->isRunning()) continue;
            if (t.perFrame) {
                t.tick(dt);  // cancelling itself only marks it dead
                continue;
            }
            t.elapsed += dt;
            const float due = t.fired ? t.interval : t.firstDelay;
            if (t.elapsed < due) continue;
            if (!t.repeating) {
                // Moved to a local, so the callable no longer depends on the timer's entry while
                // it runs.
                Call call = std::move(t.call);
                markDead(t);  // removed before it runs, so it can re-arm itself
                call();
                continue;
            }
            // At most one call a frame; drop any backlog beyond one interval.
            t.elapsed -= due;
            // With an interval of 1 and 3.5 elapsed, 2.5 is left and cut to 1, so the next running
            // frame fires once more and the rest is lost.
            if (t.elapsed > t.interval) t.elapsed = t.interval;
            t.fired = true;
            // With repeats = 2 the calls leave 1, then 0, then mark it dead: three calls in all.
            // Marking comes before the last tick, so that tick can schedule the same key again.
            if (t.repeatsLeft == 0) markDead(t);
            else if (t.repeatsLeft > 0) --t.repeatsLeft;
            t.tick(due > 0 ? due : dt);
        }
    }
    m_updating = false;
    if (m_needsCompact) compact();
}

void Scheduler::compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        if (m_timers[i].dead) continue;
        if (out != i) m_timers[out] = std::move(m_timers[i]);
        ++out;
    }
    m_timers.resize(out);
    m_needsCompact = false;
}

// Reaches the owner of each live timer, so those owners must still exist.
void Scheduler::clear() {
    for (Timer& t : m_timers) markDead(t);
    compact();
    m_currentFrame = 0;  // a new director counts its frames from 0 again
}

}  // namespace eng

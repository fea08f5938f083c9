// Timers owned by nodes: per-frame callbacks, one-shot calls after a delay and repeating calls.
//
// Rules every scene relies on:
// - A timer scheduled during frame N starts counting in frame N+1; a delay of 0 fires then.
// - Scheduling a key that is pending on the same node replaces it (the old one never fires).
// - A one-shot call is removed before it runs, so it may re-arm itself.
// - A repeating call fires at most once a frame, first one interval after it was scheduled;
//   it may unschedule or reschedule itself from inside.
// - Calls due in the same frame fire in the order they were scheduled.
// - Timers of a node outside the running scene are paused; destroying the node drops them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/time/schedulable.h"

namespace eng {

class Scheduler {
public:
    using Call = std::function<void()>;
    using Tick = std::function<void(float dt)>;

    void once(Schedulable& owner, const std::string& key, float delay, Call call);
    /// `repeats` extra calls after the first (-1: forever); `delay` before the first call
    /// (negative: one interval).
    void every(Schedulable& owner, const std::string& key, float interval, Tick tick,
               int repeats = -1, float delay = -1.0f);
    /// One per-frame callback per owner; it receives the frame time.
    void perFrame(Schedulable& owner, Tick tick);

    void cancel(Schedulable& owner, const std::string& key);
    void cancelPerFrame(Schedulable& owner);
    void cancelAllFor(Schedulable& owner);
    bool isPending(const Schedulable& owner, const std::string& key) const;

    /// One frame: per-frame callbacks first, then timers, each group in scheduling order.
    void update(float dt, std::uint64_t frame);
    void clear();
    std::size_t size() const { return m_timers.size(); }

private:
    struct Timer {
        Schedulable* owner;
        std::string key;   // empty for per-frame callbacks
        bool perFrame;
        bool repeating;
        float interval;    // one-shot: the delay
        float firstDelay;
        float elapsed;
        int repeatsLeft;   // -1: forever
        bool fired;        // a repeating timer has made its first call
        std::uint64_t frameAdded;
        bool dead;
        Call call;
        Tick tick;
    };
    void add(Timer t);
    void markDead(Timer& t);
    void compact();

    // A deque: timers scheduled from inside a call are appended without moving the running one.
    std::deque<Timer> m_timers;
    std::uint64_t m_currentFrame = 0;
    bool m_updating = false;
    bool m_needsCompact = false;
};

Scheduler& scheduler();

}  // namespace eng

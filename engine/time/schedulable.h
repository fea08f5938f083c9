// What the action manager and the scheduler need to know about a node, without depending on
// the scene graph: whether it is in the running scene (otherwise its actions and timers are
// paused) and how many actions and timers it owns (so removal is free for nodes with none).
#pragma once

namespace eng {

class Schedulable {
public:
    /// True while the node is part of a scene the director is running (or entering).
    bool isRunning() const { return m_running; }
    /// Number of actions still running on this node (delays and forever-repeats included).
    int runningActionCount() const { return m_actionCount; }

protected:
    Schedulable() = default;
    ~Schedulable() = default;
    void setRunning(bool running) { m_running = running; }
    int timerCount() const { return m_timerCount; }
    int listenerCount() const { return m_listenerCount; }

private:
    friend class ActionManager;
    friend class Scheduler;
    friend class EventDispatcher;
    bool m_running = false;
    int m_actionCount = 0;
    int m_timerCount = 0;
    int m_listenerCount = 0;
};

}  // namespace eng

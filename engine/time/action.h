// The base of every timed or instant action, and the manager that steps them each frame.
// Concrete actions (move, fade, sequence, ...) live in engine/action.
//
// Stepping contract: `advance(dt)` moves an action on by dt seconds and returns the time that
// was left over when it finished during this step (0 while still running). Composites pass the
// leftover on, so a long frame runs through several parts of a sequence in order, and each
// instant part fires exactly once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/time/schedulable.h"

namespace eng {

class Node;

class Action {
public:
    virtual ~Action() = default;

    /// Binds the action to its target and resets its progress. Called when the action is run,
    /// and again by a composite each time it (re)starts this part.
    virtual void start(Node* target) { m_target = target; m_done = false; m_cancelled = false; }

    /// Advances by dt seconds; returns the unused part of dt once the action is done.
    virtual float advance(float dt) = 0;

    /// Total length in seconds (0 for instant actions; repeats report one iteration times count).
    virtual float duration() const = 0;

    bool isDone() const { return m_done; }

    /// Called when the action is stopped from outside (stopAllActions, its node destroyed) —
    /// possibly from inside one of its own call-backs. Composites pass it on and stop stepping.
    virtual void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    Node* target() const { return m_target; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    void finish() { m_done = true; }

private:
    Node* m_target = nullptr;
    bool m_done = false;
    bool m_cancelled = false;
    int m_tag = -1;
};

/// Steps every running action, in the order they were started. Actions of a node that is not
/// in the running scene are paused. An action started during frame N first advances in frame N+1.
class ActionManager {
public:
    /// Starts `action` on `target`; `owner` is the same node seen as a Schedulable.
    Action* add(Schedulable& owner, Node* target, std::unique_ptr<Action> action);
    void removeAllFor(Schedulable& owner);
    void remove(Schedulable& owner, const Action* action);
    void removeByTag(Schedulable& owner, int tag);
    Action* findByTag(const Schedulable& owner, int tag) const;

    /// One frame of stepping; `frame` is the director's frame number.
    void update(float dt, std::uint64_t frame);
    /// Drops everything (runtime teardown).
    void clear();
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        Schedulable* owner;
        std::unique_ptr<Action> action;
        std::uint64_t frameAdded;
        bool dead;
    };
    void markDead(Entry& e);
    void compact();

    std::vector<Entry> m_entries;
    std::uint64_t m_currentFrame = 0;
    bool m_updating = false;
    bool m_needsCompact = false;
};

ActionManager& actionManager();

}  // namespace eng

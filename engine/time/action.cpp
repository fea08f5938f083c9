#include "engine/time/action.h"

#include <algorithm>

namespace eng {

ActionManager& actionManager() {
    static ActionManager m;
    return m;
}

Action* ActionManager::add(Schedulable& owner, Node* target, std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    raw->start(target);
    m_entries.push_back({&owner, std::move(action), m_currentFrame, false});
    ++owner.m_actionCount;
    return raw;
}

void ActionManager::markDead(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    --e.owner->m_actionCount;
    if (!e.action->isDone()) e.action->cancel();
    m_needsCompact = true;
}

void ActionManager::removeAllFor(Schedulable& owner) {
    if (owner.m_actionCount == 0) return;
    for (Entry& e : m_entries)
        if (e.owner == &owner) markDead(e);
    // Compacted at the next update: destroying a scene of n nodes then costs O(n), not O(n^2).
}

void ActionManager::remove(Schedulable& owner, const Action* action) {
    for (Entry& e : m_entries)
        if (e.owner == &owner && e.action.get() == action) markDead(e);
    if (!m_updating) compact();
}

void ActionManager::removeByTag(Schedulable& owner, int tag) {
    for (Entry& e : m_entries)
        if (e.owner == &owner && !e.dead && e.action->tag() == tag) markDead(e);
    if (!m_updating) compact();
}

Action* ActionManager::findByTag(const Schedulable& owner, int tag) const {
    for (const Entry& e : m_entries)
        if (!e.dead && e.owner == &owner && e.action->tag() == tag) return e.action.get();
    return nullptr;
}

void ActionManager::update(float dt, std::uint64_t frame) {
    m_currentFrame = frame;
    m_updating = true;
    // Entries appended while stepping (an action started from a call-back) wait for the next
    // frame; nothing is erased until compact(), so indices stay valid.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].dead || m_entries[i].frameAdded >= frame) continue;
        if (!m_entries[i].owner->isRunning()) continue;
        Action* action = m_entries[i].action.get();
        action->advance(dt);
        // Re-index: a call-back may have started actions and grown the vector.
        Entry& e = m_entries[i];
        if (!e.dead && action->isDone()) markDead(e);
    }
    m_updating = false;
    if (m_needsCompact) compact();
}

void ActionManager::compact() {
    // In place, without allocating: this runs whenever an action finishes.
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].dead) continue;
        if (out != i) m_entries[out] = std::move(m_entries[i]);
        ++out;
    }
    m_entries.resize(out);
    m_needsCompact = false;
}

void ActionManager::clear() {
    for (Entry& e : m_entries) markDead(e);
    compact();
    m_currentFrame = 0;  // a new director counts its frames from 0 again
}

}  // namespace eng

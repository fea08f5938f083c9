/*
 * Delivers touches, keys and acceleration to listeners, in the order of owners that the caller
 * passes for each event. A touch is offered once, when it begins; listeners that take it are kept
 * as claimants, and moves and the end go to them without a new owner list. Handlers may add or
 * remove listeners while being called, so removal during delivery only marks an entry dead, and
 * compact frees it once m_delivering is back to 0.
 */
#include "engine/input/dispatcher.h"

#include <algorithm>

#include "engine/core/trace.h"

namespace eng {

EventDispatcher& events() {
    static EventDispatcher d;
    return d;
}

// The address of the listener stored inside the entry serves as its handle: it is what add
// returned, and find compares against it.
const void* EventDispatcher::Entry::id() const {
    switch (kind) {
        case Kind::Touch: return &touch;
        case Kind::Multi: return &multi;
        case Kind::Key: return &key;
        case Kind::Accel: return &accel;
    }
    return nullptr;
}

// Entries are held by pointer, so growth of m_entries does not move them and the listener
// addresses given out stay valid. The owner's count goes up here and down in markDead, and a count
// of 0 lets other methods skip that owner.
EventDispatcher::Entry* EventDispatcher::make(Schedulable& owner, Kind kind) {
    auto e = std::make_unique<Entry>();
    e->owner = &owner;
    e->kind = kind;
    e->dead = false;
    ++owner.m_listenerCount;
    m_entries.push_back(std::move(e));
    return m_entries.back().get();
}

TouchListener* EventDispatcher::add(Schedulable& owner, TouchListener l) {
    Entry* e = make(owner, Kind::Touch);
    e->touch = std::move(l);
    return &e->touch;
}

MultiTouchListener* EventDispatcher::add(Schedulable& owner, MultiTouchListener l) {
    Entry* e = make(owner, Kind::Multi);
    e->multi = std::move(l);
    return &e->multi;
}

KeyListener* EventDispatcher::add(Schedulable& owner, KeyListener l) {
    Entry* e = make(owner, Kind::Key);
    e->key = std::move(l);
    return &e->key;
}

AccelListener* EventDispatcher::add(Schedulable& owner, AccelListener l) {
    Entry* e = make(owner, Kind::Accel);
    e->accel = std::move(l);
    return &e->accel;
}

EventDispatcher::Entry* EventDispatcher::find(const void* listener) {
    // Dead entries are passed over, so removing the same listener twice during a delivery does
    // nothing the second time.
    for (auto& e : m_entries)
        if (!e->dead && e->id() == listener) return e.get();
    return nullptr;
}

// Uses the owner, so an owner's listeners must be removed while it still exists. The early return
// keeps its count from dropping twice for one entry.
void EventDispatcher::markDead(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    --e.owner->m_listenerCount;
    m_needsCompact = true;
}

void EventDispatcher::remove(const void* listener) {
    if (Entry* e = find(listener)) markDead(*e);
    if (m_delivering == 0) compact();
}

void EventDispatcher::removeAllFor(Schedulable& owner) {
    if (owner.m_listenerCount == 0) return;
    for (auto& e : m_entries)
        if (e->owner == &owner) markDead(*e);
    if (m_delivering == 0) compact();
}

// The claimant lists hold plain pointers into m_entries, so they are purged first; once the
// entries are freed, their dead flag could no longer be read.
void EventDispatcher::compact() {
    if (!m_needsCompact) return;
    auto dead = [](Entry* e) { return e->dead; };
    m_claimants.erase(std::remove_if(m_claimants.begin(), m_claimants.end(), dead), m_claimants.end());
    m_multiClaimants.erase(std::remove_if(m_multiClaimants.begin(), m_multiClaimants.end(), dead),
                           m_multiClaimants.end());
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                    m_entries.end());
    m_needsCompact = false;
}

void EventDispatcher::setEnabled(bool on) {
    if (on == m_enabled) return;
    m_enabled = on;
    if (tracing()) traceEvent("input", {{"enabled", on}});
}

template <class F>
void EventDispatcher::forEachInOrder(Kind kind, const Order& owners, F&& f) {
    // Snapshot the matching entries first: a handler may add listeners (they wait for the next
    // event) or remove them (they are skipped from then on).
    m_scratch.clear();
    // Order comes from the owners first and from registration second: with owners B, A, all of B's
    // listeners are called before A's, whichever was added earlier.
    for (const Schedulable* owner : owners) {
        if (owner->m_listenerCount == 0) continue;
        for (auto& e : m_entries)
            if (e->owner == owner && e->kind == kind && !e->dead) m_scratch.push_back(e.get());
    }
    // A count rather than a flag, because a handler can cause another delivery; only the outermost
    // one may free entries that the snapshots still point to.
    ++m_delivering;
    const std::vector<Entry*> snapshot = m_scratch;  // small; nested delivery may reuse m_scratch
    for (Entry* e : snapshot) {
        // The dead flag is tested before the owner is touched, since an owner whose listeners were
        // removed by an earlier handler may be gone by now.
        if (e->dead || !e->owner->isRunning()) continue;
        if (!f(*e)) break;
    }
    --m_delivering;
    if (m_delivering == 0) compact();
}

// Offers a new touch to single-touch listeners, then to multi-touch ones, which hear it regardless
// of swallowing. A touch that begins while input is disabled is not recorded, so its later moves
// and end are ignored as well.
void EventDispatcher::touchBegan(int id, Vec2 location, const Order& owners) {
    if (m_touchDown) return;  // one finger at a time
    if (!m_enabled) return;
    m_touchDown = true;
    m_touch = Touch{id, location, location, location};
    m_claimants.clear();
    m_multiClaimants.clear();
    const Touch touch = m_touch;
    // After a swallowing claim only container listeners hear the touch, told who took it.
    const Schedulable* swallower = nullptr;
    // Suppose A swallows, B is plain and C is a container, in that order. Once A claims, B is
    // skipped, while C is called with swallowedBy set to A and may still claim the touch; the
    // first swallower stays the one reported.
    forEachInOrder(Kind::Touch, owners, [&](Entry& e) {
        if (swallower && !e.touch.container) return true;
        if (!e.touch.enabled || !e.touch.onBegan) return true;
        Touch heard = touch;
        heard.swallowedBy = swallower;
        if (!e.touch.onBegan(heard)) return true;
        e.claimed = true;
        // Stored even if the handler has just removed its own listener; the dead entry is dropped
        // by compact or skipped by the later dead tests.
        m_claimants.push_back(&e);
        if (e.touch.swallow && !swallower) swallower = e.owner;
        return true;
    });
    const std::vector<Touch> all{touch};
    forEachInOrder(Kind::Multi, owners, [&](Entry& e) {
        if (!e.multi.enabled) return true;
        m_multiClaimants.push_back(&e);
        if (e.multi.onBegan) e.multi.onBegan(all);
        return true;
    });
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    if (!m_touchDown || id != m_touch.id) return;
    // Updated before the enabled test, so the first move heard after input is enabled again
    // reports a step from the last real position and not a jump.
    m_touch.previous = m_touch.location;
    m_touch.location = location;
    if (!m_enabled) return;
    const Touch touch = m_touch;
    ++m_delivering;
    // Iterates over a copy because handlers may change the list. The claimed flag is tested per
    // entry, so a claim cancelled by an earlier handler gets no further moves, even in this round.
    const std::vector<Entry*> claimants = m_claimants;
    for (Entry* e : claimants)
        if (!e->dead && e->claimed && e->owner->isRunning() && e->touch.onMoved) e->touch.onMoved(touch);
    const std::vector<Touch> all{touch};
    const std::vector<Entry*> multi = m_multiClaimants;
    for (Entry* e : multi)
        if (!e->dead && e->owner->isRunning() && e->multi.onMoved) e->multi.onMoved(all);
    --m_delivering;
    if (m_delivering == 0) compact();
}

// Closes the touch's state before any handler runs: the finger is up, the lists are empty and the
// claims are cleared, so a handler can already start a new touch. While disabled, the same cleanup
// happens but nobody is told.
void EventDispatcher::endTouch(int id, Vec2 location, bool cancelled) {
    if (!m_touchDown || id != m_touch.id) return;
    m_touchDown = false;
    m_touch.previous = m_touch.location;
    m_touch.location = location;
    m_touch.cancelled = cancelled;
    const std::vector<Entry*> claimants = std::move(m_claimants);
    const std::vector<Entry*> multi = std::move(m_multiClaimants);
    m_claimants.clear();
    m_multiClaimants.clear();
    for (Entry* e : claimants) e->claimed = false;
    if (!m_enabled) return;
    const Touch touch = m_touch;
    ++m_delivering;
    for (Entry* e : claimants)
        if (!e->dead && e->owner->isRunning() && e->touch.onEnded) e->touch.onEnded(touch);
    const std::vector<Touch> all{touch};
    for (Entry* e : multi)
        if (!e->dead && e->owner->isRunning() && e->multi.onEnded) e->multi.onEnded(all);
    --m_delivering;
    if (m_delivering == 0) compact();
}

void EventDispatcher::touchEnded(int id, Vec2 location) { endTouch(id, location, false); }
void EventDispatcher::touchCancelled(int id, Vec2 location) { endTouch(id, location, true); }

// Takes the touch away from the claimants whose owner matches pred, telling them it ended as
// cancelled. The finger stays down: other claimants and the multi-touch listeners go on hearing
// it.
void EventDispatcher::cancelClaims(const std::function<bool(const Schedulable& owner)>& pred) {
    if (!m_touchDown) return;
    Touch touch = m_touch;
    touch.cancelled = true;
    ++m_delivering;
    const std::vector<Entry*> claimants = m_claimants;
    for (Entry* e : claimants) {
        if (e->dead || !e->claimed || !pred(*e->owner)) continue;
        e->claimed = false;  // before the call: a handler may look at the touch again
        if (e->owner->isRunning() && e->touch.onEnded) e->touch.onEnded(touch);
    }
    m_claimants.erase(std::remove_if(m_claimants.begin(), m_claimants.end(),
                                     [](Entry* e) { return !e->claimed; }),
                      m_claimants.end());
    --m_delivering;
    if (m_delivering == 0) compact();
}

// Every enabled key listener of the running owners hears the key; handlers return nothing that
// could stop it from going on to the next.
void EventDispatcher::keyPressed(Key key, const Order& owners) {
    if (!m_enabled) return;
    forEachInOrder(Kind::Key, owners, [&](Entry& e) {
        if (e.key.enabled && e.key.onPressed) e.key.onPressed(key);
        return true;
    });
}

void EventDispatcher::keyReleased(Key key, const Order& owners) {
    if (!m_enabled) return;
    forEachInOrder(Kind::Key, owners, [&](Entry& e) {
        if (e.key.enabled && e.key.onReleased) e.key.onReleased(key);
        return true;
    });
}

void EventDispatcher::accelerate(const Acceleration& acc, const Order& owners) {
    // Needs both switches: general input, and the accelerometer's own, which clear turns off
    // again.
    if (!m_enabled || !m_accelOn) return;
    forEachInOrder(Kind::Accel, owners, [&](Entry& e) {
        if (e.accel.enabled && e.accel.onAccel) e.accel.onAccel(acc);
        return true;
    });
}

// Goes through markDead so that every owner's count returns to 0. A touch in progress is dropped
// without an ended call, and its later events are ignored because no finger counts as down.
void EventDispatcher::clear() {
    for (auto& e : m_entries) markDead(*e);
    m_claimants.clear();
    m_multiClaimants.clear();
    m_touchDown = false;
    compact();
    m_enabled = true;
    m_accelOn = false;
}

}  // namespace eng

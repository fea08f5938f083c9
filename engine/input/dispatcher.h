// Delivers input to the listeners that nodes own.
//
// - Delivery follows the scene graph: the listener of the node drawn last (topmost) hears first.
//   The director passes that order in (`owners`, topmost first) since only it walks the scenes.
// - A swallowing claim hides the touch from the listeners below it, except from container
//   listeners (scroll views), which still hear it and may take it over (see TouchListener).
// - One finger at a time: a second finger while one is down is ignored.
// - A global switch turns all delivery (touch, keys, accelerometer) off and on. Nothing is
//   queued while it is off. It survives scene replacement; the director turns it on whenever it
//   starts a scene (see Director).
// - Only listeners of nodes in the running tree hear anything. During a transition the director
//   passes the incoming scene's order, and the outgoing scene has left the running tree, so it
//   hears nothing, not even the rest of a touch it had claimed.
// - Listeners die with their node; removal during delivery is deferred.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/input/events.h"
#include "engine/time/schedulable.h"

namespace eng {

class EventDispatcher {
public:
    TouchListener* add(Schedulable& owner, TouchListener listener);
    MultiTouchListener* add(Schedulable& owner, MultiTouchListener listener);
    KeyListener* add(Schedulable& owner, KeyListener listener);
    AccelListener* add(Schedulable& owner, AccelListener listener);
    void remove(const void* listener);
    void removeAllFor(Schedulable& owner);

    /// The global switch (traced as "input" when it changes).
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

    /// Whether the device reports tilts at all (the game's accelerometer switch).
    void setAccelerometerEnabled(bool on) { m_accelOn = on; }
    bool accelerometerEnabled() const { return m_accelOn; }

    using Order = std::vector<const Schedulable*>;
    void touchBegan(int id, Vec2 location, const Order& owners);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    /// Ends the current touch early for the one-by-one listeners that claimed it and whose owner
    /// `pred` accepts: each hears onEnded with Touch::cancelled set, then nothing more of this
    /// touch. A scroll container calls it when a drag that began on its buttons turns into a
    /// scroll. Owners are the nodes that registered the listeners.
    void cancelClaims(const std::function<bool(const Schedulable& owner)>& pred);
    void keyPressed(Key key, const Order& owners);
    void keyReleased(Key key, const Order& owners);
    void accelerate(const Acceleration& acc, const Order& owners);

    /// True while a finger is down (claimed or not).
    bool touchActive() const { return m_touchDown; }
    void clear();

private:
    enum class Kind { Touch, Multi, Key, Accel };
    struct Entry {
        Schedulable* owner;
        Kind kind;
        TouchListener touch;
        MultiTouchListener multi;
        KeyListener key;
        AccelListener accel;
        bool dead;
        bool claimed = false;  // holds the current touch (one-by-one listeners)
        const void* id() const;
    };
    Entry* find(const void* listener);
    Entry* make(Schedulable& owner, Kind kind);
    void markDead(Entry& e);
    void compact();
    template <class F> void forEachInOrder(Kind kind, const Order& owners, F&& f);
    void endTouch(int id, Vec2 location, bool cancelled);

    std::vector<std::unique_ptr<Entry>> m_entries;  // heap entries: listener pointers stay valid
    std::vector<Entry*> m_claimants;
    std::vector<Entry*> m_multiClaimants;
    std::vector<Entry*> m_scratch;
    Touch m_touch;
    bool m_touchDown = false;
    bool m_enabled = true;
    bool m_accelOn = false;
    int m_delivering = 0;
    bool m_needsCompact = false;
};

EventDispatcher& events();

}  // namespace eng

// The tutorial hand: a transparent layer over an activity with a pointing hand, a ring, a
// second ring slot and an arrow. Gestures show a marker, animate it and park it; every
// activity's Tap_Sound hides them all, so a tap on anything cancels a running hint. Positions
// are the activity's design coordinates. A parked marker sits at (10000, 10000), far outside
// any screen, where it can be neither seen nor hit. The layer listens to no touches.
// The markers are named "Hint_Hand", "Hint_Ring", "Hint_Ring_2" and "Hint_Arrow".
#pragma once

#include <memory>

#include "app/scene_factory.h"
#include "engine/scene/sprite.h"

namespace game {

class Hand_Indication : public Game_Layer {
public:
    static constexpr eng::Vec2 Parking_Point{10000, 10000};

    static std::unique_ptr<Hand_Indication> Create();
    bool Build() override;

    void HideHand();
    void HideRound1();
    void HideRound2();
    void HideArrow1();
    /// All four of the above: what a tap on any control does to a running hint.
    void Hide_All();

    /// The hand glides from `from` to `to` and fades, `times` times (unsigned), then parks.
    void OneWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int times);
    /// The hand taps at `p` `times` times and stays there until hidden.
    void TapEffect(eng::Vec2 p, float delay, float scale, int times, int rotation);
    /// The ring pulses at `p` `times` times, then parks.
    void Round1Indi1(eng::Vec2 p, float delay, float scale, int times);
    /// The arrow bobs (or shakes sideways) at `p` `times` times, then hides and parks.
    void Arrow1Indi(eng::Vec2 p, float delay, float scale, float rotation, int times, bool sideways);

private:
    eng::Sprite* m_Hand = nullptr;
    eng::Sprite* m_Ring = nullptr;
    eng::Sprite* m_Ring2 = nullptr;
    eng::Sprite* m_Arrow = nullptr;
};

}  // namespace game

/*
 * Sets up four marker sprites, parked out of sight, and plays tutorial hints on them. Each gesture
 * places and scales its marker, then runs one sequence on it: wait, appear, repeat a motion. The
 * ring, the arrow and the gliding hand finish by parking themselves, while the tapping hand stays
 * until it is hidden. Hiding a marker stops its actions before it is parked, so a half-played
 * sequence cannot bring it back. Build has to run before any gesture or Hide_All, because it
 * creates the sprites they use.
 */
#include "common/hand_indication.h"

#include <cstdint>

#include "app/globals.h"
#include "engine/action/actions.h"

namespace game {
namespace {

using namespace eng;

// Callers pass -1 for "forever": repetitions are unsigned.
std::uint64_t Times(int times) { return static_cast<std::uint32_t>(times); }

}  // namespace

std::unique_ptr<Hand_Indication> Hand_Indication::Create() {
    auto hand = std::make_unique<Hand_Indication>();
    hand->Build();
    return hand;
}

bool Hand_Indication::Build() {
    m_Hand = addChild(Sprite::create("Hand_indication.png"), 0, "Hint_Hand");
    m_Hand->setAnchor({0.6f, 1.0f});  // the fingertip
    m_Hand->setScale(0, 0);
    m_Hand->setOpacity(0);
    m_Hand->setPosition(Parking_Point);

    m_Ring = addChild(Sprite::create("Round_Indication.png"), 0, "Hint_Ring");
    m_Ring->setScale(Item_Scale);
    m_Ring->setOpacity(0);
    m_Ring->setPosition(Parking_Point);

    m_Ring2 = addChild(Sprite::create(), 0, "Hint_Ring_2");
    m_Ring2->setScale(0, 0);
    m_Ring2->setOpacity(0);
    m_Ring2->setPosition(Parking_Point);

    m_Arrow = addChild(Sprite::create("Arrow_Indication.png"), 0, "Hint_Arrow");
    m_Arrow->setAnchor({0.5f, 0.0f});
    m_Arrow->setVisible(false);
    m_Arrow->setPosition(Parking_Point);
    return true;
}

void Hand_Indication::HideHand() {
    if (!m_Hand) return;
    m_Hand->stopAllActions();
    m_Hand->setOpacity(0);
    m_Hand->setPosition(Parking_Point);
}

void Hand_Indication::Hide_All() {
    HideHand();
    HideRound1();
    HideRound2();
    HideArrow1();
}

void Hand_Indication::HideRound1() {
    m_Ring->stopAllActions();
    m_Ring->setOpacity(0);
    m_Ring->setPosition(Parking_Point);
}

void Hand_Indication::HideRound2() {
    m_Ring2->stopAllActions();
    m_Ring2->setOpacity(0);
    m_Ring2->setPosition(Parking_Point);
}

void Hand_Indication::HideArrow1() {
    m_Arrow->stopAllActions();
    m_Arrow->setVisible(false);
    m_Arrow->setPosition(Parking_Point);
}

void Hand_Indication::OneWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int times) {
    HideHand();
    m_Hand->setPosition(from);
    m_Hand->setRotation(static_cast<float>(rotation));
    m_Hand->setScale(scale);
    Sprite* hand = m_Hand;
    // Each round sets the opacity back to 255, because the fade of the round before left it at 0.
    // The return to `from` happens while the hand is transparent, so the jump is not seen. A round
    // lasts 1.5 s: with a delay of 1 s and two rounds the hand parks after 4 s.
    m_Hand->run(sequence(
        eng::delay(delay), place(from),
        repeat(sequence(call([hand] { hand->setOpacity(255); }), moveTo(1.0f, to), fadeOut(0.5f), place(from)),
               Times(times)),
        call([hand] { hand->setOpacity(0); }), place(Parking_Point)));
}

void Hand_Indication::TapEffect(Vec2 p, float delay, float scale, int times, int rotation) {
    HideHand();
    m_Hand->setRotation(static_cast<float>(rotation));
    m_Hand->setScale(scale);
    Sprite* hand = m_Hand;
    // The hand stays parked and transparent during the delay and is placed only when it ends. With
    // a scale of 0.8 each tap shrinks it to 0.7 and back in 0.6 s.
    m_Hand->run(sequence(eng::delay(delay), place(p), call([hand] { hand->setOpacity(255); }),
                         repeat(sequence(scaleTo(0.3f, scale - 0.1f), scaleTo(0.3f, scale)), Times(times))));
}

void Hand_Indication::Round1Indi1(Vec2 p, float delay, float scale, int times) {
    HideRound1();
    m_Ring->setPosition(p);
    m_Ring->setScale(scale);
    Sprite* ring = m_Ring;
    // The ring already stands at `p` during the delay, but HideRound1 left it at opacity 0, so it
    // appears only with the fade.
    m_Ring->run(sequence(eng::delay(delay), fadeTo(0.1f, 255),
                         repeat(sequence(scaleTo(0.4f, scale - 0.1f), scaleTo(0.4f, scale)), Times(times)),
                         call([ring] { ring->setOpacity(0); }), place(Parking_Point)));
}

void Hand_Indication::Arrow1Indi(Vec2 p, float delay, float scale, float rotation, int times, bool sideways) {
    m_Arrow->setScale(scale);
    m_Arrow->setPosition(p);
    m_Arrow->setRotation(rotation);
    // Both cycles last 0.4 s and end where they began, so the arrow does not drift however often
    // they repeat.
    ActionPtr cycle = sideways ? sequence(moveBy(0.2f, {10, 0}), moveBy(0.2f, {-10, 0}))
                               : ActionPtr(jumpBy(0.4f, {0, 0}, 10, 1));
    m_Arrow->run(sequence(eng::delay(delay), show(), repeat(std::move(cycle), Times(times)), hide(),
                          place(Parking_Point)));
}

}  // namespace game

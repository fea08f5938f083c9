/*
 * Drives the hint hand, arrow and ring of one Hand_Indication in a running scene. A test starts a
 * gesture, moves the clock on with advance or frames, then finds the hint nodes by name and reads
 * their position, opacity, scale or visibility. Parking_Point is where the hand and the ring are
 * expected once a gesture is over.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/hand_indication.h"
#include "engine/scene/sprite.h"
#include "tests/support/game_fixture.h"

namespace {

using game::Hand_Indication;

class Hand : public qbtest::GameFixture {
protected:
    Hand_Indication* hand = nullptr;
    void SetUp() override {
        GameFixture::SetUp();
        auto scene = eng::Scene::create();
        // Taken before the scene is moved into run, because the local variable cannot be used to
        // reach the node afterwards.
        hand = scene->addChild(Hand_Indication::Create());
        run(std::move(scene));
    }
};

TEST_F(Hand, MarkersStartParkedAndInvisible) {
    EXPECT_EQ(Find("Hint_Hand")->position(), Hand_Indication::Parking_Point);
    EXPECT_EQ(Find("Hint_Hand")->opacity(), 0);
    EXPECT_EQ(Find("Hint_Hand")->anchor(), eng::Vec2(0.6f, 1.0f));
    EXPECT_FALSE(Find("Hint_Arrow")->isVisible());
    hand->HideArrow1();  // before any gesture: harmless
    EXPECT_EQ(Find("Hint_Arrow")->position(), Hand_Indication::Parking_Point);
}

TEST_F(Hand, HidingDuringAGlideStopsItForGood) {
    hand->OneWayMove({100, 100}, {300, 300}, 0, 0.0f, 0.6f, 3);
    // Half a second lies inside the first 1.5 s cycle, so HideHand below interrupts a glide in
    // progress.
    advance(0.5);
    EXPECT_EQ(Find("Hint_Hand")->opacity(), 255);
    hand->HideHand();
    advance(5.0);
    EXPECT_EQ(Find("Hint_Hand")->opacity(), 0);
    EXPECT_EQ(Find("Hint_Hand")->position(), Hand_Indication::Parking_Point);
}

TEST_F(Hand, AGlideRunsItsCyclesThenParks) {
    hand->OneWayMove({100, 100}, {300, 300}, 0, 0.5f, 0.6f, 3);
    // After the 0.5 s delay the third cycle lasts from 3.5 s to 5.0 s: at 4.0 s the hand is still
    // out, at 5.2 s it is done.
    advance(4.0);
    EXPECT_NE(Find("Hint_Hand")->position(), Hand_Indication::Parking_Point);
    advance(1.2);  // 0.5 + 3 x 1.5 s
    EXPECT_EQ(Find("Hint_Hand")->position(), Hand_Indication::Parking_Point);
    EXPECT_EQ(Find("Hint_Hand")->opacity(), 0);
}

TEST_F(Hand, TapWithNoRepeatsStaysShownWhereItTapped) {
    hand->TapEffect({200, 250}, 0.0f, 0.6f, 0, 0);
    advance(1.0);
    EXPECT_EQ(Find("Hint_Hand")->position(), eng::Vec2(200, 250));
    EXPECT_EQ(Find("Hint_Hand")->opacity(), 255);
    EXPECT_FLOAT_EQ(Find("Hint_Hand")->scale(), 0.6f);
}

TEST_F(Hand, RingPulsesByAnAbsoluteTenth) {
    hand->Round1Indi1({300, 300}, 0.0f, 0.6f, 2);
    float lo = 1, hi = 0;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        lo = std::min(lo, Find("Hint_Ring")->scale());
        hi = std::max(hi, Find("Hint_Ring")->scale());
    }
    // 0.6 - 0.1 = 0.5. A tenth of the scale itself would bottom out at 0.54, outside the 0.01
    // tolerance.
    EXPECT_NEAR(lo, 0.5f, 0.01f);
    EXPECT_NEAR(hi, 0.6f, 0.001f);
    advance(1.0);
    EXPECT_EQ(Find("Hint_Ring")->position(), Hand_Indication::Parking_Point);
}

TEST_F(Hand, ArrowHopsInPlaceOrShakesSideways) {
    hand->Arrow1Indi({320, 500}, 0.0f, 1.0f, 0, 1, false);
    float top = 0;
    // Sampled frame by frame to catch the peak of the hop, 500 + 10 = 510, while x must not move
    // at all.
    for (int i = 0; i < 20; ++i) {
        frames(1);
        top = std::max(top, Find("Hint_Arrow")->positionY());
        EXPECT_FLOAT_EQ(Find("Hint_Arrow")->positionX(), 320);
    }
    EXPECT_NEAR(top, 510, 0.5f);
    // Only the last argument differs from the first call: the same 10 units now go into x, 320 +
    // 10 = 330.
    hand->Arrow1Indi({320, 500}, 0.0f, 1.0f, 0, 1, true);
    float right = 0;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        right = std::max(right, Find("Hint_Arrow")->positionX());
    }
    EXPECT_NEAR(right, 330, 0.5f);
    advance(1.0);
    EXPECT_FALSE(Find("Hint_Arrow")->isVisible());
}

}  // namespace

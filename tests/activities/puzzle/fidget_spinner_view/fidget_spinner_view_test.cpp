// The fidget spinner: it follows the finger about its hub, a flick spins it on at the speed of
// the last step and friction slows it a frame at a time, the whirr plays while it is fast and
// comes back at once after a new flick, the direction flips where the finger's angle wraps,
// and the choosers swap the spinner.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "activities/puzzle/fidget_spinner_view.h"
#include "app/globals.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::FidgetSpinner_View;

constexpr const char* Whirr = "Fidgetspinner_SFX.mp3";
constexpr Vec2 Hub = FidgetSpinner_View::Spinner_Point;

class Spinner : public qbtest::ActivityFixture {
protected:
    FidgetSpinner_View* view = nullptr;

    void SetUp() override {
        ActivityFixture::SetUp();
        view = Open<FidgetSpinner_View>();
        audio().setEffectLength(Whirr, 8.0f);
    }
    Sprite* Spinner_N(int k) const { return Find("Spinner_" + std::to_string(k)); }
    Sprite* Chooser(int k) const { return Find("Chooser_" + std::to_string(k)); }
    /// The point at `degrees` clockwise from the hub's +x axis, `r` units out.
    static Vec2 Around(float degrees, float r = 150) {
        const float a = degrees * 3.14159265f / 180.0f;
        return {Hub.x + r * std::cos(a), Hub.y - r * std::sin(a)};
    }
    /// The finger goes down at `from` and turns about the hub by `step` degrees a frame, `n`
    /// frames, then lifts where it is.
    void Flick(float from, float step, int n) {
        down(Around(from));
        for (int i = 1; i <= n; ++i) move(Around(from + step * static_cast<float>(i)));
        up(Around(from + step * static_cast<float>(n)));
    }
    bool Whirring() {
        for (auto it = audio().effects().rbegin(); it != audio().effects().rend(); ++it)
            if (it->file == Whirr) return audio().isPlaying(it->id);
        return false;
    }
};

TEST_F(Spinner, TheSpinnerTrailsTheFingersAngleByTenDegrees) {
    struct Case {
        float finger, turn;  // degrees clockwise from +x; the spinner's rotation
    };
    const Case cases[] = {{0, -10}, {90, 80}, {-90, -100}, {45, 35}, {170, 160}};
    down(Around(30));
    for (const Case& c : cases) {
        move(Around(c.finger));
        EXPECT_NEAR(Spinner_N(1)->rotation(), c.turn, 0.01) << "finger at " << c.finger;
    }
    EXPECT_TRUE(view->Dragging());
    up(Around(170));
    EXPECT_FALSE(view->Dragging());
}

TEST_F(Spinner, AFlickSpinsOnAndSlowsByOnePercentAFrame) {
    // Clockwise, 6 degrees a frame on a 150 unit arm: about 15.7 units a frame, 942 a second.
    Flick(0, 6, 10);
    const float released = view->Speed();
    // The lift's frame already spins freely once.
    EXPECT_NEAR(released, 2 * 150 * std::sin(3 * 3.14159265f / 180) * 60 * 0.99f, 1);

    float turn = Spinner_N(1)->rotation();
    float speed = view->Speed();
    for (int f = 0; f < 30; ++f) {
        frames(1);
        EXPECT_NEAR(view->Speed(), speed * 0.99f, 0.01f);
        EXPECT_NEAR(Spinner_N(1)->rotation() - turn, view->Speed() / 60, 0.01f) << "clockwise, speed x dt";
        speed = view->Speed();
        turn = Spinner_N(1)->rotation();
    }
    EXPECT_TRUE(Whirring()) << "fast: the whirr plays";
    EXPECT_EQ(audio().countPlayed(Whirr), 1);

    // 942 -> 80 takes about 245 frames; then the whirr stops.
    advance(4.5);
    EXPECT_LT(view->Speed(), FidgetSpinner_View::Whirr_Speed);
    EXPECT_FALSE(Whirring());
    EXPECT_GT(view->Speed(), 0) << "friction takes a share, never the whole";
}

TEST_F(Spinner, AnAnticlockwiseFlickSpinsAnticlockwiseAndTheWrapFlipsIt) {
    Flick(100, -5, 6);  // from 100 down to 70 degrees: anticlockwise, no wrap
    float turn = Spinner_N(1)->rotation();
    frames(5);
    EXPECT_LT(Spinner_N(1)->rotation(), turn) << "anticlockwise";

    // The same anticlockwise motion across the finger's wrap at 180 degrees: the last step
    // jumps from -184 to 169 and reads as clockwise.
    Flick(-160, -7, 3);  // -167, -174, then across -180 to -181 (179 as the finger's angle)
    turn = Spinner_N(1)->rotation();
    EXPECT_GT(turn, 150) << "past the wrap the turn reads near +170";
    frames(5);
    EXPECT_GT(Spinner_N(1)->rotation(), turn) << "the spin runs the other way";
}

TEST_F(Spinner, LiftingWithoutMovingLeavesItStill) {
    Flick(0, 6, 10);
    advance(0.5);
    ASSERT_GT(view->Speed(), 100);
    tap(Around(20));  // the touch stops the spin and nothing moves it again
    EXPECT_EQ(view->Speed(), 0);
    const float turn = Spinner_N(1)->rotation();
    advance(1);
    EXPECT_FLOAT_EQ(Spinner_N(1)->rotation(), turn);
    EXPECT_FALSE(Whirring());
}

TEST_F(Spinner, AFrameOfNoLengthKeepsTheSpeed) {
    struct Case {
        float distance, dt, previous, speed;
    };
    const Case cases[] = {{10, 1.0f / 60, 5, 600},
                          {10, 0, 123, 123},
                          {10, -0.01f, 123, 123},
                          {0, 0, 0, 0},
                          {0, 1.0f / 60, 500, 0}};
    for (const Case& c : cases) {
        const float s = FidgetSpinner_View::Finger_Speed(c.distance, c.dt, c.previous);
        EXPECT_TRUE(std::isfinite(s)) << c.distance << " over " << c.dt;
        EXPECT_NEAR(s, c.speed, 0.01f) << c.distance << " over " << c.dt;
    }
}

TEST_F(Spinner, TheWhirrRestartsEvery8SecondsWhileFastAndAtOnceAfterANewFlick) {
    // One huge step: about 195 units in a frame, some 11700 degrees a second.
    down({420, 568});
    move({320, 400});
    up({320, 400});
    frames(1);
    EXPECT_EQ(audio().countPlayed(Whirr), 1);
    advance(7.9);
    EXPECT_EQ(audio().countPlayed(Whirr), 1);
    advance(0.2);  // 8.02 s after the first, still above 80 degrees a second
    EXPECT_EQ(audio().countPlayed(Whirr), 2);
    advance(1.5);
    EXPECT_FALSE(Whirring()) << "slowed below 80";

    // A new fast flick a moment later whirrs at once, not when the old wait would have ended.
    Flick(0, 6, 10);
    frames(1);
    EXPECT_EQ(audio().countPlayed(Whirr), 3);
    EXPECT_TRUE(Whirring());
}

TEST_F(Spinner, AChooserSwapsTheSpinnerAndStopsTheSpin) {
    Flick(0, 6, 10);
    frames(5);
    ASSERT_TRUE(Whirring());
    const int presses = audio().countPlayed("Button_Press.mp3");

    Tap_On(Chooser(1));  // the one shown: nothing
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), presses);
    EXPECT_GT(view->Speed(), 0);

    Tap_On(Chooser(3));
    EXPECT_EQ(view->Current(), 3);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), presses + 1);
    EXPECT_EQ(view->Speed(), 0);
    EXPECT_FALSE(Whirring());
    for (int k = 1; k <= FidgetSpinner_View::Spinner_Count; ++k)
        EXPECT_EQ(Spinner_N(k)->isVisible(), k == 3) << k;
    EXPECT_EQ(Spinner_N(3)->rotation(), 0);
    EXPECT_FLOAT_EQ(Spinner_N(3)->anchor().y, 0.47f) << "it turns about its own hub";
    advance(1);
    EXPECT_EQ(Spinner_N(3)->rotation(), 0) << "the new one starts still";

    Flick(0, 6, 10);  // the new one spins
    EXPECT_GT(view->Speed(), 500);
}

TEST_F(Spinner, TheSwipeHintShowsFromHalfASecondAndIsPutAwayAt151) {
    Sprite* hand = Find("Hint_Hand");
    advance(0.6);
    EXPECT_EQ(hand->opacity(), 255);
    EXPECT_LT(hand->position().distanceTo({484, 581}), 200);
    advance(1.0);  // t = 1.6
    EXPECT_EQ(hand->opacity(), 0);
    advance(3);
    EXPECT_EQ(hand->opacity(), 0) << "it does not come back";
}

}  // namespace

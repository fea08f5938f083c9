// Tilt the ball into the hole: readings roll and spin the ball within its bounds once it has
// rolled in, the ball caught at the hole drops in once and the scene starts over with a new
// hole, the ball rolls under a popup, and the accelerometer is off whenever the scene is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "activities/puzzle/gyroscope_view.h"
#include "app/globals.h"
#include "engine/core/random.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::GyroScope_View;

class Gyro : public qbtest::ActivityFixture {
protected:
    GyroScope_View* view = nullptr;

    void Build() { view = Open<GyroScope_View>(); }
    /// Built and rolled in: readings move the ball from now on.
    void Build_And_Roll_In() {
        Build();
        advance(1.1);
        ASSERT_TRUE(events().accelerometerEnabled());
    }
    int Praise_Count() {
        int n = 0;
        for (const auto& e : audio().effects()) n += e.file.rfind("Appriciation_", 0) == 0 ? 1 : 0;
        return n;
    }
    Sprite* Ball() const { return Find("Ball"); }
    Sprite* Hole() const { return Find("Hole"); }
    /// Readings that steer the ball to `to`, one a frame, until the ball is caught or `n` have
    /// been given. Returns how many were given.
    int Steer_To(Vec2 to, int n = 300) {
        int given = 0;
        while (given < n && !view->Caught()) {
            const Vec2 d = to - Ball()->position();
            // 25 units a reading at 1 g (1500 units a second, 1/60 s frames).
            tilt(std::clamp(d.x / 25.0, -1.0, 1.0), std::clamp(d.y / 25.0, -1.0, 1.0), 0);
            ++given;
        }
        return given;
    }
};

TEST_F(Gyro, TheBallRollsInThenTiltsSteerItIntoTheHoleAndTheSceneStartsOver) {
    seedRandom(11);
    Build();
    const Vec2 hole = Hole()->position();
    EXPECT_GE(hole.x, 160);
    EXPECT_LT(hole.x, 469);
    EXPECT_GE(hole.y, 420);
    EXPECT_LT(hole.y, 956);
    EXPECT_EQ(Ball()->position(), GyroScope_View::Ball_Start);

    tilt(1, 1, 0);  // too early: the accelerometer is off while the ball rolls in
    EXPECT_EQ(Ball()->position(), GyroScope_View::Ball_Start);
    advance(1.1);
    EXPECT_EQ(Ball()->position(), Vec2(320, 140)) << "rolled down to the board's foot";
    EXPECT_NEAR(std::fmod(Ball()->rotation(), 360.0f), 0, 0.01) << "with one whole turn";
    ASSERT_TRUE(events().accelerometerEnabled());

    const int readings = Steer_To(hole);
    ASSERT_TRUE(view->Caught()) << "after " << readings << " readings";
    EXPECT_EQ(host.Count("vibrate"), 1);
    EXPECT_EQ(audio().countPlayed("BallThrow_SFX.mp3"), 1);
    EXPECT_FALSE(events().accelerometerEnabled());
    EXPECT_EQ(Ball()->position(), hole) << "it drops into the middle of the hole";

    clearTrace();
    advance(0.25);
    EXPECT_FLOAT_EQ(Ball()->scale(), 0.8f);
    EXPECT_EQ(Praise_Count(), 1);
    advance(0.2);
    EXPECT_EQ(audio().countPlayed("tool_particle.mp3"), 1) << "the small burst at the hole";
    advance(0.5);
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].fields.value("name", ""), "GyroScope_View");
    EXPECT_EQ(scenes[0].fields.value("transition", ""), "fade");
    EXPECT_DOUBLE_EQ(scenes[0].fields.value("duration", 0.0), 0.5);

    advance(0.5);
    auto* again = qbtest::Expect_Node<GyroScope_View>(root(), "GyroScope_View");
    EXPECT_NE(again, view);
    EXPECT_FALSE(again->Caught());
    EXPECT_NE(Hole()->position(), hole) << "a new hole";
    EXPECT_EQ(Ball()->scale(), 1) << "a new ball, rolling in";
    EXPECT_GT(Ball()->positionY(), 140);
}

TEST_F(Gyro, ReadingsMoveAndSpinTheBallWithinItsBounds) {
    Build_And_Roll_In();
    struct Case {
        Vec2 from;
        double x, y;
        Vec2 to;
        bool spins;
    };
    const Case cases[] = {
        {{300, 500}, 0.2, 0.0, {305, 500}, false},   // |y| < 0.1: rolls, no spin
        {{300, 500}, 0.0, 0.09, {300, 502.25f}, false},
        {{300, 500}, 0.0, -0.1, {300, 497.5f}, true},  // spins whatever the direction
        {{300, 500}, -0.4, 0.4, {290, 510}, true},
        {{140, 150}, -1, -1, {129, 138}, true},       // into the bottom-left corner: held there
        {{129, 138}, -1, -1, {129, 138}, false},       // resting on the bottom bound: no spin
        {{129, 500}, -1, 0.5, {129, 512.5f}, true},    // against a side bound it still spins
        {{510, 980}, 1, 1, {520, 990}, true},
        {{520, 990}, 0, 1, {520, 990}, false},         // on the top bound
    };
    for (const Case& c : cases) {
        Ball()->setPosition(c.from);
        const float turn = Ball()->rotation();
        tilt(c.x, c.y, 0.7);
        EXPECT_NEAR(Ball()->positionX(), c.to.x, 0.01) << c.from.x << "," << c.from.y << " by " << c.x << "," << c.y;
        EXPECT_NEAR(Ball()->positionY(), c.to.y, 0.01) << c.from.x << "," << c.from.y << " by " << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(Ball()->rotation() - turn, c.spins ? 5.0f : 0.0f) << c.from.x << "," << c.from.y;
    }
}

TEST_F(Gyro, TheCatchHappensOnceAndTheBallStaysInTheHole) {
    Build_And_Roll_In();
    const Vec2 hole = Hole()->position();
    Ball()->setPosition(hole + Vec2(20, -20));  // edges touching count
    frames(1);
    ASSERT_TRUE(view->Caught());
    tilt(1, 1, 0);
    frames(3);
    EXPECT_EQ(Ball()->position(), hole) << "the accelerometer is off: readings no longer arrive";
    EXPECT_EQ(host.Count("vibrate"), 1);
    EXPECT_EQ(audio().countPlayed("BallThrow_SFX.mp3"), 1);
}

TEST_F(Gyro, JustOutOfReachIsNoCatch) {
    Build_And_Roll_In();
    const Vec2 hole = Hole()->position();
    for (const Vec2 off : {Vec2(20.5f, 0), Vec2(0, -20.5f), Vec2(-21, 21)}) {
        Ball()->setPosition(hole + off);
        frames(1);
        EXPECT_FALSE(view->Caught()) << off.x << "," << off.y;
    }
}

TEST_F(Gyro, EveryHoleCanBeReached) {
    for (const Vec2 u : {Vec2(0, 0), Vec2(0.99999f, 0.99999f), Vec2(0.99999f, 0), Vec2(0, 0.99999f)}) {
        const Vec2 h = GyroScope_View::Hole_Point(u.x, u.y);
        EXPECT_GT(h.x - GyroScope_View::Catch_Reach, GyroScope_View::Ball_Low.x);
        EXPECT_LT(h.x + GyroScope_View::Catch_Reach, GyroScope_View::Ball_High.x);
        EXPECT_GT(h.y - GyroScope_View::Catch_Reach, GyroScope_View::Ball_Low.y);
        EXPECT_LT(h.y + GyroScope_View::Catch_Reach, GyroScope_View::Ball_High.y);
    }
    // And by readings, at the far corner of the range.
    Build_And_Roll_In();
    Hole()->setPosition(GyroScope_View::Hole_Point(0.99999f, 0.99999f));
    Steer_To(Hole()->position());
    EXPECT_TRUE(view->Caught());
}

TEST_F(Gyro, TheBallRollsOnUnderAnOpenPopup) {
    Build_And_Roll_In();
    back();  // the exit popup
    advance(0.6);
    ASSERT_TRUE(game::PopupOpen);
    Ball()->setPosition({300, 300});
    tilt(0.4, 0, 0);
    EXPECT_NEAR(Ball()->positionX(), 310, 0.01);
    Ball()->setPosition(Hole()->position());
    frames(1);
    EXPECT_TRUE(view->Caught()) << "the catch does not look at the popup either";
}

TEST_F(Gyro, TheAccelerometerIsOffOnceTheSceneIsLeftByTheDoneControl) {
    Build_And_Roll_In();
    advance(game::Btn_Show_Time);
    ASSERT_TRUE(events().accelerometerEnabled());
    tap(Done_Point());
    advance(1.5);
    EXPECT_EQ(root()->className(), "LevelScreen");
    EXPECT_FALSE(events().accelerometerEnabled());
}

TEST_F(Gyro, TheAccelerometerIsOffOnceTheSceneIsLeftByTheExitPopup) {
    Build_And_Roll_In();
    back();
    advance(0.6);
    Tap_On(Find<Node>("Yes_Item"));
    advance(2);
    EXPECT_EQ(root()->className(), "LevelScreen");
    EXPECT_FALSE(events().accelerometerEnabled());
}

// "Yes" pressed while a caught ball drops in: the child leaves, the activity does not start over.
TEST_F(Gyro, ALeaveAskedForBeatsTheCatchsFreshStart) {
    Build_And_Roll_In();
    back();
    advance(0.6);
    Ball()->setPosition(Hole()->position());
    frames(1);
    ASSERT_TRUE(view->Caught());
    clearTrace();
    advance(0.3);
    Tap_On(Find<Node>("Yes_Item"));  // leaves 0.5 s later; the fresh start was due 0.4 s later
    ASSERT_TRUE(view->Overlay()->Leaving());
    advance(2.5);
    EXPECT_EQ(root()->className(), "LevelScreen");
    for (const auto& s : traced("scene")) EXPECT_NE(s.fields.value("name", ""), "GyroScope_View");
}

}  // namespace

// The drag and flick recognizer fed strokes sampled at frame times: straight drags and their
// velocity, flicks and the release velocity, frames that come early or late, circular strokes
// about a centre (both ways, across the seam of atan2), and touches with no time between
// their samples.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/input/drag_tracker.h"

namespace {

using eng::DragTracker;
using eng::Vec2;

constexpr double Frame = 1.0 / 60.0;

struct Sample {
    Vec2 point;
    double time;
};

/// Feeds a whole stroke: began at the first sample, moved through the middle ones, ended at
/// the last (kept dragging when `lift` is false).
void Feed(DragTracker& d, const std::vector<Sample>& s, bool lift = true) {
    d.began(s.front().point, s.front().time);
    for (std::size_t i = 1; i + 1 < s.size(); ++i) d.moved(s[i].point, s[i].time);
    if (s.size() > 1) {
        if (lift) d.ended(s.back().point, s.back().time);
        else d.moved(s.back().point, s.back().time);
    }
}

/// A stroke sampled once a frame for `seconds`: the finger is at path(t) at time t.
std::vector<Sample> Stroke(double seconds, const std::function<Vec2(double)>& path, double t0 = 0) {
    std::vector<Sample> s;
    const int n = static_cast<int>(std::lround(seconds / Frame));
    for (int i = 0; i <= n; ++i) s.push_back({path(i * Frame), t0 + i * Frame});
    return s;
}

/// Uniform motion from `from` at `v` units per second.
std::function<Vec2(double)> Line(Vec2 from, Vec2 v) {
    return [=](double t) { return Vec2(from.x + v.x * static_cast<float>(t), from.y + v.y * static_cast<float>(t)); };
}

/// Round `centre` at radius `r`, starting at `start` degrees (clockwise from +x), turning
/// `speed` degrees a second (clockwise positive), as nodes turn.
std::function<Vec2(double)> Circle(Vec2 centre, float r, double start, double speed) {
    return [=](double t) {
        const double a = -(start + speed * t) * 3.14159265358979323846 / 180.0;
        return Vec2(centre.x + r * static_cast<float>(std::cos(a)), centre.y + r * static_cast<float>(std::sin(a)));
    };
}

TEST(DragTracker, AStraightDragKnowsItsStartOffsetAndVelocity) {
    struct Case {
        const char* what;
        Vec2 from, v;
        double seconds;
    };
    const Case cases[] = {
        {"rightwards", {100, 200}, {300, 0}, 0.5},
        {"down and left", {500, 900}, {-240, -420}, 0.8},
        {"slow", {10, 10}, {0, 12}, 2.0},
        {"shorter than the window", {0, 0}, {600, 600}, 0.05},
    };
    for (const Case& c : cases) {
        DragTracker d;
        Feed(d, Stroke(c.seconds, Line(c.from, c.v)), false);
        EXPECT_TRUE(d.isDragging()) << c.what;
        EXPECT_EQ(d.start(), c.from) << c.what;
        const auto secs = static_cast<float>(c.seconds);
        EXPECT_NEAR(d.offset().x, c.v.x * secs, 1e-2) << c.what;
        EXPECT_NEAR(d.offset().y, c.v.y * secs, 1e-2) << c.what;
        EXPECT_NEAR(d.elapsed(), c.seconds, 1e-9) << c.what;
        EXPECT_NEAR(d.velocity().x, c.v.x, 0.5) << c.what;
        EXPECT_NEAR(d.velocity().y, c.v.y, 0.5) << c.what;
        EXPECT_NEAR(d.lastStep().x, c.v.x * Frame, 1e-2) << c.what;
    }
}

// The release velocity is the speed of the last tenth of a second: a slow drag that ends in a
// fast flick flies off fast; a fast drag that rests before the lift flies nowhere.
TEST(DragTracker, AFlickReleasesWithTheSpeedOfItsLastMoments) {
    struct Case {
        const char* what;
        Vec2 slow, fast;  // units per second, 0.5 s then 0.15 s
        bool rest;        // the finger rests 0.15 s before it lifts
        Vec2 release;
    };
    const Case cases[] = {
        {"slow, then a flick up", {0, 40}, {0, 1500}, false, {0, 1500}},
        {"slow, then a flick left", {30, 0}, {-900, 120}, false, {-900, 120}},
        {"fast, then a rest", {0, 0}, {1200, 0}, true, {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<Sample> s = Stroke(0.5, Line({200, 200}, c.slow));
        const Vec2 turn = s.back().point;
        for (const Sample& f : Stroke(0.15, Line(turn, c.fast), 0.5)) s.push_back(f);
        if (c.rest)
            for (const Sample& f : Stroke(0.15, Line(s.back().point, {0, 0}), 0.65)) s.push_back(f);
        DragTracker d;
        Feed(d, s);
        EXPECT_FALSE(d.isDragging()) << c.what;
        EXPECT_TRUE(d.hasTouch()) << c.what;
        EXPECT_NEAR(d.velocity().x, c.release.x, 1.0) << c.what;
        EXPECT_NEAR(d.velocity().y, c.release.y, 1.0) << c.what;
        EXPECT_EQ(d.current(), s.back().point) << c.what;
    }
}

// Frame times wobble: a frame that arrives late or early, with the finger where it really was
// at that moment, must not make the velocity jump (a speed from the last step alone would be
// off by a factor of three or more here).
TEST(DragTracker, OneEarlyOrLateFrameDoesNotDominateTheVelocity) {
    struct Case {
        const char* what;
        std::size_t from_end;  // which sample's time stamp is off (1: the newest)
        double shift;          // seconds
    };
    const Case cases[] = {
        {"the one before the newest came late", 2, +0.012},
        {"the newest came early", 1, -0.006},
        {"the newest came late", 1, +0.010},
    };
    const Vec2 v{400, -250};
    for (const Case& c : cases) {
        std::vector<Sample> s = Stroke(0.4, Line({100, 800}, v));
        s[s.size() - c.from_end].time += c.shift;
        DragTracker d;
        Feed(d, s, false);
        EXPECT_NEAR(d.velocity().x, v.x, v.x * 0.12) << c.what;
        EXPECT_NEAR(d.velocity().y, v.y, -v.y * 0.12) << c.what;
    }
}

// A finger going round a spinner's hub: the angular speed and the swept angle, clockwise
// positive, in either direction and across the seam where atan2 jumps from 180 to -180.
TEST(DragTracker, ACircularStrokeTurnsAtItsAngularSpeedBothWaysAndAcrossTheSeam) {
    struct Case {
        const char* what;
        double start;  // degrees clockwise from +x
        double speed;  // degrees per second, clockwise positive
        double seconds;
    };
    const Case cases[] = {
        {"clockwise from the top", -90, 360, 0.5},
        {"anticlockwise from the right", 0, -270, 0.5},
        {"clockwise across the seam", 150, 240, 0.3},
        {"anticlockwise across the seam", -150, -240, 0.3},
        {"three whole turns clockwise", 0, 1080, 1.0},
        {"slowly anticlockwise over the seam", -178, -30, 0.2},
    };
    const Vec2 hub{320, 568};
    for (const Case& c : cases) {
        DragTracker d;
        d.setCentre(hub);
        Feed(d, Stroke(c.seconds, Circle(hub, 150, c.start, c.speed)), false);
        EXPECT_NEAR(d.angularVelocity(), c.speed, std::fabs(c.speed) * 0.01 + 0.1) << c.what;
        EXPECT_NEAR(d.sweptAngle(), c.speed * c.seconds, 0.05) << c.what;
        double end = std::fmod(c.start + c.speed * c.seconds, 360.0);
        if (end > 180) end -= 360;
        if (end <= -180) end += 360;
        EXPECT_NEAR(d.angle(), end, 0.05) << c.what;
        EXPECT_GT(d.angle(), -180.0f) << c.what;
        EXPECT_LE(d.angle(), 180.0f) << c.what;
    }
}

TEST(DragTracker, ANewCentreKeepsTheTurnSoFar) {
    DragTracker d;
    d.setCentre({0, 0});
    d.began({100, 0}, 0);
    d.moved({0, -100}, 0.1);  // a quarter turn clockwise
    ASSERT_NEAR(d.sweptAngle(), 90, 1e-3);
    d.setCentre({0, -200});   // the finger is now straight above the new centre
    d.moved({100, -200}, 0.2);  // a quarter turn clockwise about it
    EXPECT_NEAR(d.sweptAngle(), 180, 1e-3);
    EXPECT_NEAR(d.angle(), 0, 1e-3);
}

// Samples with no time between them (a tap, two events in one frame, a clock that stood
// still or went back) give zero or finite speeds, never NaN or infinity.
TEST(DragTracker, NoElapsedTimeGivesNoSpeedAndNoNaN) {
    struct Case {
        const char* what;
        std::vector<Sample> samples;
        bool lift;
    };
    const Case cases[] = {
        {"a tap in one frame", {{{50, 50}, 1.0}, {{50, 50}, 1.0}}, true},
        {"a jump with no time", {{{50, 50}, 2.0}, {{250, 90}, 2.0}}, true},
        {"moves all in one frame", {{{0, 0}, 3.0}, {{10, 0}, 3.0}, {{20, 0}, 3.0}, {{30, 0}, 3.0}}, false},
        {"a clock that went back", {{{0, 0}, 4.0}, {{40, 0}, 3.5}}, true},
        {"just began", {{{7, 8}, 5.0}}, false},
        {"on the centre", {{{0, 0}, 6.0}, {{0, 0}, 6.1}, {{0, 0}, 6.1}}, true},
    };
    for (const Case& c : cases) {
        DragTracker d;
        Feed(d, c.samples, c.lift);
        const Vec2 v = d.velocity();
        EXPECT_EQ(v, Vec2(0, 0)) << c.what;
        EXPECT_EQ(d.angularVelocity(), 0.0f) << c.what;
        EXPECT_TRUE(std::isfinite(d.sweptAngle())) << c.what;
        EXPECT_TRUE(std::isfinite(d.angle())) << c.what;
        EXPECT_GE(d.elapsed(), 0.0) << c.what;
        EXPECT_EQ(d.current(), c.samples.back().point) << c.what;
    }
}

TEST(DragTracker, MovesOutsideATouchAreIgnoredAndABeganStartsAfresh) {
    DragTracker d;
    d.moved({10, 10}, 0.1);
    d.ended({20, 20}, 0.2);
    EXPECT_FALSE(d.hasTouch());
    EXPECT_EQ(d.velocity(), Vec2(0, 0));

    Feed(d, Stroke(0.3, Line({0, 0}, {100, 0})));
    d.moved({500, 500}, 0.5);  // after the lift
    EXPECT_NEAR(d.current().x, 30, 1e-3);
    EXPECT_NEAR(d.velocity().x, 100, 0.5);

    d.began({300, 300}, 1.0);
    EXPECT_EQ(d.start(), Vec2(300, 300));
    EXPECT_EQ(d.offset(), Vec2(0, 0));
    EXPECT_EQ(d.velocity(), Vec2(0, 0));
    EXPECT_EQ(d.sweptAngle(), 0.0f);
}

}  // namespace

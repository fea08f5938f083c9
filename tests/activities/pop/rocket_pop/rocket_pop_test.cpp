// The rockets: lanes, tilts and drifts, the staggered starts, a burst and the relaunch, which
// rocket wins an overlapping tap, and a hidden rocket that takes no tap.
#include <gtest/gtest.h>

#include <string>

#include "activities/pop/rocket_pop.h"
#include "app/globals.h"
#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Rocket_Pop;

// Nothing opens in SetUp, so each test calls Build() first; the lookups below search the scene it
// creates.
class Rockets : public qbtest::ActivityFixture {
protected:
    Rocket_Pop* pop = nullptr;

    void Build() { pop = Open<Rocket_Pop>(); }
    Sprite* Rocket(int n) const { return Find("Rocket_" + std::to_string(n)); }
    // Searched beneath the rocket rather than in the whole scene, since the same child name is
    // looked up under different rockets.
    Emitter* Flame(int n) const { return Find<Emitter>(Rocket(n), "Flame"); }
    Emitter* Burst(int n) const { return Find<Emitter>(Rocket(n), "Burst"); }
    /// Holds rocket n still at p, whole and visible, as if in flight.
    void Hold(int n, Vec2 p) {
        Sprite* r = Rocket(n);
        // Stopping the actions comes first, or the start delay or flight would go on changing the
        // rocket after it is placed.
        r->stopAllActions();
        r->setPosition(p);
        r->setVisible(true);
        r->setOpacity(255);
    }
};

TEST_F(Rockets, EveryThirdLeansLeftEverySeventhLeansRight) {
    Build();
    struct Case {
        int n;
        float lane, tilt, drift;
    };
    // The lanes are 50 apart and repeat after ten rockets: 100 + 50 * ((n - 1) % 10), so rocket 10
    // stands at 550, rocket 11 is back at 100 and rocket 15 is at 300. Multiples of 3 tilt by -15
    // and drift -400, multiples of 7 do the opposite, and the rest go straight up.
    const Case cases[] = {{1, 100, 0, 0},      {3, 200, -15, -400}, {7, 400, 15, 400},  {10, 550, 0, 0},
                          {11, 100, 0, 0},     {12, 150, -15, -400}, {14, 250, 15, 400}, {15, 300, -15, -400},
                          {16, 350, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Rocket_Pop::Lane_X(c.n), c.lane) << "rocket " << c.n;
        EXPECT_FLOAT_EQ(Rocket(c.n)->rotation(), c.tilt) << "rocket " << c.n;
        EXPECT_FLOAT_EQ(Rocket_Pop::Drift(c.n), c.drift) << "rocket " << c.n;
        EXPECT_EQ(Rocket(c.n)->position(), Vec2(c.lane, -100)) << "waiting below the screen";
    }
}

TEST_F(Rockets, RocketNFirstShowsAfterPointTwoTimesNSeconds) {
    Build();  // one frame has passed
    advance(0.13);
    EXPECT_FALSE(Rocket(1)->isVisible());
    advance(0.1);  // t = 0.25
    EXPECT_TRUE(Rocket(1)->isVisible());
    EXPECT_FALSE(Rocket(2)->isVisible());
    // Rocket 15 is due at 3.0 s and rocket 16 at 3.2 s, so 3.15 s falls between the two.
    advance(2.9);  // t = 3.15
    EXPECT_TRUE(Rocket(15)->isVisible());
    EXPECT_FALSE(Rocket(16)->isVisible());
    advance(0.1);
    EXPECT_TRUE(Rocket(16)->isVisible());
    EXPECT_GT(Rocket(1)->positionY(), 0) << "rising";
}

TEST_F(Rockets, AfterEachFlightARocketRisesAgainFromTheBottomOfItsLane) {
    Build();
    advance(1.0);
    Sprite* r = Rocket(7);  // drifts 400 to the right on every flight
    float last = r->positionY();
    bool again = false;
    for (int f = 0; f < 60 * 14 && !again; ++f) {
        frames(1);
        // A flight only climbs, so a drop of more than 500 within one frame can only be the return
        // to the bottom.
        again = r->positionY() < last - 500;
        last = r->positionY();
    }
    ASSERT_TRUE(again) << "a flight lasts 13 s at most";
    EXPECT_LT(r->positionY(), 0);
    // A finished flight ends near x = 800, so a value close to 400 shows that the drift was undone
    // as well as the height.
    EXPECT_NEAR(r->positionX(), 400, 5);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->pictureName().rfind("RP_Rocket_Thumb_", 0), 0u);
}

TEST_F(Rockets, ATapBurstsARocketThatRelaunchesFromTheBottomASecondLater) {
    Build();
    advance(1.0);
    Sprite* r = Rocket(1);
    const Vec2 at = r->position();
    ASSERT_TRUE(r->isVisible());
    tap(at);
    EXPECT_EQ(audio().countPlayed("Rocket_Bomb_Blast.mp3"), 1);
    EXPECT_EQ(host.Count("vibrate"), 1);
    EXPECT_EQ(r->opacity(), 0);
    EXPECT_FALSE(Flame(1)->isActive());
    EXPECT_TRUE(Burst(1)->isActive());
    // Read again after the tap, because the rocket may climb a little while the tap is delivered.
    const Vec2 burst_at = r->position();
    EXPECT_NEAR(burst_at.y, at.y, 40) << "it bursts where it was hit";

    tap(burst_at);  // invisible: it cannot be hit again
    EXPECT_EQ(audio().countPlayed("Rocket_Bomb_Blast.mp3"), 1);
    advance(0.5);
    EXPECT_EQ(r->position(), burst_at) << "it stays in place while it bursts";

    advance(0.55);  // relaunched, now waiting 0.2 s at the bottom
    EXPECT_EQ(r->position(), Vec2(100, -100));
    EXPECT_TRUE(Flame(1)->isActive());
    advance(0.3);
    EXPECT_EQ(r->opacity(), 255);
    EXPECT_GT(r->positionY(), -100);
}

TEST_F(Rockets, OfTwoOverlappingRocketsTheLowerNumberedBursts) {
    Build();
    // Holding them also makes both visible, which they are not yet this soon after the build.
    Hold(3, {300, 500});
    Hold(5, {300, 500});
    tap({300, 500});
    EXPECT_EQ(Rocket(3)->opacity(), 0);
    EXPECT_EQ(Rocket(5)->opacity(), 255);
    EXPECT_EQ(audio().countPlayed("Rocket_Bomb_Blast.mp3"), 1);
}

TEST_F(Rockets, AHiddenRocketTakesNoTap) {
    Build();
    Hold(4, {250, 600});
    // Position and opacity stay as for a hittable rocket, so visibility alone decides the outcome.
    Rocket(4)->setVisible(false);
    tap({250, 600});
    // A burst sets the opacity to 0 at once, so 255 means that none began.
    EXPECT_EQ(Rocket(4)->opacity(), 255);

    EXPECT_EQ(audio().countPlayed("Rocket_Bomb_Blast.mp3"), 0);
}

}  // namespace

// The rockets: lanes, tilts and drifts, the staggered starts, a burst and the relaunch, which
// rocket wins an overlapping tap, and the way back to the level select.
#include <gtest/gtest.h>

#include "activities/pop/rocket_pop.h"
#include "app/globals.h"
#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace eng;
using game::Rocket_Pop;

class Rockets : public qbtest::GameFixture {
protected:
    Rocket_Pop* pop = nullptr;

    void Build() {
        run(game::Create_Scene<Rocket_Pop>());
        pop = dynamic_cast<Rocket_Pop*>(root());
        ASSERT_NE(pop, nullptr);
    }
    /// Holds rocket n still at p, whole and visible, as if in flight.
    void Hold(int n, Vec2 p) {
        Sprite* r = pop->Rocket(n);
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
    const Case cases[] = {{1, 100, 0, 0},      {3, 200, -15, -400}, {7, 400, 15, 400},  {10, 550, 0, 0},
                          {11, 100, 0, 0},     {12, 150, -15, -400}, {14, 250, 15, 400}, {15, 300, -15, -400},
                          {16, 350, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(pop->Lane_X(c.n), c.lane) << "rocket " << c.n;
        EXPECT_FLOAT_EQ(pop->Rocket(c.n)->rotation(), c.tilt) << "rocket " << c.n;
        EXPECT_FLOAT_EQ(pop->Drift(c.n), c.drift) << "rocket " << c.n;
        EXPECT_EQ(pop->Rocket(c.n)->position(), Vec2(c.lane, -100)) << "waiting below the screen";
    }
    EXPECT_EQ(game::RP_STN.get(), pop->Overlay());
    EXPECT_EQ(host.Count("Screen_View_Name"), 1);
}

TEST_F(Rockets, RocketNFirstShowsAfterPointTwoTimesNSeconds) {
    Build();  // one frame has passed
    advance(0.13);
    EXPECT_FALSE(pop->Rocket(1)->isVisible());
    advance(0.1);  // t = 0.25
    EXPECT_TRUE(pop->Rocket(1)->isVisible());
    EXPECT_FALSE(pop->Rocket(2)->isVisible());
    advance(2.9);  // t = 3.15
    EXPECT_TRUE(pop->Rocket(15)->isVisible());
    EXPECT_FALSE(pop->Rocket(16)->isVisible());
    advance(0.1);
    EXPECT_TRUE(pop->Rocket(16)->isVisible());
    EXPECT_GT(pop->Rocket(1)->positionY(), 0) << "rising";
}

TEST_F(Rockets, AfterEachFlightARocketRisesAgainFromTheBottomOfItsLane) {
    Build();
    advance(1.0);
    Sprite* r = pop->Rocket(7);  // drifts 400 to the right on every flight
    float last = r->positionY();
    bool again = false;
    for (int f = 0; f < 60 * 14 && !again; ++f) {
        frames(1);
        again = r->positionY() < last - 500;
        last = r->positionY();
    }
    ASSERT_TRUE(again) << "a flight lasts 13 s at most";
    EXPECT_LT(r->positionY(), 0);
    EXPECT_NEAR(r->positionX(), 400, 5);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->pictureName().rfind("RP_Rocket_Thumb_", 0), 0u);
}

TEST_F(Rockets, ATapBurstsARocketThatRelaunchesFromTheBottomASecondLater) {
    Build();
    advance(1.0);
    Sprite* r = pop->Rocket(1);
    const Vec2 at = r->position();
    ASSERT_TRUE(r->isVisible());
    tap(at);
    EXPECT_EQ(audio().countPlayed("Rocket_Bomb_Blast.mp3"), 1);
    EXPECT_EQ(host.Count("vibrate"), 1);
    EXPECT_EQ(r->opacity(), 0);
    EXPECT_FALSE(pop->Flame(1)->isActive());
    EXPECT_TRUE(pop->Burst(1)->isActive());
    const Vec2 burst_at = r->position();
    EXPECT_NEAR(burst_at.y, at.y, 40) << "it bursts where it was hit";

    tap(burst_at);  // invisible: it cannot be hit again
    EXPECT_EQ(audio().countPlayed("Rocket_Bomb_Blast.mp3"), 1);
    advance(0.5);
    EXPECT_EQ(r->position(), burst_at) << "it stays in place while it bursts";

    advance(0.55);  // relaunched, now waiting 0.2 s at the bottom
    EXPECT_EQ(r->position(), Vec2(100, -100));
    EXPECT_TRUE(pop->Flame(1)->isActive());
    advance(0.3);
    EXPECT_EQ(r->opacity(), 255);
    EXPECT_GT(r->positionY(), -100);
}

TEST_F(Rockets, OfTwoOverlappingRocketsTheLowerNumberedBursts) {
    Build();
    Hold(3, {300, 500});
    Hold(5, {300, 500});
    tap({300, 500});
    EXPECT_EQ(pop->Rocket(3)->opacity(), 0);
    EXPECT_EQ(pop->Rocket(5)->opacity(), 255);
    EXPECT_EQ(audio().countPlayed("Rocket_Bomb_Blast.mp3"), 1);
}

TEST_F(Rockets, HiddenRocketsAndTapsUnderThePopupDoNothing) {
    Build();
    Hold(4, {250, 600});
    pop->Rocket(4)->setVisible(false);
    tap({250, 600});
    EXPECT_EQ(pop->Rocket(4)->opacity(), 255);

    Hold(6, {350, 700});
    back();  // the exit popup
    ASSERT_TRUE(game::PopupOpen);
    advance(0.6);
    tap({350, 700});
    EXPECT_EQ(pop->Rocket(6)->opacity(), 255);
    EXPECT_EQ(audio().countPlayed("Rocket_Bomb_Blast.mp3"), 0);
}

TEST_F(Rockets, TheDoneControlComesAfterTenSecondsAndLeadsToTheLevelSelect) {
    Build();
    advance(10.1);
    ASSERT_EQ(pop->Overlay()->Done_Btn()->opacity(), 255);
    clearTrace();
    tap(pop->Overlay()->Done_Point());
    advance(1.5);
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].fields.value("name", ""), "LevelScreen");
}

}  // namespace

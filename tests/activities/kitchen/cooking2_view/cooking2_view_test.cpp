// The second kitchen scene: frying and melting from the plate of cut donuts to the fade into the
// third scene, the pan and melter regions at their edges, early lifts and loaded tongs, the
// switches that wait, and the cube pages.
#include <gtest/gtest.h>

#include <vector>

#include "activities/kitchen/cooking2_view.h"
#include "app/globals.h"
#include "engine/scene/progress_bar.h"
#include "tests/activities/kitchen/kitchen_play.h"

namespace {

using namespace eng;

class Cooking2 : public qbtest::Kitchen_Fixture {
protected:
    bool Shown(const std::string& name) { return Find(name)->isVisible(); }
    /// Picks up plate donut k and returns the held tool's box centre less the finger.
    Vec2 Hold_Donut(int k) {
        down(At(Find(Name("Plate_Donut_", k))));
        return Held_Offset();
    }
};

TEST_F(Cooking2, FromFourCutDonutsToFriedOnesAndAMeltedCubeThenTheGlazingScene) {
    Open_Cooking2();
    EXPECT_EQ(c2->Step(), 0);
    EXPECT_EQ(Find("Serving_Plate")->position(), Vec2(220, 136.21f));

    Donuts_Into_Oil();
    EXPECT_EQ(c2->Donuts_In_Pan(), 4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(Shown(Name("Pan_Donut_", k)));
        EXPECT_FALSE(Shown(Name("Plate_Donut_", k)));
    }
    EXPECT_EQ(c2->Step(), 1);

    advance(1.0);
    Tap_On(Find("Stove_Knob"));
    EXPECT_EQ(Find("Stove_Knob")->pictureName(), "Cooking_Stove_On.png");
    EXPECT_EQ(audio().lastEffect()->file, "Frying_Food.mp3");
    EXPECT_TRUE(audio().lastEffect()->loop);
    const SoundId frying = audio().lastEffect()->id;
    advance(5.6);
    EXPECT_FLOAT_EQ(Find<ProgressBar>("Progress_Bar")->percentage(), 100);
    EXPECT_EQ(Find("Pan_Donut_1")->pictureName(), "Cooking_FryDonut.png");
    Tap_On(Find("Stove_Knob"));
    EXPECT_TRUE(audio().effect(frying)->stopped);
    EXPECT_EQ(Find("Stove_Knob")->tag(), 2);
    EXPECT_EQ(c2->Step(), 2);
    advance(2.2);

    Tongs_To_Plate();
    EXPECT_EQ(c2->Donuts_Served(), 4);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(Shown(Name("Pan_Donut_", k)));
        EXPECT_EQ(Find(Name("Plate_Donut_", k))->pictureName(), "Cooking_FryDonut.png");
    }
    EXPECT_EQ(c2->Step(), 3);
    EXPECT_FALSE(Shown("Stove"));
    EXPECT_NEAR(Find("Melter")->positionX(), 326.83f, 1e-3);
    EXPECT_NEAR(Find("Melter")->positionY(), 651.62f, 1e-3);
    EXPECT_EQ(Find("Door")->pictureName(), "Cooking_Oven_Door_3.png");

    Choose_Cube(5);  // on the second page
    EXPECT_EQ(game::SELECT_CHOCOLATE, 5);
    EXPECT_EQ(Find("Bowl_Cube")->pictureName(), "Cooking_Cube_Thumb_5.png");
    EXPECT_EQ(Find("Bowl_Liquid")->pictureName(), "Cooking_Bowl_Liquid_5.png");
    EXPECT_EQ(Find("Door")->pictureName(), "Cooking_Oven_Door_1.png");
    EXPECT_EQ(c2->Step(), 4);

    Tap_On(Find("Wall_Switch"));
    EXPECT_EQ(Find("Wall_Switch")->pictureName(), "Cooking_Switch_On.png");
    advance(0.5);
    Tap_On(Find("Melter_Button"));
    EXPECT_EQ(audio().lastEffect()->file, "ovan_running.mp3");
    const SoundId melting = audio().lastEffect()->id;
    advance(4.2);
    EXPECT_FLOAT_EQ(Find("Bowl_Liquid")->scale(), 1);
    EXPECT_FLOAT_EQ(Find("Bowl_Cube")->scale(), 0);
    Tap_On(Find("Melter_Button"));
    EXPECT_TRUE(audio().effect(melting)->stopped);
    advance(0.5);
    const std::size_t before = traced("scene").size();
    Tap_On(Find("Wall_Switch"));
    EXPECT_EQ(c2->Step(), 8);
    advance(1.2);
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), before + 1);
    EXPECT_EQ(scenes.back().fields["name"], "Cooking3_View");
    EXPECT_DOUBLE_EQ(scenes.back().fields["duration"].get<double>(), 1.0);
    EXPECT_EQ(audio().countPlayed("ClickOnButton.mp3"), 6);  // knob twice, switch twice, melter twice
}

// The pan takes a donut whose 40 x 40 square, hanging from the held box's centre, touches it:
// the centre within x 175..453, y 470..760. One drag visits the misses, then the hit.
TEST_F(Cooking2, ThePanAndTheMelterBowlHoldAtTheirEdges) {
    struct Edge_Case {
        std::vector<Vec2> outside;
        Vec2 inside;
    };
    const Edge_Case pan[] = {
        {{{174, 600}, {300, 469}}, {176, 471}},
        {{{454, 600}, {300, 761}}, {452, 759}},
        {{{174, 761}}, {176, 759}},
        {{{454, 469}}, {452, 471}},
    };
    Open_Cooking2();
    for (int k = 1; k <= 4; ++k) {
        const Edge_Case& c = pan[k - 1];
        const Vec2 offset = Hold_Donut(k);
        for (Vec2 p : c.outside) {
            move(p - offset);
            EXPECT_TRUE(c2->Tool_Held()) << "donut " << k << " dropped at " << p.x << "," << p.y;
        }
        move(c.inside - offset);
        EXPECT_FALSE(c2->Tool_Held()) << "donut " << k << " not dropped at " << c.inside.x << "," << c.inside.y;
        up(c.inside - offset);
        advance(1.1);
    }
    EXPECT_EQ(c2->Donuts_In_Pan(), 4);
    Fry();
    Tongs_To_Plate();

    // The held cube (138 x 120, hanging from the finger) against the bowl (221, 288, 136, 129).
    down(At(Find("Cube_1")));
    const std::vector<Vec2> misses = {{221 - 69 - 1, 350}, {357 + 69 + 1, 350}, {290, 288 - 120 - 1}, {290, 418}};
    for (Vec2 p : misses) {
        move(p);
        EXPECT_TRUE(c2->Tool_Held()) << "cube dropped at " << p.x << "," << p.y;
    }
    move({357 + 69 - 1, 288 - 120 + 1});
    EXPECT_FALSE(c2->Tool_Held());
    EXPECT_EQ(game::SELECT_CHOCOLATE, 1);
}

TEST_F(Cooking2, AnEarlyLiftSendsTheDonutBackButLoadedTongsStayAndDragOn) {
    Open_Cooking2();
    const Vec2 home = At(Find("Plate_Donut_2"));
    Hold_Donut(2);
    move({500, 900});
    up({500, 900});
    advance(0.1);
    EXPECT_FALSE(Shown("Plate_Donut_2"));
    advance(0.15);
    EXPECT_TRUE(Shown("Plate_Donut_2"));
    EXPECT_EQ(At(Find("Plate_Donut_2")), home);
    EXPECT_EQ(c2->Donuts_In_Pan(), 0);

    Donuts_Into_Oil();
    Fry();
    down(Tongs_Middle());
    move(Catch_Point(3));
    EXPECT_TRUE(c2->Tongs_Loaded());
    up(Catch_Point(3));
    EXPECT_TRUE(c2->Tool_Held());  // left where they are, still loaded
    const Vec2 left_at = Held()->position();
    advance(1.5);
    EXPECT_EQ(Held()->position(), left_at);
    EXPECT_TRUE(Held()->isVisible());
    down({100, 900});  // a touch anywhere takes them on
    EXPECT_EQ(Held()->position(), left_at);
    move(Plate_Point);
    EXPECT_EQ(c2->Donuts_Served(), 1);
    EXPECT_TRUE(Shown("Plate_Donut_1"));  // the first free place on the plate
    up(Plate_Point);
}

TEST_F(Cooking2, TheStoveAndTheMelterCannotBeSwitchedOffEarly) {
    Open_Cooking2();
    Donuts_Into_Oil();
    advance(1.0);
    Tap_On(Find("Stove_Knob"));
    for (double t : {1.0, 2.0, 2.3}) {  // 5.3 s: the bar is full, the knob still waits
        advance(t);
        Tap_On(Find("Stove_Knob"));
        EXPECT_EQ(Find("Stove_Knob")->tag(), 1) << "tapped " << t << " s later";
    }
    advance(0.3);
    Tap_On(Find("Stove_Knob"));
    EXPECT_EQ(Find("Stove_Knob")->tag(), 2);
    advance(2.2);
    Tongs_To_Plate();
    Choose_Cube(2);
    Tap_On(Find("Wall_Switch"));
    advance(0.5);
    Tap_On(Find("Melter_Button"));
    advance(3.5);
    Tap_On(Find("Melter_Button"));  // the gauge still fills
    EXPECT_EQ(c2->Step(), 6);
    advance(0.6);
    Tap_On(Find("Melter_Button"));
    EXPECT_EQ(c2->Step(), 7);
}

TEST_F(Cooking2, CubePagesTurnWithoutShrinkingCubesAndNoCubeIsTakenMidTurn) {
    Open_Cooking2();
    Donuts_Into_Oil();
    Fry();
    Tongs_To_Plate();
    // Next, and at once a cube of the page that is going: refused.
    Tap_On(Find("Next_Arrow"));
    down(At(Find("Cube_2")));
    EXPECT_FALSE(c2->Tool_Held());
    up(At(Find("Cube_2")));
    advance(0.25);
    EXPECT_TRUE(Shown("Cube_4"));
    EXPECT_FALSE(Shown("Cube_2"));
    // Back and forth while the cubes still pulse.
    for (int i = 0; i < 4; ++i) {
        advance(0.35);
        Tap_On(Find(i % 2 ? "Next_Arrow" : "Prev_Arrow"));
    }
    advance(1.5);
    EXPECT_EQ(c2->Cube_Page(), 2);
    for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(Find(Name("Cube_", k))->scale(), 1) << "cube " << k;
    Choose_Cube(4);
    EXPECT_EQ(game::SELECT_CHOCOLATE, 4);
}

}  // namespace

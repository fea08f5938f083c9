// The third kitchen scene, and the whole chain: glazing in the chosen chocolate, creams and
// toppings, the done control back to the level select; the brush's region at its edges, an
// early lift, item taps only while a category is offered, and a spent brush.
#include <gtest/gtest.h>

#include <vector>

#include "activities/kitchen/cooking3_view.h"
#include "app/globals.h"
#include "engine/director/director.h"
#include "engine/fx/emitter.h"
#include "engine/scene/progress_bar.h"
#include "tests/activities/kitchen/kitchen_play.h"

namespace {

using namespace eng;

class Cooking3 : public qbtest::Kitchen_Fixture {
protected:
    ProgressBar* Bar() { return Find<ProgressBar>("Progress_Bar"); }
    int Coat() { return Find("Chocolate_Coat")->opacity(); }
    /// The running scene's layer, once a fade has brought it in.
    template <class T>
    T* Now_Running() {
        return qbtest::Expect_Node<T>(root(), game::Row_Of(T::Id).Class_Name);
    }
};

TEST_F(Cooking3, TheChosenChocolateCreamsAndToppingsThenTheDoneControlLeads) {
    game::SELECT_CHOCOLATE = 3;
    Open_Cooking3();
    EXPECT_EQ(Find("Chocolate_Coat")->pictureName(), "C3V_Paste_Use_3.png");
    EXPECT_EQ(Find("Bowl_Chocolate")->pictureName(), "Cooking_Bowl_Liquid_3.png");
    EXPECT_EQ(Find<Emitter>("Spread")->settings().startColor.r, 0);
    EXPECT_EQ(Find("Decoration_Plate")->position(), Vec2(320, 466));
    EXPECT_EQ(Find("Brush")->position(), Vec2(212, 828));

    Brush_Strokes(50, false);
    EXPECT_EQ(Coat(), 250);
    EXPECT_LT(Bar()->percentage(), 99.99f);
    EXPECT_TRUE(c3->Tool_Held());
    move(Brush_A);  // the 51st
    up(Brush_A);
    EXPECT_EQ(Coat(), 255);
    EXPECT_FALSE(c3->Tool_Held());
    EXPECT_EQ(Find("Brush")->tag(), 2);
    advance(3.0);
    EXPECT_EQ(c3->Step(), 1);
    EXPECT_EQ(Find("Item_1")->pictureName(), "C3V_Cream_Thumb_1.png");

    Pick_Item(2);
    EXPECT_TRUE(Find("Done_Button")->isVisible());
    Pick_Item(4);  // a new choice replaces the cream
    EXPECT_EQ(Find("Cream_Layer")->pictureName(), "C3V_Cream_Use_4.png");
    EXPECT_TRUE(Find("Cream_Layer")->isVisible());
    Press_Done_Button();
    EXPECT_EQ(c3->Step(), 2);
    EXPECT_FALSE(Find("Done_Button")->isVisible());
    EXPECT_EQ(Find("Item_1")->pictureName(), "C3V_Toppings_Thumb_1.png");
    Pick_Item(3);
    EXPECT_EQ(Find("Toppings_Layer")->pictureName(), "C3V_Toppings_Use_3.png");
    EXPECT_EQ(Find("Cream_Layer")->pictureName(), "C3V_Cream_Use_4.png");  // the cream stays under
    EXPECT_EQ(c3->Applies(), 3);
    Tap_On(Find("Done_Button"));
    advance(1.95);  // the panel goes; 1.1 s later the big burst, 0.2 s after that its sound
    EXPECT_EQ(c3->Step(), 3);
    EXPECT_EQ(audio().countPlayed("Phase_complete.mp3"), 0);
    advance(0.3);
    EXPECT_EQ(audio().countPlayed("Phase_complete.mp3"), 1);
    EXPECT_EQ(Done_Btn()->opacity(), 0);
    advance(1.8);
    EXPECT_EQ(Done_Btn()->opacity(), 255);
    tap(Done_Point());
    advance(1.5);
    EXPECT_EQ(traced("scene").back().fields["name"], "LevelScreen");
}

TEST_F(Cooking3, TheWholeKitchenFromEggsToTheLevelSelect) {
    Play_Cooking1();
    ASSERT_NE(Now_Running<game::Cooking2_View>(), nullptr);
    c2 = Now_Running<game::Cooking2_View>();
    Play_Cooking2(4);
    EXPECT_EQ(game::SELECT_CHOCOLATE, 4);
    c3 = Now_Running<game::Cooking3_View>();
    advance(1.5);  // the brush is in
    EXPECT_EQ(Find("Chocolate_Coat")->pictureName(), "C3V_Paste_Use_4.png");
    EXPECT_EQ(game::Selected_Level, 12);
    Play_Cooking3();
    EXPECT_EQ(Done_Btn()->opacity(), 255);
    tap(Done_Point());
    advance(1.5);
    std::vector<std::string> scenes;
    for (const auto& e : traced("scene")) scenes.push_back(e.fields["name"]);
    const std::vector<std::string> chain = {"Cooking2_View", "Cooking3_View", "LevelScreen"};
    ASSERT_GE(scenes.size(), chain.size());
    EXPECT_EQ(std::vector<std::string>(scenes.end() - 3, scenes.end()), chain);
    EXPECT_EQ(game::PLAY_LEVEL_COUNT, 1);
}

// A stroke counts when the 100 x 100 square at the held brush's lower-left corner touches the
// donut's (243, 384, 100, 100): the corner within x 143..343, y 284..484.
TEST_F(Cooking3, BrushStrokesCountOnlyWithTheCornerOverTheDonut) {
    Open_Cooking3();
    down(At(Find("Brush")));
    const Vec2 corner = Held()->boundingBox().origin - Held()->position();
    struct Case {
        Vec2 at;  // the corner
        bool counts;
    };
    const Case cases[] = {
        {{142, 380}, false}, {{144, 380}, true}, {{344, 380}, false}, {{342, 380}, true},
        {{250, 283}, false}, {{250, 285}, true}, {{250, 485}, false}, {{250, 483}, true},
        {{142, 485}, false}, {{342.5f, 483.5f}, true},
    };
    int strokes = 0;
    for (const Case& c : cases) {
        move(c.at - corner);
        strokes += c.counts;
        EXPECT_EQ(Coat(), 5 * strokes) << "corner at " << c.at.x << "," << c.at.y;
    }
    EXPECT_NEAR(Bar()->percentage(), strokes * 100.0 / 51, 1e-3);
    up({0, 0});
}

TEST_F(Cooking3, AnEarlyLiftSendsTheBrushBackAndTheBarComesOnlyOnce) {
    Open_Cooking3();
    Brush_Strokes(10);
    EXPECT_FALSE(c3->Tool_Held());
    advance(0.45);
    EXPECT_FALSE(Find("Brush")->isVisible());
    advance(0.1);
    EXPECT_TRUE(Find("Brush")->isVisible());
    EXPECT_FALSE(Held()->isVisible());
    EXPECT_EQ(Coat(), 50);
    const int panel_ins = audio().countPlayed("PanelIn.mp3");
    Brush_Strokes(41);
    EXPECT_EQ(audio().countPlayed("PanelIn.mp3"), panel_ins);
    EXPECT_EQ(Coat(), 255);
}

TEST_F(Cooking3, ASpentBrushCannotBePickedBeforeItSlidesOut) {
    Open_Cooking3();
    Brush_Strokes(51);
    // Each frame until the step moves on, the brush shown back in its place is touched.
    for (int i = 0; i < 60 && c3->Step() == 0; ++i) {
        down(At(Find("Brush")));
        EXPECT_FALSE(c3->Tool_Held()) << "frame " << i;
        up(At(Find("Brush")));
    }
    EXPECT_EQ(c3->Step(), 1);
}

TEST_F(Cooking3, ItemTapsCountOnlyWhileACategoryIsOfferedAndNotTwiceInSixTenths) {
    Open_Cooking3();
    Glaze();
    Tap_On(Find("Item_1"));
    advance(0.3);
    Tap_On(Find("Item_2"));  // too soon
    EXPECT_EQ(c3->Applies(), 1);
    EXPECT_EQ(c3->Choice(1), 1);
    advance(0.4);
    Pick_Item(3);
    EXPECT_EQ(c3->Applies(), 2);
    Press_Done_Button();
    Pick_Item(1);
    Tap_On(Find("Done_Button"));
    advance(0.25);  // the panel leaves for good: its items are not offered any more
    ASSERT_EQ(c3->Step(), 3);
    Tap_On(Find("Item_2"));
    EXPECT_EQ(c3->Applies(), 3);
    advance(0.5);
    EXPECT_FALSE(Find("Done_Button")->isVisible());
    EXPECT_EQ(Find("Toppings_Layer")->pictureName(), "C3V_Toppings_Use_1.png");
}

TEST_F(Cooking3, TheDoneButtonIgnoresTheOtherCategorysTag) {
    Open_Cooking3();
    Glaze();
    Pick_Item(1);
    Tap_On(Find("Done_Button"));
    Tap_On(Find("Done_Button"));  // mid-press: tag 1, step still 1
    advance(2.3);
    EXPECT_EQ(c3->Step(), 2);
    EXPECT_EQ(c3->Category(), 2);
}

}  // namespace

// The first kitchen scene: the whole batter-dough-cutting path into the second scene, the drop
// regions at their edges, early lifts, the third egg, and stirring under a popup.
#include <gtest/gtest.h>

#include <vector>

#include "activities/kitchen/cooking1_view.h"
#include "app/globals.h"
#include "engine/scene/progress_bar.h"
#include "tests/activities/kitchen/kitchen_play.h"

namespace {

using namespace eng;

class Cooking1 : public qbtest::Kitchen_Fixture {
protected:
    ProgressBar* Bar() { return Find<ProgressBar>("Progress_Bar"); }
    bool Shown(const char* name) { return Find(name)->isVisible(); }
};

TEST_F(Cooking1, TheWholeBatchFromEggsToFourDonutsOnThePlateThenTheFryingScene) {
    Open_Cooking1();
    EXPECT_EQ(c1->Step(), 0);
    EXPECT_EQ(Find("Bowl")->position(), Vec2(303, 438));
    EXPECT_EQ(Find("Egg_Tray")->position(), Vec2(154, 766));

    Add_Egg(1);
    EXPECT_TRUE(Shown("Bowl_Egg_1"));
    EXPECT_FALSE(Shown("Bowl_Egg_2"));
    Add_Egg(2);
    EXPECT_TRUE(Shown("Bowl_Egg_2"));
    EXPECT_EQ(c1->Step(), 1);
    EXPECT_EQ(audio().countPlayed("add_egg.mp3"), 2);

    Add_Plate_Item();  // butter
    EXPECT_TRUE(Shown("Bowl_Butter"));
    EXPECT_EQ(host.Count("vibrate"), 1);
    Add_Plate_Item();  // flour
    EXPECT_FLOAT_EQ(Find("Bowl_Flour")->scale(), 1);
    Add_Plate_Item();  // sugar
    EXPECT_FLOAT_EQ(Find("Bowl_Sugar")->scale(), 1);
    Add_Plate_Item();  // chocolate
    EXPECT_TRUE(Shown("Bowl_Chocolate"));
    EXPECT_EQ(c1->Step(), 5);
    Pour_Milk();
    EXPECT_EQ(Find("Batter")->opacity(), 255);  // the bowl has turned to batter
    EXPECT_FALSE(Shown("Bowl_Butter"));
    EXPECT_FLOAT_EQ(Find("Bowl_Milk")->scale(), 0);
    EXPECT_EQ(c1->Step(), 6);
    Drop_Spoon();
    EXPECT_EQ(c1->Step(), 7);
    EXPECT_TRUE(Shown("Bowl_Spoon"));
    EXPECT_EQ(Bar()->parent()->name(), "OPEN");

    Stir(5.0);
    EXPECT_EQ(c1->Stir_Count(), 9);
    EXPECT_FLOAT_EQ(Bar()->percentage(), 100);  // stroke 9 asks for 112.5 %
    EXPECT_EQ(Find("Bowl_Spoon")->opacity(), 254);
    EXPECT_EQ(Find("Batter")->pictureName(), "C1V_MainBowel_Mix_8.png");
    advance(6.0);
    EXPECT_EQ(c1->Step(), 9);
    EXPECT_EQ(Bar()->parent()->name(), "CLOSE");
    EXPECT_EQ(Find("Dough")->position(), Vec2(316, 526));
    EXPECT_EQ(Find("Roller")->position(), Vec2(316, 526));

    Roll(9.0);
    EXPECT_FLOAT_EQ(Find("Dough")->scale(), 1);
    EXPECT_EQ(Find("Roller")->opacity(), 254);
    advance(2.5);
    EXPECT_EQ(c1->Step(), 10);
    EXPECT_EQ(Find("Cutter")->position(), Vec2(523, 760));
    EXPECT_EQ(Find("Serving_Plate")->position(), Vec2(220, 136.21f));

    for (int k : {3, 1, 4, 2}) {  // any order; each goes to the next free place on the plate
        const int served = c1->Donuts_Served();
        Cut(k);
        EXPECT_EQ(c1->Donuts_Served(), served + 1);
        EXPECT_TRUE(Shown(Name("Cut_Mark_", k).c_str()));
        EXPECT_FALSE(Shown(Name("Cut_Donut_", k).c_str()));
        EXPECT_TRUE(Shown(Name("Plate_Donut_", served + 1).c_str()));
    }
    EXPECT_EQ(c1->Step(), 13);  // everything has slid out
    EXPECT_EQ(host.Count("vibrate"), 2 + 4);  // butter, chocolate, four cutter taps
    const std::size_t before = traced("scene").size();
    advance(4.0);
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), before + 1);
    EXPECT_EQ(scenes.back().fields["name"], "Cooking2_View");
    EXPECT_DOUBLE_EQ(scenes.back().fields["duration"].get<double>(), 0.5);
    EXPECT_EQ(game::Selected_Level, 12);
}

// The drop test runs on every move: one drag visits the points just outside a region (nothing
// happens), then one just inside it (the drop).
struct Edge_Case {
    const char* what;
    std::vector<Vec2> outside;  // held-tool box centres that miss
    Vec2 inside;                // and the one that hits
};

TEST_F(Cooking1, TheBowlRegionsHoldAtTheirEdges) {
    const Edge_Case eggs[] = {
        {"egg, lower left", {{97.5f, 371}, {99.5f, 369}, {298, 569}}, {99.5f, 371}},
        {"egg, upper right", {{298, 500}, {200, 571}, {97, 569}}, {296, 569}},
    };
    const Edge_Case rim[] = {
        {"butter, lower left", {{131, 308}, {133, 306}}, {133, 308}},
        {"flour, upper right", {{333, 526}, {331, 528}}, {331, 526}},
        {"sugar, upper left", {{131, 526}, {133, 528}}, {133, 526}},
        {"chocolate, lower right", {{333, 308}, {331, 306}}, {331, 308}},
        {"milk, middle of the left edge", {{131, 420}}, {133, 420}},
        {"spoon, middle of the top edge", {{230, 528}}, {230, 526}},
    };
    auto play = [this](const Edge_Case& c, const char* tool) {
        const Vec2 start = At(Find(tool));
        down(start);
        const Vec2 offset = Held_Offset();
        for (Vec2 p : c.outside) {
            move(p - offset);
            EXPECT_TRUE(c1->Tool_Held()) << c.what << ": dropped at " << p.x << "," << p.y;
        }
        move(c.inside - offset);
        EXPECT_FALSE(c1->Tool_Held()) << c.what << ": no drop at " << c.inside.x << "," << c.inside.y;
        up(c.inside - offset);
    };
    Open_Cooking1();
    play(eggs[0], "Egg_1");
    advance(2.0);
    play(eggs[1], "Egg_2");
    advance(4.2);
    EXPECT_EQ(c1->Eggs_Added(), 2);
    const char* tools[] = {"Side_Plate", "Side_Plate", "Side_Plate", "Side_Plate", "Milk_Jug", "Spoon"};
    const double waits[] = {5.2, 5.2, 5.2, 5.2, 5.6, 1.2};
    for (int i = 0; i < 6; ++i) {
        play(rim[i], tools[i]);
        advance(waits[i]);
    }
    EXPECT_EQ(c1->Step(), 7);
}

TEST_F(Cooking1, TheCutterTakesTheLowestUncutDonutWithinAHundredEachWay) {
    Play_To_Cutting();
    const Vec2 d1 = At(Find("Cut_Donut_1")), d3 = At(Find("Cut_Donut_3"));
    const Vec2 lift{0, Cutter_Lift};
    down(At(Find("Cutter")));
    move(d1 + Vec2(101, 0) - lift);  // just beyond donut 1's square sideways...
    move(d1 + Vec2(0, 101) - lift);  // ...and above
    EXPECT_TRUE(c1->Tool_Held());
    // Donuts 1 and 3 lie 216 apart: halfway between is more than 100 from both.
    move((d1 + d3) * 0.5f - lift);
    EXPECT_TRUE(c1->Tool_Held());
    move(d3 + Vec2(-99.5f, 99) - lift);  // at donut 3's edge, still within 100 of it only
    EXPECT_FALSE(c1->Tool_Held());
    up(d3 - lift);
    advance(0.7);
    EXPECT_TRUE(Find("Cut_Donut_3")->isVisible());
    EXPECT_EQ(Find("Cut_Donut_3")->tag(), 1);
    EXPECT_EQ(Find("Cut_Donut_1")->tag(), -1);
    EXPECT_EQ(c1->Step(), 11);
}

TEST_F(Cooking1, AnEarlyLiftPutsTheToolBackAndTheHintComesAgain) {
    Open_Cooking1();
    const Vec2 egg = At(Find("Egg_2"));
    down(egg);
    move({450, 300});  // away from the bowl
    up({450, 300});
    EXPECT_FALSE(c1->Tool_Held());
    EXPECT_FALSE(Shown("Egg_2"));
    advance(0.55);
    EXPECT_TRUE(Shown("Egg_2"));
    EXPECT_FALSE(Held()->isVisible());
    EXPECT_EQ(Find("Hint_Hand")->opacity(), 255);  // the drag hint again
    EXPECT_EQ(Find("Egg_2")->tag(), -1);
    down(egg);  // the same egg again
    EXPECT_TRUE(c1->Tool_Held());
    up(egg);
}

TEST_F(Cooking1, AToolPickedBeforeItsHintIsDueKeepsTheTapHint) {
    game::Selected_Level = 12;
    c1 = Open<game::Cooking1_View>();
    advance(2.3);  // the tray is still sliding in; its drag hint is due at 2.7 s
    const Vec2 egg = At(Find("Egg_1"));
    down(egg);
    ASSERT_TRUE(c1->Tool_Held());
    move(egg + Vec2(0, 5));
    advance(0.8);
    // Still the tap hint at the bowl, not a drag hint from an egg across the held one.
    EXPECT_EQ(Find("Hint_Hand")->position(), game::Cooking1_View::Bowl_Point);
    EXPECT_EQ(Find("Hint_Hand")->opacity(), 255);
    up(egg);
}

TEST_F(Cooking1, TheRollerLetGoEarlyStaysWhereItIsAndCanBeGrabbedAgain) {
    Play_To_Stirring();
    Stir(5.0);
    advance(6.0);
    Roll(2.5);  // three growths at most: not done
    EXPECT_LT(Find("Dough")->scale(), 1);
    const Vec2 roller = At(Find("Roller"));
    EXPECT_EQ(Find("Roller")->tag(), -1);
    EXPECT_FALSE(c1->Tool_Held());
    advance(1.0);
    EXPECT_EQ(At(Find("Roller")), roller);
    Roll(8.0);
    EXPECT_FLOAT_EQ(Find("Dough")->scale(), 1);
}

TEST_F(Cooking1, AThirdEggCannotBePickedWhileTheSecondIsGoingIn) {
    Open_Cooking1();
    Add_Egg(1);
    Drop(At(Find("Egg_2")), Egg_Drop);
    // The second egg's crack ends after 1.41 s; the butter comes 0.5 s later. In between the
    // held tool is idle and the step is still the eggs'.
    advance(1.6);
    ASSERT_EQ(c1->Step(), 0);
    down(At(Find("Egg_3")));
    EXPECT_FALSE(c1->Tool_Held());
    EXPECT_TRUE(Shown("Egg_3"));
    advance(0.5);
    EXPECT_EQ(c1->Step(), 1);
    up(At(Find("Egg_3")));
    advance(3.0);
    Add_Plate_Item();
    EXPECT_TRUE(Shown("Bowl_Butter"));
    EXPECT_EQ(c1->Eggs_Added(), 2);
}

TEST_F(Cooking1, AStirThatBeganUnderAPopupOrGoesOnUnderOneStirsNothing) {
    Play_To_Stirring();
    game::PopupOpen = true;
    down({180, 470});
    game::PopupOpen = false;
    for (int i = 0; i < 120; ++i) move(i % 2 ? Vec2{180, 470} : Vec2{420, 470});
    up({180, 470});
    EXPECT_EQ(c1->Stir_Count(), 0);

    down({180, 470});
    move({420, 470});
    EXPECT_EQ(c1->Stir_Count(), 1);
    game::PopupOpen = true;  // the back key opened the exit popup mid-stroke
    for (int i = 0; i < 120; ++i) move(i % 2 ? Vec2{180, 470} : Vec2{420, 470});
    up({180, 470});
    EXPECT_EQ(c1->Stir_Count(), 1);
    EXPECT_FLOAT_EQ(Bar()->percentage(), 12.5f);
}

}  // namespace

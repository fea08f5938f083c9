// Dress-up: the opening, changing category (the column out and back with the new items),
// choosing an item (a copy flies on and replaces what was worn), taps that do nothing, the
// 5 s praise throttle, the glasses' fixed sparkles and spent sparkles cleaned up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "activities/kitchen/dressup.h"
#include "app/globals.h"
#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Dressup;

// Builds a numbered node name, so Name("Item", 3) is "Item_3". The underscore is added here, while
// Picture expects its stem to end in one: Picture("DV_Side_Icon_", 3, 2) is
// "DV_Side_Icon_3_2.png", category first and item second.
std::string Name(const char* stem, int k) { return std::string(stem) + "_" + std::to_string(k); }
std::string Picture(const char* stem, int c, int k) {
    return std::string(stem) + std::to_string(c) + "_" + std::to_string(k) + ".png";
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
/// How far p lies from the line through a and b.
float Off_Line(Vec2 p, Vec2 a, Vec2 b) {
    // The cross product is twice the area of the triangle a, b, p; divided by the base from a to b
    // it leaves the height, which is the distance wanted. The points a and b must differ, or this
    // divides by zero.
    return std::fabs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / Distance(a, b);
}

// Each test calls Build first, because dress is null until then and Sparkles reads through it.
// Choose_Category and Choose_Item tap and then wait the movement out, so what follows sees a
// settled scene; a test that looks at the middle of a movement taps by itself and advances in
// smaller steps.
class Dress : public qbtest::ActivityFixture {
protected:
    Dressup* dress = nullptr;

    /// The scene with both panels in place (the opening is over at 1.5 s).
    void Build() {
        dress = Open<Dressup>();
        advance(1.2);
    }
    Sprite* Part(const std::string& name) const { return Find(name); }
    Sprite* Item(int c) const { return Find(Name("Item", c)); }
    /// A tap on category button k, then the column's 1 s out and in.
    void Choose_Category(int k) {
        tap(At(Part(Name("Main_Circle", k))));
        advance(1.1);
    }
    /// A tap on item button k, then the copy's 0.25 s flight.
    void Choose_Item(int k) {
        tap(At(Part(Name("Side_Circle", k))));
        // Slightly longer than the 0.25 s flight, so the item is already worn when this returns.
        advance(0.3);
    }
    int Praise() {
        int n = 0;
        // rfind with start 0 can match only at the very beginning, which makes it a prefix test:
        // whichever praise clip was played is counted. The comparison adds 0 or 1.
        for (const auto& e : audio().effects()) n += e.file.rfind("Appriciation_", 0) == 0;
        return n;
    }
    std::vector<const Emitter*> Sparkles() const {
        std::vector<const Emitter*> out;
        // Only direct children of the layer are looked at, in child order, which lets the glasses
        // test tell the first burst from the second. The pointers are borrowed from the scene and
        // must not be kept past an advance that may remove a spent burst.
        for (std::size_t i = 0; i < dress->childCount(); ++i)
            if (auto* e = dynamic_cast<const Emitter*>(dress->childAt(i))) out.push_back(e);
        return out;
    }
};

TEST_F(Dress, OpensInDressOneWithTheBarUpAndTheColumnIn) {
    Build();
    EXPECT_EQ(Part("Main_Panel")->position(), Vec2(320, 80 - game::Max_Gap_HEIGHT));
    EXPECT_EQ(Part("Side_Panel")->position(), Vec2(571, 541));
    EXPECT_TRUE(Part("Main_Panel")->isVisible());
    EXPECT_TRUE(Part("Side_Panel")->isVisible());
    // One sound for each panel. The category test builds on this count: the column's return there
    // is the third.
    EXPECT_EQ(audio().countPlayed("PanelIn.mp3"), 2);

    EXPECT_EQ(dress->Category(), 1);
    EXPECT_EQ(Part("Main_Circle_1")->pictureName(), "DV_Main_Selected_Circle.png");
    EXPECT_GT(Part("Main_Circle_1")->runningActionCount(), 0) << "the selected category pulses";
    EXPECT_EQ(Part("Side_Circle_1")->pictureName(), "DV_Main_Selected_Circle.png");
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(Part(Name("Side_Icon", k))->pictureName(), Picture("DV_Side_Icon_", 1, k));
        // Item_k is what is worn from category k, so only the dress shows and categories 2 to 5
        // start bare.
        EXPECT_EQ(Item(k)->isVisible(), k == 1) << k;
    }
    EXPECT_EQ(Item(1)->pictureName(), "DV_Side_Use_1_1.png");
    EXPECT_EQ(findByName("Flying_Item"), nullptr) << "dress 1 is worn, not flown";
}

TEST_F(Dress, ACategoryTapSendsTheColumnOutAndBackWithThatCategorysItems) {
    Build();
    tap(At(Part("Main_Circle_3")));
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 1);
    EXPECT_EQ(audio().countPlayed("PanelOut.mp3"), 1);
    // The category and its highlight change with the tap itself, while the icons are checked only
    // once the column is out of sight.
    EXPECT_EQ(dress->Category(), 3);
    EXPECT_EQ(Part("Main_Circle_3")->pictureName(), "DV_Main_Selected_Circle.png");
    EXPECT_EQ(Part("Main_Circle_1")->pictureName(), "DV_Main_Circle.png");
    // A pulse changes the scale, so stopping it is not enough: the circle has to be put back to 1
    // or it would stay at whatever size it had reached.
    EXPECT_FLOAT_EQ(Part("Main_Circle_1")->scale(), 1.0f);
    EXPECT_EQ(Part("Main_Circle_1")->runningActionCount(), 0);

    advance(0.45);
    EXPECT_GT(Part("Side_Panel")->positionX(), 900) << "out";
    advance(0.1);  // off the screen, and on its way back
    EXPECT_EQ(audio().countPlayed("PanelIn.mp3"), 3);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(Part(Name("Side_Icon", k))->pictureName(), Picture("DV_Side_Icon_", 3, k));
        EXPECT_EQ(Part(Name("Side_Circle", k))->pictureName(), "DV_Side_Circle.png") << "nothing chosen here yet";
    }
    advance(0.55);
    EXPECT_EQ(Part("Side_Panel")->position(), Vec2(571, 541));
    EXPECT_TRUE(dress->Side_Panel_In());
}

TEST_F(Dress, AnItemFliesFromItsButtonOntoTheGirlAndReplacesWhatSheWore) {
    Build();
    Choose_Category(3);
    // The button's position is in the column's coordinates, so it is converted to the layer's, in
    // which the copy's position is compared.
    const Vec2 button = Part("Side_Panel")->convertTo(*dress, Part("Side_Circle_2")->position());
    tap(At(Part("Side_Circle_2")));
    EXPECT_EQ(dress->Choice(3), 2);
    Sprite* copy = Find("Flying_Item");
    EXPECT_EQ(copy->pictureName(), "DV_Side_Use_3_2.png");
    EXPECT_LT(Distance(copy->position(), button), 100) << "two frames of its fifteen ago it left the button";
    EXPECT_FALSE(Item(3)->isVisible()) << "not before it lands";
    advance(0.2);
    // It heads for the hat's place in the girl's coordinates read as the layer's, not for the
    // hat's place in the layer (26 right of and 18 above it).
    const Vec2 girls{246, 918}, layers{272, 936};
    // At 60 frames a second, 0.2 s is 12 frames; with the two already gone the copy has done 14 of
    // its 15 and must be close to its goal.
    EXPECT_LT(Distance(copy->position(), girls), 40);
    // The two possible goals are only about 32 apart (26 across, 18 up), so the distance check of
    // 40 would accept either. The line from the button tells them apart: the copy must be on the
    // one and clearly off the other.
    EXPECT_LT(Off_Line(copy->position(), button, girls), 0.5f);
    EXPECT_GT(Off_Line(copy->position(), button, layers), 10.0f);
    EXPECT_NEAR(copy->scale(), game::Item_Scale, 0.05);
    advance(0.1);
    EXPECT_EQ(findByName("Flying_Item"), nullptr);
    EXPECT_TRUE(Item(3)->isVisible());
    EXPECT_EQ(Item(3)->pictureName(), "DV_Side_Use_3_2.png");
    EXPECT_EQ(Item(3)->position(), Vec2(246, 918));
    EXPECT_EQ(Part("Side_Circle_2")->pictureName(), "DV_Main_Selected_Circle.png");

    const auto sparkles = Sparkles();
    ASSERT_EQ(sparkles.size(), 1u);
    EXPECT_EQ(sparkles[0]->fileName(), "DV_Particle_3.plist");
    // The burst is 20 to the right of the hat's own place at 246.
    EXPECT_EQ(sparkles[0]->position(), Vec2(266, 918));
    EXPECT_EQ(audio().countPlayed("tool_particle.mp3"), 1);
    EXPECT_EQ(Praise(), 1);

    advance(5.0);
    Choose_Item(4);  // another hat replaces this one
    EXPECT_EQ(Item(3)->pictureName(), "DV_Side_Use_3_4.png");
    EXPECT_EQ(Part("Side_Circle_2")->pictureName(), "DV_Side_Circle.png");
    EXPECT_FLOAT_EQ(Part("Side_Circle_2")->scale(), 1.0f);
    EXPECT_EQ(Item(1)->pictureName(), "DV_Side_Use_1_1.png") << "the dress stays on";
}

TEST_F(Dress, TwoQuickChoicesEndWithTheSecondWorn) {
    Build();
    tap(At(Part("Side_Circle_2")));
    // The first copy is still in the air here, 0.1 s into its 0.25 s, when the second is sent off.
    advance(0.1);
    tap(At(Part("Side_Circle_5")));
    advance(0.5);
    EXPECT_EQ(dress->Choice(1), 5);
    EXPECT_EQ(Item(1)->pictureName(), "DV_Side_Use_1_5.png");
    EXPECT_EQ(findByName("Flying_Item"), nullptr);
}

TEST_F(Dress, TapsThatChangeNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> taps;  // node names, tapped 0.1 s apart
    };
    const Case cases[] = {
        {"the selected category (it pulses)", {"Main_Circle_1"}},
        {"the highlighted item (it pulses)", {"Side_Circle_1"}},
        {"a category while the column moves", {"Main_Circle_2", "Main_Circle_4"}},
        {"an item while the column moves", {"Main_Circle_2", "Side_Circle_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so no case inherits a choice from the one before. The sounds
        // are cleared after it, since the opening plays its own.
        Build();
        audio().clear();
        // A single tap hits what is already selected and counts for nothing. With two, the first
        // sets the column moving for 1 s and the second falls 0.1 s into that.
        const int presses = c.taps.size() > 1 ? 1 : 0;  // the first of two taps counts
        for (const std::string& name : c.taps) {
            tap(At(Part(name)));
            advance(0.1);
        }
        advance(1.2);
        EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), presses);
        EXPECT_EQ(dress->Category(), presses ? 2 : 1);
        EXPECT_EQ(dress->Choice(1), 1);
        EXPECT_EQ(dress->Choice(2), 0);
        EXPECT_EQ(audio().countPlayed("tool_particle.mp3"), 0);
    }
}

TEST_F(Dress, BackInACategoryItsChoiceIsHighlightedButNotFlownAgain) {
    Build();
    Choose_Category(2);
    Choose_Item(3);
    EXPECT_EQ(Item(2)->pictureName(), "DV_Side_Use_2_3.png");
    Choose_Category(4);
    // Item 3 was chosen in category 2, not in 4, so its highlight must not carry over with the
    // shared button.
    EXPECT_EQ(Part("Side_Circle_3")->pictureName(), "DV_Side_Circle.png");
    audio().clear();
    tap(At(Part("Main_Circle_2")));
    advance(0.55);  // the column starts back in
    EXPECT_EQ(Part("Side_Circle_3")->pictureName(), "DV_Main_Selected_Circle.png");
    EXPECT_EQ(findByName("Flying_Item"), nullptr);
    advance(0.6);
    EXPECT_EQ(audio().countPlayed("tool_particle.mp3"), 0);
    EXPECT_EQ(Item(2)->pictureName(), "DV_Side_Use_2_3.png");
}

TEST_F(Dress, EveryChoiceSparklesButOnlyOneIn5sSmilesAndPraises) {
    Build();
    Choose_Item(2);
    EXPECT_EQ(Part("Mouth")->pictureName(), "DV_Normal.png") << "the smile starts";
    Choose_Item(3);
    Choose_Item(4);  // 0.9 s in all
    EXPECT_EQ(audio().countPlayed("tool_particle.mp3"), 3);
    EXPECT_EQ(Praise(), 1);
    advance(1.0);
    EXPECT_EQ(Part("Mouth")->pictureName(), "DV_Happy.png") << "three winks and back";
    EXPECT_EQ(Part("Mouth")->runningActionCount(), 0);
    // The three choices took 0.9 s, then came 1.0 s and 3.5 s: 5.4 s since the first tap, so the
    // next landing is past the 5 s limit.
    advance(3.5);  // 5 s after the first landing
    Choose_Item(5);
    EXPECT_EQ(Praise(), 2);
}

TEST_F(Dress, GlassesSparkleAtBothEyesWhereverTheGlassesAre) {
    Build();
    Choose_Category(5);
    Choose_Item(1);
    const auto sparkles = Sparkles();
    ASSERT_EQ(sparkles.size(), 2u);
    EXPECT_EQ(sparkles[0]->fileName(), "DV_Particle_5.plist");
    // Two fixed points at the same height, 255 apart, rather than an offset from the worn item as
    // with the hat.
    EXPECT_EQ(sparkles[0]->position(), Vec2(153, 734));
    EXPECT_EQ(sparkles[1]->position(), Vec2(408, 734));
    EXPECT_EQ(audio().countPlayed("tool_particle.mp3"), 1) << "one of the two sounds";
    EXPECT_EQ(Item(5)->pictureName(), "DV_Side_Use_5_1.png");
}

TEST_F(Dress, SpentSparklesAndCopiesAreRemoved) {
    Build();
    const std::size_t children = dress->childCount();
    for (int round = 0; round < 3; ++round)
        for (int c = 1; c <= 5; ++c) {
            // In the first round category 1 is already selected, so this tap is ignored and only
            // the wait passes.
            Choose_Category(c);
            // The rounds choose 4, 2, 4, so each choice differs from the one worn. Repeating an
            // item would tap a highlighted button, which does nothing, and no copy or sparkle
            // would be made to clean up.
            Choose_Item(round % 2 ? 2 : 4);
        }
    advance(3.0);
    EXPECT_EQ(dress->childCount(), children);
}

}  // namespace

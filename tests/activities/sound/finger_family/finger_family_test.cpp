// The finger family: a stage coming in, all nine sets played through with each set's extras,
// used thumbnails, the end of a stage and the next set, and the pop-up that speaks for its own
// puppet however quickly the next thumbnail comes.
#include <gtest/gtest.h>

#include <string>

#include "activities/sound/finger_family.h"
#include "app/globals.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Finger_Family;

class Fingers : public qbtest::ActivityFixture {
protected:
    Finger_Family* view = nullptr;

    void Open_With_Set(int set) {
        game::FINGER_LEVEL_NO = set;
        view = Open<Finger_Family>();
    }
    Sprite* Thumb(int k) const { return Find("Puppet_Thumb_" + std::to_string(k)); }
    /// Puppet p (0..4), the one of thumbnail p + 1.
    Sprite* Puppet(int p) const { return Find("Puppet_" + std::to_string(p + 1)); }
    Sprite* Part(int p, const char* name) const { return Find(Puppet(p), name); }
    /// Past the hand's rise and the thumbnails' pop-in (the stage starts 1 s after the build).
    void Stage_Ready() {
        advance(1.0 + 2.0 + 4 * 0.24 + 0.3);
        audio().clear();
        host.Clear();
    }
    void Tap_Thumb(int k) {
        Tap_On(Thumb(k));
        advance(0.3);  // the pop-up is over and input is back
    }
};

TEST_F(Fingers, TheHandRisesAndOpensAndTheThumbnailsPopIn) {
    Open_With_Set(4);
    Sprite* hand = Find("Finger_Hand");
    EXPECT_EQ(hand->position(), (Vec2{302, -590}));
    advance(1.0);
    EXPECT_EQ(audio().countPlayed("PanelIn.mp3"), 1);
    advance(0.55);
    EXPECT_EQ(hand->position(), (Vec2{302, 410}));
    EXPECT_EQ(Find("Puppet_Panel")->position(), (Vec2{320, 75}));
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(Thumb(k)->pictureName(), "FF_Thumb_4_" + std::to_string(k) + ".png");

    Tap_On(Thumb(3));  // not in yet: an empty box takes no tap
    EXPECT_EQ(Puppet(2)->tag(), -1);
    advance(1.6);      // 3.2 s: the hand has opened, thumbnail 1 is popping in
    EXPECT_EQ(hand->pictureName(), "FF_Hand_6.png");
    EXPECT_EQ(audio().countPlayed("Tool_Exit.mp3"), 6);
    EXPECT_TRUE(Thumb(1)->isVisible());
    EXPECT_EQ(Thumb(5)->scale(), 0);
    advance(1.2);
    EXPECT_EQ(audio().countPlayed("Button_Scale.mp3"), 5);
    for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(Thumb(k)->scale(), 1.0f) << k;
}

// Every set: each thumbnail, in any order, puts its puppet up with the tap's feedback, then
// the puppet says its name (".wav" in set 9) and breathes, with the set's extra; all five on,
// the stage drops away 2 s later and the next set (after 9, set 1) comes in.
TEST_F(Fingers, EverySetPlaysThroughWithItsExtrasAndLeadsToTheNext) {
    for (int set = 1; set <= 9; ++set) {
        SCOPED_TRACE("set " + std::to_string(set));
        Open_With_Set(set);
        Stage_Ready();
        const int order[] = {3, 1, 5, 2, 4};
        int taps = 0;
        for (const int k : order) {
            SCOPED_TRACE(k);
            const int p = k - 1;
            Tap_On(Thumb(k));
            ++taps;
            EXPECT_FALSE(events().isEnabled()) << "input rests 0.25 s";
            EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), taps);
            EXPECT_EQ(host.Count("vibrate"), taps);
            EXPECT_EQ(Thumb(k)->opacity(), 250);
            EXPECT_EQ(Thumb(k)->color(), (Color3{150, 150, 150}));
            EXPECT_EQ(Puppet(p)->tag(), 1);
            EXPECT_TRUE(Puppet(p)->isVisible());
            EXPECT_EQ(audio().countPlayed(Finger_Family::Name_Sound(set, k)), 0);
            advance(0.3);
            EXPECT_TRUE(events().isEnabled());
            EXPECT_EQ(Puppet(p)->pictureName(), "FF_Use_" + std::to_string(set) + "_" + std::to_string(k) + ".png");
            EXPECT_EQ(audio().countPlayed(Finger_Family::Name_Sound(set, k)), 1);
            EXPECT_GT(Puppet(p)->runningActionCount(), 0) << "it breathes";
            const bool arms = set == 1, face5 = set == 5, legs6 = set == 6;
            EXPECT_EQ(Part(p, "Left_Arm")->isVisible(), arms);
            EXPECT_EQ(Part(p, "Right_Arm")->isVisible(), arms);
            EXPECT_EQ(Part(p, "Left_Arm")->runningActionCount() > 0, arms) << "the arms wave";
            for (const char* part : {"Hand5", "Eyes5", "Mouth5"}) {
                EXPECT_EQ(Part(p, part)->isVisible(), face5) << part;
                if (face5) {
                    const Size size = Puppet(p)->contentSize();
                    EXPECT_EQ(Part(p, part)->position(), (Vec2{size.width / 2, size.height / 2}));
                }
            }
            for (const char* part : {"Leg6", "Hand6", "Eyes6", "Mouth6"}) EXPECT_EQ(Part(p, part)->isVisible(), legs6);
        }
        // The sets that move fingers: puppet 4, or all five (those not yet shown too).
        if (set == 3) {
            EXPECT_EQ(Puppet(4)->position(), (Vec2{147.63f, 410.98f}));
        }
        if (set == 4) {
            EXPECT_EQ(Puppet(4)->position(), (Vec2{80, 420}));
            EXPECT_EQ(Puppet(4)->rotation(), 0);
        }
        if (set == 8) {
            EXPECT_EQ(Puppet(0)->position(), (Vec2{529.92f, 624.32f}));
        }
        if (set == 9) {
            EXPECT_EQ(Puppet(3)->position(), (Vec2{348.16f, 725.01f}));
        }

        Tap_On(Thumb(3));  // used: nothing
        EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 5);
        advance(1.6);
        EXPECT_EQ(game::FINGER_LEVEL_NO, set);
        advance(0.2);  // 2 s after the fifth tap
        const int next = set == 9 ? 1 : set + 1;
        EXPECT_EQ(game::FINGER_LEVEL_NO, next);
        EXPECT_EQ(audio().countPlayed("PanelOut.mp3"), 1);
        advance(0.5);
        EXPECT_FALSE(Puppet(0)->isVisible());
        EXPECT_EQ(Find("Finger_Hand")->pictureName(), "FF_Hand_1.png");
        advance(1.0);  // the next stage
        EXPECT_EQ(Thumb(1)->pictureName(), "FF_Thumb_" + std::to_string(next) + "_1.png");
        EXPECT_EQ(Thumb(3)->opacity(), 255);
        EXPECT_EQ(Puppet(2)->tag(), -1);
        EXPECT_EQ(Puppet(0)->position(), Finger_Family::Home_Point(0));
        EXPECT_EQ(Puppet(4)->rotation(), Finger_Family::Home_Rotation(4));
        EXPECT_EQ(audio().countPlayed("PanelIn.mp3"), 1);
    }
}

// A second thumbnail tapped while the first puppet is still popping up (input back early:
// a long frame, or anything else that switches it on) must not take over the first pop-up's
// name and sway.
TEST_F(Fingers, APopUpSpeaksForItsOwnPuppet) {
    Open_With_Set(2);
    Stage_Ready();
    Tap_On(Thumb(1));
    events().setEnabled(true);
    Tap_On(Thumb(4));
    ASSERT_EQ(view->Selected(), 4);
    ASSERT_EQ(audio().countPlayed(Finger_Family::Name_Sound(2, 1)), 0) << "the first pop-up is still running";
    advance(0.5);
    EXPECT_EQ(audio().countPlayed(Finger_Family::Name_Sound(2, 1)), 1);
    EXPECT_EQ(audio().countPlayed(Finger_Family::Name_Sound(2, 4)), 1);
    EXPECT_GT(Puppet(0)->runningActionCount(), 0) << "puppet 0 sways";
    EXPECT_GT(Puppet(3)->runningActionCount(), 0);
}

}  // namespace

// Animal sounds: the wolf's greeting, every thumbnail dropping in its plate with the name and
// then the voice, a tap on the animal saying them again with a wiggle, the busy times (the
// pulsing thumbnail, the second after a choice, the call), breathing and blinking, and the two
// mended faults: a voice still to come from the plate after the next choice or a tap, and a
// body hidden mid-wiggle coming back tilted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "activities/sound/animal_sound.h"
#include "app/globals.h"
#include "engine/media/recording_audio.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Animal_Sound;

constexpr Vec2 On_Animal{320, 500};  // every body stands on (320, 300), 450 units tall

std::string Name(int n) { return "Animal_Sound_" + std::to_string(n) + ".mp3"; }
std::string Voice(int n) { return "Animal_Sound_Voice_" + std::to_string(n) + ".mp3"; }

class Animals : public qbtest::ActivityFixture {
protected:
    Animal_Sound* scene = nullptr;

    void Build() { scene = Open<Animal_Sound>(); }
    Sprite* Body(int n) const { return Find("Body_" + std::to_string(n)); }
    Sprite* Thumb(int n) const { return Find("Thumb_" + std::to_string(n)); }
    Sprite* Plate() const { return Find("Name_Plate"); }
    int Shown() const {
        int shown = 0;
        for (int n = 1; n <= Animal_Sound::Animal_Count; ++n)
            if (Body(n)->isVisible()) shown = shown ? -1 : n;
        return shown;  // -1: more than one
    }
};

TEST_F(Animals, TheWolfGreetsWithItsNameAtHalfASecondAndItsVoiceHalfASecondLater) {
    Build();
    EXPECT_EQ(Shown(), 1);
    EXPECT_GT(Thumb(1)->runningActionCount(), 0) << "the current animal's thumbnail pulses";
    for (int n = 2; n <= Animal_Sound::Animal_Count; ++n) EXPECT_EQ(Thumb(n)->runningActionCount(), 0);
    advance(0.45);
    EXPECT_EQ(audio().countPlayed(Name(1)), 0);
    advance(0.1);
    EXPECT_EQ(audio().countPlayed(Name(1)), 1);
    EXPECT_EQ(audio().countPlayed(Voice(1)), 0);
    advance(0.5);
    EXPECT_EQ(audio().countPlayed(Voice(1)), 1);
    EXPECT_EQ(scene->Current_Sound(), audio().lastEffect()->id);
}

TEST_F(Animals, EachThumbnailBringsItsAnimalPlateNameAndVoiceAndATapSaysThemAgain) {
    Build();
    advance(1.6);
    const Vec2 home = Plate()->position();
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) {
        SCOPED_TRACE("animal " + std::to_string(n));
        audio().clear();
        Tap_On(Thumb(n));
        EXPECT_EQ(scene->Current_Animal(), n);
        EXPECT_EQ(Shown(), n);
        EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 1);
        EXPECT_EQ(audio().countPlayed("Tool_Exit.mp3"), 1);
        advance(0.47);
        EXPECT_GT(Plate()->positionY(), home.y + 400) << "the plate goes up";
        advance(0.58);  // 1 s after the choice: the plate is back, the name sounds
        EXPECT_EQ(Plate()->pictureName(), "Animal_Name_Plate_" + std::to_string(n) + ".png");
        EXPECT_NEAR(Plate()->positionY(), home.y, 0.01);
        EXPECT_EQ(audio().countPlayed(Name(n)), 1);
        EXPECT_EQ(audio().countPlayed(Voice(n)), 0);
        advance(0.5);
        EXPECT_EQ(audio().countPlayed(Voice(n)), 1);
        for (int t = 1; t <= Animal_Sound::Animal_Count; ++t)
            EXPECT_EQ(Thumb(t)->runningActionCount() > 0, t == n) << "thumbnail " << t;

        Tap_On(Body(n));  // the call repeats them, and the body wiggles
        EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 2);
        EXPECT_EQ(audio().countPlayed(Name(n)), 2);
        advance(0.3);
        EXPECT_GT(Body(n)->rotation(), 0.3f);
        advance(0.3);
        EXPECT_EQ(audio().countPlayed(Voice(n)), 2);
        advance(1.0);
        EXPECT_NEAR(Body(n)->rotation(), 0, 0.01);
    }
}

TEST_F(Animals, TouchesInTheBusyTimesChangeNothing) {
    Build();
    advance(1.6);
    struct Case {
        const char* what;
        int choose;      // thumbnail chosen first (0: none)
        double wait;     // then this long
        int thumb;       // then this thumbnail is tapped (0: the animal)
        int presses;     // Button_Press sounds of the second touch
    };
    const Case cases[] = {
        {"the pulsing thumbnail", 0, 0, 1, 0},
        {"another thumbnail within a second of a choice", 2, 0.9, 3, 0},
        {"the animal within a second of a choice", 3, 0.9, 0, 0},
        {"another thumbnail after the second", 4, 1.1, 5, 1},
        {"the animal after the second", 6, 1.1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.choose) Tap_On(Thumb(c.choose));
        advance(c.wait);
        const int before = audio().countPlayed("Button_Press.mp3");
        const int animal = scene->Current_Animal();
        if (c.thumb) {
            Tap_On(Thumb(c.thumb));
        } else {
            tap(On_Animal);
        }
        EXPECT_EQ(audio().countPlayed("Button_Press.mp3") - before, c.presses);
        if (!c.presses) {
            EXPECT_EQ(scene->Current_Animal(), animal);
        }
        advance(2.0);
    }
}

TEST_F(Animals, TheAnimalTakesNoTapWhileItsCallRunsThenOneThatStopsTheVoice) {
    audio().setEffectLength(Voice(1), 2.5f);
    Build();
    advance(0.55);  // the opening call: name now, voice at 1.0 s, busy until 2.0 s
    tap(On_Animal);
    advance(0.8);
    tap(On_Animal);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 0);
    advance(0.7);
    const SoundId voice = scene->Current_Sound();
    ASSERT_TRUE(audio().isPlaying(voice));
    tap(On_Animal);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 1);
    EXPECT_TRUE(audio().effect(voice)->stopped);
    EXPECT_EQ(audio().countPlayed(Name(1)), 2);
}

TEST_F(Animals, ATapBeforeTheOpeningCallCallsAtOnceAndOnlyOnce) {
    Build();
    advance(0.2);
    tap(On_Animal);
    EXPECT_EQ(audio().countPlayed(Name(1)), 1);
    advance(2.0);
    EXPECT_EQ(audio().countPlayed(Name(1)), 1);
    EXPECT_EQ(audio().countPlayed(Voice(1)), 1);
}

TEST_F(Animals, ANewChoiceStopsTheOldVoiceAtOnce) {
    Build();
    advance(1.1);
    const SoundId wolf = scene->Current_Sound();
    ASSERT_TRUE(audio().isPlaying(wolf));
    Tap_On(Thumb(8));
    EXPECT_TRUE(audio().effect(wolf)->stopped);
}

// The plate says the name at 1 s and the voice at 1.5 s after a choice; what comes next in
// between must not let a voice of the plate's come later.
TEST_F(Animals, NoVoiceOfAnEarlierChoiceComesAfterTheNextChoiceOrATap) {
    Build();
    advance(1.6);
    Tap_On(Thumb(3));  // the pig
    advance(1.15);
    Tap_On(Thumb(9));  // the elephant, before the pig's voice
    advance(3.0);
    EXPECT_EQ(audio().countPlayed(Voice(3)), 0) << "the pig was left before it spoke";
    EXPECT_EQ(audio().countPlayed(Voice(9)), 1);
    EXPECT_EQ(Plate()->pictureName(), "Animal_Name_Plate_9.png");

    Tap_On(Thumb(7));  // the cow
    advance(1.15);
    tap(On_Animal);  // calls the cow at once
    advance(3.0);
    EXPECT_EQ(audio().countPlayed(Voice(7)), 1) << "one voice, the tap's";
    EXPECT_EQ(audio().countPlayed(Name(7)), 2);
    EXPECT_EQ(audio().effect(scene->Current_Sound())->file, Voice(7));
}

TEST_F(Animals, AnAnimalLeftMidWiggleStandsUprightWhenChosenAgain) {
    Build();
    advance(2.1);  // past the opening call
    tap(On_Animal);
    advance(0.3);  // the wolf leans
    ASSERT_GT(Body(1)->rotation(), 0.3f);
    Tap_On(Thumb(2));
    advance(1.2);
    Tap_On(Thumb(1));
    EXPECT_FLOAT_EQ(Body(1)->rotation(), 0);
}

TEST_F(Animals, AnimalsBreatheAndBlinkAndTheMonkeyWagsItsTail) {
    Build();
    Sprite* eyes = Find(Body(1), "Blink_1");
    EXPECT_TRUE(eyes->isVisible()) << "closed eyes for the first 0.3 s";
    advance(0.4);
    EXPECT_FALSE(eyes->isVisible());
    float lowest = 1;
    for (int f = 0; f < 120; ++f) {
        frames(1);
        lowest = std::min(lowest, Body(1)->scaleY());
        EXPECT_FLOAT_EQ(Body(1)->scaleX(), game::Item_Scale - 0.1f);
    }
    EXPECT_LT(lowest, game::Item_Scale - 0.105f);
    advance(0.1);  // 2.5 s: closed again
    EXPECT_TRUE(eyes->isVisible());

    Sprite* tail = Find(Body(6), "Monkey_Tail");
    EXPECT_NE(tail->rotation(), 0);
    EXPECT_EQ(tail->z(), -1);
}

}  // namespace

// The toy phone: keys that wait for their intro, every shape key calling its shape with a jump,
// a sound and a talking mouth, every vehicle key its vehicle with the flash, the sound, the
// drive or the flight, the wheels and the frames; taps on the character; the category icon and
// the set it carries over; the two behaviours kept as the design has them (the old mouth
// sequence, the tapped bus's sound); and the mended faults: the rest of the icon's touch on the
// old scene's own hand, a second icon tap during the change, the icon's press sound cut off by
// the new scene, a shape put away mid-squash, an exhaust left burning.
#include <gtest/gtest.h>

#include <string>

#include "activities/sound/voice_object.h"
#include "app/activity_table.h"
#include "app/globals.h"
#include "common/hand_indication.h"
#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"
#include "screens/level_screen.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Voice_Object;

constexpr float Intro_End = 1.55f;  // the keys grow in from 0.5 s to 1.5 s

std::string Shape_Sound(int k) { return "VO_Shape_Name_" + std::to_string(k) + "_SFX.mp3"; }
std::string Vehicle_Sound(int j) { return "VO_Vehical_" + std::to_string(j) + "_SFX.mp3"; }

class Phone : public qbtest::ActivityFixture {
protected:
    Voice_Object* scene = nullptr;

    void Build(int category = 1) {
        game::SEL_VO_Category = category;
        scene = Open<Voice_Object>();
    }
    void Ready(int category = 1) {
        Build(category);
        advance(Intro_End);
    }
    Sprite* Key(int j) const { return Find("Key_" + std::to_string(j)); }
    Sprite* Object(int k) const { return Find("Object_" + std::to_string(k)); }
    Sprite* Mouth(int k) const { return Find(Object(k), "mouth"); }
    void Press(int j) { Tap_On(Key(j)); }
    /// A tap on the character on the display, a little above its feet.
    void Tap_Object(int k) {
        Sprite* o = Object(k);
        tap(At(o) + Vec2(0, 40));
    }
    Sprite* Hint_Hand() const { return Find(scene, "Hint_Hand"); }
    int Visible_Objects() const {
        int n = 0;
        for (int k = 1; k <= Voice_Object::Object_Count; ++k) n += Object(k)->isVisible();
        return n;
    }
    int Presses() { return audio().countPlayed("Button_Press.mp3"); }
};

TEST_F(Phone, KeysTakeNoPressUntilTheirIntroIsOverThenTheHandPointsAtKeyOne) {
    Build();
    struct Case {
        double at;
        bool taken;
    };
    for (const Case& c : {Case{0.3, false}, Case{1.0, false}, Case{Intro_End, true}}) {
        advance(c.at - director().gameTime() + 0.0);
        Press(5);
        EXPECT_EQ(Presses() == 1, c.taken) << "at " << c.at << " s";
    }
    EXPECT_EQ(audio().countPlayed("VO_Start_Effect_SFX.mp3"), 1);
    for (int j = 1; j <= Voice_Object::Key_Count; ++j) EXPECT_NEAR(Key(j)->scale(), j == 5 ? 0.9f : 1.0f, 0.11f);
}

TEST_F(Phone, TheHintHandTapsOnKeyOneUntilAKeyIsPressed) {
    Build();
    advance(2.2);  // the intro from 0.5 s, the hand 1.1 s later
    EXPECT_EQ(Hint_Hand()->opacity(), 255);
    const Vec2 key_1 = Find("Phone")->convertTo(*scene, Key(1)->position());
    EXPECT_NEAR(Hint_Hand()->positionX(), key_1.x, 0.01);
    EXPECT_NEAR(Hint_Hand()->positionY(), key_1.y, 0.01);
    Press(4);
    EXPECT_EQ(Hint_Hand()->opacity(), 0);
}

TEST_F(Phone, EachShapeKeyCallsItsShapeWithAJumpASoundAndATalkingMouth) {
    Ready();
    EXPECT_EQ(Visible_Objects(), 0) << "nothing on the display before the first key";
    for (int k = 1; k <= Voice_Object::Shape_Count; ++k) {
        SCOPED_TRACE("key " + std::to_string(k));
        Press(k);
        EXPECT_EQ(scene->Current_Object(), k);
        EXPECT_TRUE(Object(k)->isVisible());
        EXPECT_EQ(Visible_Objects(), 1);
        EXPECT_EQ(audio().lastEffect()->file, Shape_Sound(k));
        EXPECT_EQ(scene->Current_Sound(), audio().lastEffect()->id);
        EXPECT_EQ(Find("Display_Bg")->pictureName(), "VO_Object_Bg_0.png");
        EXPECT_GT(Object(k)->positionY(), 1000) << "it jumps";
        advance(0.2);  // 0.23 s after the press
        EXPECT_NEAR(Object(k)->positionY(), 1000, 0.01);
        EXPECT_EQ(Mouth(k)->pictureName(), "VO_Object_Mouth_2.png");
        advance(0.1);
        EXPECT_EQ(Mouth(k)->pictureName(), "VO_Object_Mouth_3.png");
        advance(0.1);
        EXPECT_EQ(Mouth(k)->pictureName(), "VO_Object_Mouth_1.png");
        advance(1.0);
        EXPECT_EQ(Mouth(k)->runningActionCount(), 0) << "two rounds, 1.2 s";
        EXPECT_EQ(Mouth(k)->pictureName(), "VO_Object_Mouth_3.png");

        Tap_Object(k);  // again: a squash in place, the sound, the mouth
        EXPECT_EQ(audio().lastEffect()->file, Shape_Sound(k));
        advance(0.1);
        EXPECT_LT(Object(k)->scaleX(), 1.0f);
        EXPECT_NEAR(Object(k)->positionY(), 1000, 0.01);
        EXPECT_GT(Mouth(k)->runningActionCount(), 0);
        advance(1.3);
        EXPECT_FLOAT_EQ(Object(k)->scaleX(), 1);
    }
}

TEST_F(Phone, EachVehicleKeyFlashesTheDisplayAndSendsItsVehicleOffAndBack) {
    struct Case {
        int key;
        const char* background;
        int wheels;         // spinning
        bool delayed;       // waits 0.2 s first
        bool flies;
    };
    const Case cases[] = {
        {1, "VO_Object_Bg_1.png", 3, false, false}, {2, "VO_Object_Bg_2.png", 0, false, false},
        {3, "VO_Object_Bg_1.png", 2, true, false},  {4, "VO_Object_Bg_1.png", 2, true, false},
        {5, "VO_Object_Bg_1.png", 2, true, false},  {6, "VO_Object_Bg_2.png", 0, false, false},
        {7, "VO_Object_Bg_1.png", 2, true, false},  {8, "VO_Object_Bg_3.png", 0, true, true},
        {9, "VO_Object_Bg_3.png", 0, true, true},
    };
    Ready(2);
    EXPECT_EQ(Key(1)->pictureName(), "VO_Button_2_1.png");
    EXPECT_EQ(Find("Display_Bg")->pictureName(), "VO_Object_Bg_1.png");
    EXPECT_EQ(Find("Category_Icon")->pictureName(), "VO_Category_Icon_1.png");
    for (const Case& c : cases) {
        const int k = c.key + 9;
        SCOPED_TRACE("key " + std::to_string(c.key) + ", object " + std::to_string(k));
        Sprite* vehicle = Object(k);
        const Vec2 start = Voice_Object::Start_Point(k);
        Press(c.key);
        EXPECT_EQ(scene->Current_Object(), k);
        EXPECT_EQ(Visible_Objects(), 1);
        EXPECT_EQ(Find("Display_Bg")->pictureName(), c.background);
        EXPECT_GT(Find("Flash")->opacity(), 200);
        const SoundId sound = scene->Current_Sound();
        EXPECT_EQ(audio().effect(sound)->file, Vehicle_Sound(c.key));
        advance(0.1);
        if (c.delayed) {
            EXPECT_EQ(vehicle->position(), start) << "it waits";
        }
        for (int t = 1; t <= c.wheels; ++t) EXPECT_NE(vehicle->childByTag(t)->rotation(), 0) << "wheel " << t;
        advance(0.5);
        EXPECT_EQ(Find("Flash")->opacity(), 0);
        if (c.flies) {
            EXPECT_GT(vehicle->positionY(), start.y + 100);
            EXPECT_TRUE(Find<Emitter>(vehicle, "Fire")->isActive());
        } else {
            EXPECT_LT(vehicle->positionX(), start.x - 100);
        }
        advance(1.75);  // 2.35 s: every motion is over
        EXPECT_NEAR(vehicle->positionX(), start.x, 0.01);
        EXPECT_NEAR(vehicle->positionY(), start.y, 0.01);
        EXPECT_TRUE(audio().effect(sound)->stopped || !audio().isPlaying(sound));
        if (c.flies) {
            EXPECT_FALSE(Find<Emitter>(vehicle, "Fire")->isActive());
        }
        advance(0.2);
    }
}

TEST_F(Phone, ThePoliceCarAndTheFireEngineFlipTheirFramesAsTheyDrive) {
    Ready(2);
    struct Case {
        int key;
        const char* frames[3];
        int count;
    };
    const Case cases[] = {{2, {"VO_Object_2_2_1.png", "VO_Object_2_2.png"}, 2},
                          {6, {"VO_Object_2_6_1.png", "VO_Object_2_6_2.png", "VO_Object_2_6.png"}, 3}};
    for (const Case& c : cases) {
        Press(c.key);
        for (int f = 0; f < c.count * 2; ++f) {
            EXPECT_EQ(Object(c.key + 9)->pictureName(), c.frames[f % c.count]) << "frame " << f;
            advance(0.15);
        }
        advance(2.5);
        EXPECT_EQ(Object(c.key + 9)->pictureName(), c.frames[c.count - 1]) << "it ends on its own picture";
    }
}

TEST_F(Phone, AKeyPressedWhileTheLastCharacterMovesHidesItAndStopsItsSound) {
    Ready(2);
    Press(1);
    const SoundId bus = scene->Current_Sound();
    advance(0.5);
    Press(4);
    EXPECT_FALSE(Object(10)->isVisible());
    EXPECT_TRUE(audio().effect(bus)->stopped);
    EXPECT_EQ(Object(10)->runningActionCount(), 0);
}

// Kept as designed: the old mouth sequence goes on driving the new shape's mouth.
TEST_F(Phone, AShapeCalledUpWhileAnotherTalksIsDrivenByTheOldMouthSequenceToo) {
    Ready();
    Press(1);
    advance(0.05);
    Press(2);  // 0.08 s after the first press
    advance(0.1);  // the first sequence's first step has run, the second's not yet
    EXPECT_EQ(Mouth(2)->pictureName(), "VO_Object_Mouth_2.png");
    EXPECT_EQ(Mouth(1)->pictureName(), "VO_Object_Mouth_3.png");
    EXPECT_GT(Mouth(1)->runningActionCount(), 0) << "the old sequence still runs";
}

TEST_F(Phone, AVehicleTakesNoTapWhileItDrivesOneAtRestDrivesAgain) {
    Ready(2);
    Press(3);  // the tractor
    advance(0.5);
    const int plays = audio().countPlayed(Vehicle_Sound(3));
    Tap_On(Object(12));
    EXPECT_EQ(audio().countPlayed(Vehicle_Sound(3)), plays);
    advance(2.0);
    Tap_Object(12);
    EXPECT_EQ(audio().countPlayed(Vehicle_Sound(3)), plays + 1);
    EXPECT_LT(Find("Flash")->opacity(), 1) << "no flash for a tap";
    advance(0.5);
    EXPECT_LT(Object(12)->positionX(), Voice_Object::Start_Point(12).x - 100);
}

// Kept as designed: a tapped bus drives on with its sound; every other tapped vehicle stops it.
TEST_F(Phone, ATappedBusLeavesItsSoundOnOtherTappedVehiclesStopTheirs) {
    audio().setEffectLength(Vehicle_Sound(1), 5.0f);
    audio().setEffectLength(Vehicle_Sound(4), 5.0f);
    Ready(2);
    struct Case {
        int key;
        bool stopped;
    };
    for (const Case& c : {Case{1, false}, Case{4, true}}) {
        Press(c.key);
        advance(2.6);
        Tap_Object(c.key + 9);
        const SoundId sound = scene->Current_Sound();
        ASSERT_EQ(audio().effect(sound)->file, Vehicle_Sound(c.key));
        advance(2.6);
        EXPECT_EQ(audio().effect(sound)->stopped, c.stopped) << "key " << c.key;
    }
}

TEST_F(Phone, TheIconSwapsTheSetThroughANewSceneAndTheSetStaysForTheNextVisit) {
    Ready();
    Sprite* icon = Find("Category_Icon");
    EXPECT_EQ(icon->pictureName(), "VO_Category_Icon_2.png");
    clearTrace();
    Tap_On(icon);
    EXPECT_EQ(icon->tag(), 1);
    EXPECT_EQ(game::SEL_VO_Category, 2);
    EXPECT_EQ(Presses(), 1);
    EXPECT_FALSE(audio().lastEffect()->stopped) << "the new scene's overlay must not cut the press off";
    EXPECT_TRUE(audio().isPlaying(audio().lastEffect()->id));
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].fields["name"], "Voice_Object");
    EXPECT_EQ(scenes[0].fields["duration"], 0.5);
    advance(0.7);
    scene = qbtest::Expect_Node<Voice_Object>(root(), "Voice_Object");
    EXPECT_EQ(scene->Creation_Category(), 2);
    EXPECT_EQ(Key(9)->pictureName(), "VO_Button_2_9.png");

    // Away to the level select and back: still the vehicles; a fresh process: the shapes.
    run(game::Create_Scene<game::LevelScreen>());
    scene = Open<Voice_Object>();
    EXPECT_EQ(scene->Creation_Category(), 2);
    game::Reset_Globals();
    scene = Open<Voice_Object>();
    EXPECT_EQ(scene->Creation_Category(), 1);
}

TEST_F(Phone, ASecondTapOnTheIconBeforeTheNewSceneIsShownDoesNothing) {
    Ready();
    clearTrace();
    const Vec2 icon = At(Find("Category_Icon"));
    tap(icon);
    advance(0.2);
    tap(icon);  // reaches the incoming scene, mid-fade
    advance(1.0);
    EXPECT_EQ(game::SEL_VO_Category, 2);
    EXPECT_EQ(traced("scene").size(), 1u);
    EXPECT_EQ(Presses(), 1);
    tap(icon);  // once it is on screen, it switches back
    EXPECT_EQ(game::SEL_VO_Category, 1);
}

// The icon's touch builds the new scene (VO_Hand now names its hand); a key under the same
// finger must still play on the old scene, with the old scene's hand.
TEST_F(Phone, TheRestOfTheIconsTouchActsOnTheOldSceneOnly) {
    Ready();
    advance(1.0);  // the hint hand taps on key 1
    Voice_Object* old_scene = scene;
    Sprite* old_hand = Hint_Hand();
    ASSERT_EQ(old_hand->opacity(), 255);
    Sprite* icon = Find("Category_Icon");
    Node* phone = Find("Phone");
    Key(5)->setPosition(phone->toLocal(old_scene->toWorld(icon->position())));  // under the icon
    Tap_On(icon);

    EXPECT_EQ(old_scene->Current_Object(), 5) << "the key under the finger still played";
    EXPECT_EQ(old_hand->opacity(), 0) << "and hid the old scene's own hand";
    game::Hand_Indication* new_hand = game::VO_Hand.get();
    ASSERT_NE(new_hand, nullptr);
    EXPECT_NE(static_cast<Node*>(new_hand), old_scene->Hand());
    advance(1.5);
    scene = qbtest::Expect_Node<Voice_Object>(root(), "Voice_Object");
    EXPECT_EQ(scene->Current_Object(), 1) << "the new scene starts afresh";
    EXPECT_EQ(Visible_Objects(), 0);
}

TEST_F(Phone, AShapePutAwayMidSquashStandsUnsquashedWhenCalledAgain) {
    Ready();
    Press(6);
    advance(1.5);
    Tap_Object(6);
    advance(0.1);
    ASSERT_LT(Object(6)->scaleX(), 1.0f);
    Press(2);
    advance(0.3);
    Press(6);
    EXPECT_FLOAT_EQ(Object(6)->scaleX(), 1);
    EXPECT_FLOAT_EQ(Object(6)->scaleY(), 1);
}

TEST_F(Phone, AFlightCutShortPutsItsExhaustOut) {
    Ready(2);
    Emitter* fire = Find<Emitter>(Object(17), "Fire");
    Press(8);
    advance(0.5);
    ASSERT_TRUE(fire->isActive());
    Press(1);
    EXPECT_FALSE(fire->isActive());
    advance(0.3);
    Press(8);
    advance(0.1);
    EXPECT_FALSE(fire->isActive()) << "not before the flight starts";
    advance(0.2);
    EXPECT_TRUE(fire->isActive());
}

TEST_F(Phone, ShapesBlinkRockTheirLegsAndWearTheirFaces) {
    Build();
    Sprite* eyes = Find(Object(1), "eyeball");
    advance(2.1);
    EXPECT_EQ(eyes->pictureName(), "VO_Object_Eyelash.png");
    advance(0.2);
    EXPECT_EQ(eyes->pictureName(), "VO_Object_Eyeball.png");
    EXPECT_NE(Find(Object(1), "leg_1")->rotation(), 0);
    EXPECT_EQ(Find(Object(1), "leg_1")->rotation(), -Find(Object(1), "leg_2")->rotation());

    struct Case {
        int k;
        float eyes_y, eyes_scale, mouth_y, leg_y, arm_x;  // arm_x: hand_1's x
    };
    const Case cases[] = {{1, 200, 1, 90, 0, -10}, {3, 170, 0.8f, 90, 0, 50}, {7, 170, 0.8f, 90, 40, 50},
                          {8, 130, 1, 40, 0, -10}, {9, 200, 0.8f, 90, 0, -10}, {6, 200, 1, 90, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("shape " + std::to_string(c.k));
        Sprite* shape = Object(c.k);
        EXPECT_FLOAT_EQ(Find(shape, "eyeball")->positionY(), c.eyes_y);
        EXPECT_FLOAT_EQ(Find(shape, "eyeball")->scale(), c.eyes_scale);
        EXPECT_FLOAT_EQ(Find(shape, "blush")->positionY(), c.eyes_y - 40);
        EXPECT_FLOAT_EQ(Find(shape, "mouth")->positionY(), c.mouth_y);
        EXPECT_FLOAT_EQ(Find(shape, "leg_1")->positionY(), c.leg_y);
        EXPECT_FLOAT_EQ(Find(shape, "hand_1")->positionX(), c.arm_x);
        EXPECT_FLOAT_EQ(Find(shape, "hand_2")->positionX(), shape->contentSize().width - c.arm_x);
        EXPECT_EQ(Find(shape, "hand_1")->z(), -1);
    }
}

}  // namespace

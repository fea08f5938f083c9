/*
 * Drives the title screen by touch and checks what its four controls do and when they may do it. A
 * control answers once the listener is on, two seconds after the build, and the control itself has
 * grown, so most tests first advance to All_Grown. Forget empties the sounds and the trace, and
 * Reactions then adds up what a press left behind, with 0 meaning it was ignored. The toggles
 * write to the settings store, which the fixture fills with both settings on.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/globals.h"
#include "app/settings.h"
#include "engine/fx/emitter.h"
#include "engine/media/store.h"
#include "engine/scene/sprite.h"
#include "screens/front_screens.h"
#include "screens/main_screen.h"
#include "tests/support/game_fixture.h"

namespace {

using game::MainScreen;

// Where the four controls sit (the layer's own units).
constexpr eng::Vec2 Play_At{320, 174};
constexpr eng::Vec2 Privacy_At{50, 50};
constexpr eng::Vec2 Sound_At{185, 78};
constexpr eng::Vec2 Music_At{480, 78};
// Every control has grown and stopped animating (the music button is the last, at 5.72 s).
constexpr double All_Grown = 6.0;

class Main : public qbtest::GameFixture {
protected:
    MainScreen* screen = nullptr;

    // Both settings begin as on, so the first accepted tap on a toggle turns it off.
    void SetUp() override {
        GameFixture::SetUp();
        settings.setBool(game::Key_Sound_On, true);
        settings.setBool(game::Key_Music_On, true);
    }

    void Start() {
        run(game::Make_Main_Screen());
        screen = dynamic_cast<MainScreen*>(root());
        ASSERT_NE(screen, nullptr);
    }

    /// What a press leaves behind: a sound, a setting, a page, a scene.
    int Reactions() {
        return audio().countPlayed("Button_Press.mp3") + audio().countPlayed("Sparkle.mp3") +
               static_cast<int>(traced("store").size() + traced("url").size() + traced("scene").size());
    }
    void Forget() {
        audio().clear();
        clearTrace();
    }
};

TEST_F(Main, NothingAnswersBeforeItHasGrownOrInTheFirstTwoSeconds) {
    struct Case {
        const char* what;
        eng::Vec2 at;
        double after;  // seconds after the build
    };
    // The listener is on from 2 s, so the case at 1.5 s meets the closed listener while the later
    // ones meet a control that has not finished growing.
    const Case cases[] = {
        {"play, listener still off", Play_At, 1.5},   {"play, not grown yet", Play_At, 4.5},
        {"privacy, not grown yet", Privacy_At, 4.5},  {"sound, not grown yet", Sound_At, 4.5},
        {"music, growing", Music_At, 5.4},            {"sound, growing", Sound_At, 5.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        advance(c.after);
        // Comes after the wait, so sounds of the opening itself are not taken for a reaction.
        Forget();
        tap(c.at);
        // Gives a delayed reaction time to show, such as the privacy page, which opens a moment
        // after its press.
        advance(0.5);
        EXPECT_EQ(Reactions(), 0);
        // The play press sets the tag to 1, so -1 means no press was taken.
        EXPECT_EQ(Find("Play_Btn")->tag(), -1);
    }
}

TEST_F(Main, TheListenerIsOffForTheFirstTwoSeconds) {
    Start();
    advance(1.2);  // the opening has started; make the sound button ready at once
    // With its growth cut short and its scale set by hand, the button is ready long before its
    // usual time. The listener alone is then what stops the first tap, and at 1.2 + 0.9 = 2.1 s
    // the same tap works.
    Find("Sound_Btn")->stopAllActions();
    Find("Sound_Btn")->setScale(game::Item_Scale - 0.2f);
    tap(Sound_At);
    EXPECT_TRUE(game::Get_Setting(game::Key_Sound_On));
    advance(0.9);  // 2.1 s
    tap(Sound_At);
    EXPECT_FALSE(game::Get_Setting(game::Key_Sound_On));
}

TEST_F(Main, TogglesWriteTheSettingSwapThePictureAndSetTheVolume) {
    const std::string file = ::testing::TempDir() + "qb_main_screen_settings.ini";
    std::remove(file.c_str());
    // A store on a real file takes the place of the fixture's, so that the test can see what
    // reaches the disk.
    eng::Store disk(file);
    disk.setBool(game::Key_Sound_On, true);
    disk.setBool(game::Key_Music_On, true);
    ASSERT_TRUE(disk.flush());
    eng::setStore(&disk);

    struct Case {
        const char* what;
        eng::Vec2 at;
        const char* key;
        std::function<eng::Sprite*()> button;
        std::function<float()> volume;
        float off, on;
        const char* off_picture;
        const char* on_picture;
        float press_volume_off;  // the effects volume the press sound plays at, turning off
    };
    // Turning sound off lowers the effects volume to 0.001, and the press sound already plays at
    // that level, so the volume is set before the sound starts. Turning music off leaves the
    // effects at 1.0.
    const Case cases[] = {
        {"sound", Sound_At, game::Key_Sound_On, [&] { return Find("Sound_Btn"); },
         [&] { return audio().effectsVolume(); }, 0.001f, 1.0f, "MS_Sound_Off.png", "MS_Sound_On.png", 0.001f},
        {"music", Music_At, game::Key_Music_On, [&] { return Find("Music_Btn"); },
         [&] { return audio().musicVolume(); }, 0.0f, 0.02f, "MS_Music_Off.png", "MS_Music_On.png", 1.0f},
    };
    Start();
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.02f);  // music on: the title screen plays it softly
    advance(All_Grown);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.button()->pictureName(), c.on_picture);
        tap(c.at);
        EXPECT_FALSE(game::Get_Setting(c.key));
        // A second store opened on the same file sees what was written out, not what `disk` holds
        // in memory.
        EXPECT_FALSE(eng::Store(file).getBool(c.key));  // flushed: a restart sees it
        EXPECT_FLOAT_EQ(c.volume(), c.off);
        EXPECT_EQ(c.button()->pictureName(), c.off_picture);
        ASSERT_NE(audio().lastEffect(), nullptr);
        EXPECT_EQ(audio().lastEffect()->file, "Button_Press.mp3");
        EXPECT_FLOAT_EQ(audio().lastEffect()->volume, c.press_volume_off);

        advance(0.3);
        tap(c.at);  // still pulsing: ignored
        EXPECT_FALSE(game::Get_Setting(c.key));
        EXPECT_EQ(c.button()->pictureName(), c.off_picture);

        // 0.3 + 0.5 = 0.8 s after the accepted tap the pulse is over and the button answers again.
        advance(0.5);
        tap(c.at);
        EXPECT_TRUE(game::Get_Setting(c.key));
        EXPECT_TRUE(eng::Store(file).getBool(c.key));
        EXPECT_FLOAT_EQ(c.volume(), c.on);
        EXPECT_EQ(c.button()->pictureName(), c.on_picture);
        EXPECT_FLOAT_EQ(audio().lastEffect()->volume, 1.0f);
        advance(0.7);
    }
    // The global pointer must go back to the fixture's store before `disk` goes out of scope, or
    // it would point at a dead object.
    eng::setStore(&settings);
    std::remove(file.c_str());
}

TEST_F(Main, PlayLeadsToTheLevelSelectAndNothingElseCanBePressed) {
    Start();
    advance(All_Grown);
    Forget();
    tap(Play_At);
    EXPECT_EQ(audio().countPlayed("Sparkle.mp3"), 1);
    EXPECT_TRUE(Find<eng::Emitter>("Play_Burst")->isActive());
    // The press also brings Mobile to a fixed place, upright, whatever its movement was doing at
    // that moment.
    EXPECT_EQ(Find("Mobile")->position(), eng::Vec2(320, 273));
    EXPECT_FLOAT_EQ(Find("Mobile")->rotation(), 0);
    EXPECT_EQ(Find("Play_Btn")->tag(), 1);

    // Four rounds of 0.2 s take 0.8 s, which stays inside the 1.3 s before the scene changes; the
    // further 0.5 s below reaches it.
    for (eng::Vec2 p : {Play_At, Sound_At, Music_At, Privacy_At}) {
        tap(p);
        advance(0.2);
    }
    EXPECT_EQ(audio().countPlayed("Sparkle.mp3"), 1);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 0);
    EXPECT_TRUE(traced("store").empty());
    EXPECT_TRUE(traced("url").empty());
    EXPECT_TRUE(traced("scene").empty());  // 0.3 s of squeeze and 1 s of wait first

    advance(0.5);
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].fields["name"], "LevelScreen");
    EXPECT_EQ(scenes[0].fields["transition"], "fade");
    EXPECT_FLOAT_EQ(scenes[0].fields["duration"].get<float>(), 0.3f);
}

TEST_F(Main, ThePrivacyButtonOpensThePageAndHoldsInputForASecond) {
    Start();
    advance(All_Grown);
    Forget();
    tap(Privacy_At);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 1);
    advance(0.35);
    const auto urls = traced("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].fields["address"], game::Privacy_Policy_Url);

    tap(Sound_At);  // 0.4 s after the press: the listener is still off
    EXPECT_TRUE(game::Get_Setting(game::Key_Sound_On));
    // 0.35 + 0.7 = 1.05 s after the press, just past the second for which input is held.
    advance(0.7);
    tap(Sound_At);
    EXPECT_FALSE(game::Get_Setting(game::Key_Sound_On));
}

TEST_F(Main, PlayCancelsTheReEnableThePrivacyButtonLeftPending) {
    Start();
    advance(All_Grown);
    tap(Privacy_At);     // listener off, back on in a second...
    // Called directly because the listener is off and a tap would not get through.
    screen->Play_Press();  // ...unless the play press comes in between
    // Passes the moment at which the privacy button's re-enable was due, but not the 1.3 s after
    // which play leaves the screen.
    advance(1.1);
    Forget();
    tap(Sound_At);
    tap(Music_At);
    EXPECT_EQ(Reactions(), 0);
}

TEST_F(Main, TheAdIntervalTextIsReadWithoutSurprises) {
    struct Case {
        const char* text;
        int ad_counter;
    };
    // Leading spaces and trailing letters are tolerated, so " 45x" gives 45. Text without a
    // number, a negative one and one too large for an int leave the counter as it was.
    const Case cases[] = {
        {"60", 60}, {"", 7}, {"abc", 7}, {" 45x", 45}, {"99999999999", 7}, {"-5", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Set again before each build, so a 7 afterwards means the old value was kept and not
        // replaced by a default.
        game::AD_COUNTER = 7;
        // The level select asks the host by this same name for its order; here the answer is read
        // as the ad interval.
        host.Reply("Show_Level_call", c.text);
        Start();
        EXPECT_EQ(game::AD_COUNTER, c.ad_counter);
        EXPECT_TRUE(logged("Level_Full_AD_Delay_COUNTER=" + std::to_string(c.ad_counter)));
    }
    EXPECT_EQ(game::Selected_Level, -1);
    EXPECT_FALSE(game::PopupOpen);
    const float before = game::Second_CNT;
    advance(1.0);
    EXPECT_NEAR(game::Second_CNT - before, 1.0f, 0.05f);  // the ad clock runs here
}

}  // namespace

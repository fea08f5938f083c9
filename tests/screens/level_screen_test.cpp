/*
 * Runs the level select inside the game fixture and follows each tap or key to the scene it leads
 * to. The host's reply is set first, Start builds the screen from it and empties the trace, Open
 * waits out the opening during which input is off, and then a test taps at positions worked out
 * from the live nodes. Outcomes are read from the scene trace, the played sounds, the host calls
 * and the globals such as Selected_Level. Scenes are reached through routes and makers registered
 * outside the fixture, so a test must register what it wants to open, and TearDown removes it
 * again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/fit.h"
#include "app/globals.h"
#include "app/router.h"
#include "app/scene_factory.h"
#include "engine/core/assets.h"
#include "engine/input/dispatcher.h"
#include "engine/media/texture.h"
#include "engine/scene/scroll_view.h"
#include "screens/front_screens.h"
#include "screens/level_screen.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_assets.h"

namespace {

using game::LevelScreen;

// Stand-ins for scenes that live elsewhere in the game.
class Dummy_Activity : public game::Game_Layer {
public:
    bool Build() override { return true; }
};
// The three dummies differ in their class names, which the tests look for in the scene trace to
// tell which one was opened.
class Dummy_Phone : public game::Game_Layer {
public:
    bool Build() override { return true; }
};
class Dummy_Messenger : public game::Game_Layer {
public:
    bool Build() override { return true; }
};

// Gives "20,19,...,2,1"; the comma is left off after the 1, so the text holds exactly twenty
// values.
std::string Reversed() {
    std::string s;
    for (int n = 20; n >= 1; --n) s += std::to_string(n) + (n > 1 ? "," : "");
    return s;
}

class Level : public qbtest::GameFixture {
protected:
    LevelScreen* screen = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        game::Register_Front_Screens();
    }
    // Routes and scene makers outlive the fixture object. Left in place, they would make a test
    // that counts on activity 1 or the phone having no scene depend on which test ran before it.
    void TearDown() override {
        for (int n = 1; n <= 20; ++n) game::Register_Route(n, nullptr);
        game::Set_Phone_Scene_Maker(nullptr);
        game::Set_Message_Scene_Maker(nullptr);
        GameFixture::TearDown();
    }

    // The reply has to be set before the screen is made, because the thumbnails already sit in the
    // host's order when run returns. Clearing the trace and the sounds last drops what the build
    // itself recorded, so a test counts only what comes after, also when it calls Start again for
    // its next case.
    void Start(const std::string& order = {}) {
        host.Reply("Show_Level_call", order);
        run(game::Make_Level_Screen());
        screen = dynamic_cast<LevelScreen*>(root());
        ASSERT_NE(screen, nullptr);
        clearTrace();
        audio().clear();
    }
    /// Past the opening: the grid shows its top and input is live (2.01 s after the build).
    void Open() { advance(2.2); }

    eng::ScrollView* Grid() const { return Find<eng::ScrollView>("Level_Grid"); }
    /// The thumbnail of activity n (1..20).
    eng::Button* Thumbnail(int n) const { return Find<eng::Button>("Thumb_" + std::to_string(n)); }
    eng::MenuItem* Call_Btn() const { return Find<eng::MenuItem>("Call_Btn"); }
    eng::MenuItem* Message_Btn() const { return Find<eng::MenuItem>("Message_Btn"); }

    /// Where a node is on screen, in the root layer's units (what tap takes).
    eng::Vec2 On_Screen(const eng::Node& n) { return root()->toLocal(n.parent()->toWorld(n.position())); }
    /// Where grid slot s is on screen now.
    eng::Vec2 Slot_On_Screen(int s) {
        // Slot positions belong to the scrolled content, so the result takes in the present scroll
        // offset and is out of date once the grid moves.
        return root()->toLocal(Grid()->content()->toWorld(LevelScreen::Slot_Position(s)));
    }
    /// A thumbnail that shows inside the view right now.
    eng::Vec2 Visible_Thumbnail() {
        // Takes the lowest activity number whose position lies inside the grid's box in world
        // units. It is meant for moments when the scroll offset is not known, such as during the
        // opening; with no match it records a failure and returns a default point.
        for (int n = 1; n <= 20; ++n) {
            const eng::Vec2 world = Thumbnail(n)->parent()->toWorld(Thumbnail(n)->position());
            if (Grid()->worldBoundingBox().contains(world)) return root()->toLocal(world);
        }
        ADD_FAILURE() << "no thumbnail in view";
        return {};
    }
    // Names come in the order the scenes were asked for, so comparing the whole list also catches
    // a scene too many.
    std::vector<std::string> Scenes() const {
        std::vector<std::string> names;
        for (const auto& s : traced("scene")) names.push_back(s.fields.at("name").get<std::string>());
        return names;
    }
};

TEST_F(Level, TheHostsOrderDecidesWhereEachThumbnailSits) {
    struct Case {
        const char* what;
        std::string text;
        int top_left, bottom_middle;
    };
    // Slot 1 is the top left and slot 20 the bottom middle, and LVL_Value counts from 1 as well.
    // With the reversed list, activity 20 sits in slot 1 and LVL_Value[1] is the text "20".
    const Case cases[] = {
        {"reversed", Reversed(), 20, 1},
        {"three values: the built-in order", "1,2,3", 1, 20},
        {"no answer: the built-in order", "", 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.text);
        EXPECT_EQ(Thumbnail(c.top_left)->position(), LevelScreen::Slot_Position(1));
        EXPECT_EQ(Thumbnail(c.bottom_middle)->position(), LevelScreen::Slot_Position(20));
        EXPECT_EQ(game::LVL_Value[1], std::to_string(c.top_left));
        EXPECT_EQ(game::LVL_Value[20], std::to_string(c.bottom_middle));
        EXPECT_EQ(game::Selected_Level, 0);
    }
}

TEST_F(Level, TappingTheTopLeftThumbnailStartsTheActivityItShows) {
    // The route must exist before the tap, since a thumbnail whose activity has no scene leaves
    // the grid as it was.
    game::Register_Route(20, game::Create_Scene<Dummy_Activity>);
    Start(Reversed());
    Open();
    tap(Slot_On_Screen(1));
    EXPECT_EQ(game::Selected_Level, 20);
    EXPECT_EQ(audio().countPlayed("Sparkle.mp3"), 1);
    // All twenty go off with the first tap, so a second thumbnail cannot be picked during the half
    // second before the scene changes.
    for (int n = 1; n <= 20; ++n) EXPECT_FALSE(Thumbnail(n)->isEnabled());
    advance(0.3);
    EXPECT_TRUE(Scenes().empty());  // half a second after the tap
    advance(0.3);
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].fields["name"], "Dummy_Activity");
    EXPECT_EQ(scenes[0].fields["transition"], "fade");
    EXPECT_EQ(scenes[0].fields["duration"], 1.0);
}

// A thumbnail whose picture cannot be loaded (missing from the pack, or not a picture) shows
// as a placeholder of the size the pack declares for it, so the grid keeps its layout and the
// thumbnail starts its activity like any other.
TEST_F(Level, AThumbnailThatCannotBeLoadedStillStartsItsActivity) {
    game::Register_Route(3, game::Create_Scene<Dummy_Activity>);
    // Read once, before the first temporary asset folder exists, so both rounds link from the same
    // pack.
    const std::string pack = eng::assetRoot();
    for (const char* what : {"missing", "not a picture"}) {
        SCOPED_TRACE(what);
        qbtest::TempAssets assets;
        assets.linkAll(pack);
        assets.remove("LS_New_Level_3.png");
        // The second round puts a file under the same name that starts like a PNG and then breaks
        // off, so it is found but cannot be decoded.
        if (std::string(what) != "missing") assets.file("LS_New_Level_3.png", "\x89PNG but no more");
        // A picture loaded earlier could otherwise be served from memory, and the damaged pack
        // would not be noticed.
        eng::textures().clear();
        const std::optional<eng::Size> declared = eng::textures().declaredSize("LS_New_Level_3.png");
        ASSERT_TRUE(declared) << "the pack declares every picture's size";
        Start();
        Open();
        EXPECT_EQ(Thumbnail(3)->contentSize(), *declared);
        // Thumbnail 4 still has its own picture, so equal sizes show that the placeholder fills
        // its slot like a neighbour.
        EXPECT_EQ(Thumbnail(3)->contentSize(), Thumbnail(4)->contentSize());
        tap(Slot_On_Screen(3));
        EXPECT_EQ(game::Selected_Level, 3);
        advance(0.6);
        EXPECT_EQ(Scenes(), std::vector<std::string>{"Dummy_Activity"});
        // The fade starts half a second after the tap and lasts 1 s; 0.6 + 1.2 = 1.8 s is past its
        // end, so the next round starts from a settled scene.
        advance(1.2);
    }
}

TEST_F(Level, NothingCanBePressedForTheFirstTwoSeconds) {
    game::Register_Route(1, game::Create_Scene<Dummy_Activity>);
    Start();
    for (double at : {0.3, 1.0, 1.9}) {
        SCOPED_TRACE(at);
        // The times are points on the director's clock, not gaps between steps. Subtracting the
        // present time makes up for whatever the taps before have used.
        advance(at - director().gameTime());
        tap(Visible_Thumbnail());
        // The back key is held off together with the touches, which shows in the missing key log
        // line.
        back();
        EXPECT_EQ(audio().countPlayed("Sparkle.mp3"), 0);
        EXPECT_EQ(game::Selected_Level, 0);
        EXPECT_FALSE(logged("Key with keycode"));
    }
    advance(2.1 - director().gameTime());
    tap(Visible_Thumbnail());
    EXPECT_EQ(audio().countPlayed("Sparkle.mp3"), 1);
    EXPECT_NE(game::Selected_Level, 0);
}

TEST_F(Level, AFullScreenAdComesFirstWhenOneIsDue) {
    game::Register_Route(1, game::Create_Scene<Dummy_Activity>);
    struct Case {
        int ad_counter;
        float second_cnt;
        bool ad;
    };
    // AD_COUNTER is the least number of seconds between ads and Second_CNT the seconds counted so
    // far. An interval of 0 is due at once, 50 of 60 is too early even with the 0.6 s that follow,
    // and 60 of 60 is due.
    const Case cases[] = {{0, 0, true}, {0, 3, true}, {60, 50, false}, {60, 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "AD_COUNTER " << c.ad_counter << ", Second_CNT " << c.second_cnt);
        Start();
        Open();
        host.Clear();
        // Set after Open because the clock runs while the screen is up; set earlier, 50 would have
        // grown to about 52 by the time of the tap.
        game::AD_COUNTER = c.ad_counter;
        game::Second_CNT = c.second_cnt;
        tap(Slot_On_Screen(1));
        advance(0.6);
        ASSERT_EQ(Scenes(), std::vector<std::string>{"Dummy_Activity"});
        EXPECT_EQ(host.Count("interstitialAd"), c.ad ? 1 : 0);
        // An ad sets the clock back to near zero; without one it has gone on counting from the
        // value set above.
        if (c.ad) EXPECT_LT(game::Second_CNT, 0.5f);
        else EXPECT_GT(game::Second_CNT, c.second_cnt);
        advance(1.2);  // the fade ends before the next case
    }
}

TEST_F(Level, ThePhoneButtonsOpenTheirScenes) {
    game::Set_Phone_Scene_Maker(game::Create_Scene<Dummy_Phone>);
    game::Set_Message_Scene_Maker(game::Create_Scene<Dummy_Messenger>);
    struct Case {
        const char* what;
        eng::Size screen_pixels;
        bool call;
        int level;
        const char* scene;
    };
    const Case cases[] = {
        {"call", {540, 960}, true, 101, "Dummy_Phone"},
        {"message, on a tall phone", {1080, 2340}, false, 102, "Dummy_Messenger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fit comes before the build so that the screen is laid out for it. The tall case is
        // about 2.17 times as high as wide, against 1.78 for the other, and the button is looked
        // up rather than tapped at a fixed point.
        game::Apply_Fit(c.screen_pixels);
        Start();
        Open();
        eng::MenuItem* item = c.call ? Call_Btn() : Message_Btn();
        tap(On_Screen(*item));
        EXPECT_EQ(audio().countPlayed("Tap_Button.mp3"), 1);
        tap(Slot_On_Screen(1));  // input is off from the press on
        EXPECT_EQ(audio().countPlayed("Sparkle.mp3"), 0);
        advance(0.3);
        EXPECT_TRUE(Scenes().empty());
        advance(0.2);
        const auto scenes = traced("scene");
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0].fields["name"], c.scene);
        EXPECT_EQ(scenes[0].fields["transition"], "fade");
        EXPECT_FLOAT_EQ(scenes[0].fields["duration"].get<float>(), 0.3f);
        // Outlasts the 0.3 s fade, so the level number is checked with the phone scene fully in.
        advance(0.5);
        EXPECT_EQ(game::Selected_Level, c.level);  // not routed: it stays in the phone scene
    }
}

TEST_F(Level, TheBackKeyReturnsToTheMainScreen) {
    Start();
    Open();
    // Press and release are only queued here; the single frame below delivers both. The menu key
    // is logged on release but opens nothing, unlike the back key.
    director().queueKey(eng::Key::Menu, true);
    director().queueKey(eng::Key::Menu, false);
    frames(1);
    EXPECT_TRUE(logged("Key with keycode 15 released"));
    EXPECT_TRUE(Scenes().empty());
    back();
    EXPECT_TRUE(logged("Key with keycode 6 released"));
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].fields["name"], "MainScreen");
    EXPECT_EQ(scenes[0].fields["transition"], "fade");
    EXPECT_FLOAT_EQ(scenes[0].fields["duration"].get<float>(), 0.5f);
    EXPECT_GE(audio().stopAllCount(), 1);
}

TEST_F(Level, AfterAThumbnailTapThePhoneButtonsAndTheBackKeyDoNothing) {
    game::Register_Route(1, game::Create_Scene<Dummy_Activity>);
    game::Set_Phone_Scene_Maker(game::Create_Scene<Dummy_Phone>);
    game::Set_Message_Scene_Maker(game::Create_Scene<Dummy_Messenger>);
    Start();
    Open();
    // Both points are taken before the thumbnail tap, so the later taps need nothing from a screen
    // that is on its way out.
    const eng::Vec2 call = On_Screen(*Call_Btn());
    const eng::Vec2 message = On_Screen(*Message_Btn());
    tap(Slot_On_Screen(1));
    tap(call);
    back();
    tap(message);
    // Long enough for a phone button to have shown its scene too, had its press been taken.
    // Selected_Level staying at 1 rather than 101 or 102 says the same.
    advance(1.5);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Dummy_Activity"});
    EXPECT_EQ(audio().countPlayed("Tap_Button.mp3"), 0);
    EXPECT_EQ(game::Selected_Level, 1);
}

TEST_F(Level, WhatIsNotInTheGameYetLeavesTheGridUsable) {
    Start();
    Open();
    tap(On_Screen(*Call_Btn()));  // no phone scene: the tap is ignored
    EXPECT_TRUE(logged("LEVEL: scene 101 is not in this build"));
    tap(Slot_On_Screen(1));  // activity 1 has no scene either
    advance(0.6);
    // The missing scene shows up only after the wait. Selected_Level then goes back to 0 and no ad
    // is spent on a change that does not happen.
    EXPECT_TRUE(Scenes().empty());
    EXPECT_EQ(game::Selected_Level, 0);
    EXPECT_EQ(host.Count("interstitialAd"), 0);
    EXPECT_TRUE(Grid()->isVisible());
    game::Register_Route(1, game::Create_Scene<Dummy_Activity>);
    // The same thumbnail answers again, so the failed attempt must have switched the thumbnails
    // and the input back on.
    tap(Slot_On_Screen(1));
    advance(0.6);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Dummy_Activity"});
}

TEST_F(Level, ALevelSelectAskedForDuringAFadeComesInAfterItOrNeverAndLeavesInputRight) {
    struct Case {
        const char* what;
        bool later_request;  // another scene is asked for after the level select
        std::vector<std::string> scenes;
    };
    const Case cases[] = {
        {"it waits for the fade, then comes in", false, {"Dummy_Phone", "LevelScreen"}},
        {"a later request drops it before it runs", true, {"Dummy_Phone", "Dummy_Messenger"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(game::Create_Scene<Dummy_Activity>());
        // Drops the scene event of the starting activity, so the lists below begin with
        // Dummy_Phone.
        clearTrace();
        director().replaceScene(game::Create_Scene<Dummy_Phone>(), eng::Transition::fade(1.0f));
        game::Selected_Level = 0;
        game::Common_Replace_Level();  // a change is under way: this one waits
        if (c.later_request) director().replaceScene(game::Create_Scene<Dummy_Messenger>(), eng::Transition::fade(1.0f));
        // The first fade ends at 1.0 s, so at 1.2 s a waiting level select has been in for about
        // 0.2 s and is still within its two seconds without input.
        advance(1.2);
        EXPECT_EQ(Scenes(), c.scenes);
        // A level select that runs holds input off for its opening; one that never ran does not.
        EXPECT_EQ(eng::events().isEnabled(), c.later_request);
        // 1.2 + 2.2 = 3.4 s, about 2.4 s after the level select came in, which is past its
        // opening.
        advance(2.2);
        EXPECT_TRUE(eng::events().isEnabled());
    }
}

}  // namespace

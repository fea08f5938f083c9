// The overlay on its own, over an empty activity layer: layout, fan, toggles, done control,
// back key, the popups and the ad rules, including the ways they were mended.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/fit.h"
#include "app/globals.h"
#include "app/router.h"
#include "app/scene_factory.h"
#include "app/settings.h"
#include "engine/input/dispatcher.h"
#include "host/bridge_class.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "overlay/setting_panel.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace eng;
using game::Setting_Panel;

// Puts a Setting_Panel over an empty layer, taps its parts or sends the back key, steps time, and
// reads the outcome from the panel, the globals, the settings, the traced scene changes and the
// recorded host calls. Build starts from a known state, with sound and music on and the trace
// emptied after the scene runs, so Scenes() counts only what the test itself causes. Popup parts
// are found by picture, not by name. The waits matter, because the fan, the pulses, the popups and
// the key guard each ignore input for a while.
class Overlay : public qbtest::GameFixture {
protected:
    Setting_Panel* panel = nullptr;

    void Build(int level = 5) {
        game::Selected_Level = level;
        settings.setBool(game::Key_Sound_On, true);
        settings.setBool(game::Key_Music_On, true);
        auto scene = Scene::create();
        Layer* root = scene->addChild(Layer::create());
        panel = root->addChild(Setting_Panel::Create(), 3);
        run(std::move(scene));
        clearTrace();
    }
    int Scenes() { return static_cast<int>(traced("scene").size()); }

    // The result popups' parts, by their pictures.
    Node* With_Picture(const Node* under, const std::string& picture) const {
        // Depth first, returning the first match. The starting node's own picture is not compared,
        // and null means that nothing below it matches.
        for (std::size_t i = 0; i < under->childCount(); ++i) {
            Node* c = under->childAt(i);
            if (c->pictureName() == picture) return c;
            if (Node* f = With_Picture(c, picture)) return f;
        }
        return nullptr;
    }
    Sprite* Over_Panel() const {
        return qbtest::Expect_Node<Sprite>(With_Picture(panel, "TCV_GameOver_Popup.png"), "game-over panel");
    }
    // Searched under the game-over panel rather than the whole overlay, so a button with the same
    // picture elsewhere cannot be picked.
    Sprite* Over_Home() const { return qbtest::Expect_Node<Sprite>(With_Picture(Over_Panel(), "GH_Home.png"), "home"); }
    Sprite* Complete_Next() const {
        return qbtest::Expect_Node<Sprite>(With_Picture(With_Picture(panel, "GH_LevelComplete.png"), "GH_Next.png"),
                                           "next");
    }
    Sprite* Over_Restart() const {
        return qbtest::Expect_Node<Sprite>(With_Picture(Over_Panel(), "GH_Restart.png"), "restart");
    }
    /// The level-complete panel's score: its second text, after the caption.
    Label* Complete_Score() const {
        const Node* complete = With_Picture(panel, "GH_LevelComplete.png");
        std::vector<Label*> texts;
        // A missing panel skips the loop and leaves the list empty, so it ends in the same null as
        // a wrong number of labels.
        for (std::size_t i = 0; complete && i < complete->childCount(); ++i)
            if (auto* l = dynamic_cast<Label*>(complete->childAt(i))) texts.push_back(l);
        return qbtest::Expect_Node<Label>(texts.size() == 2 ? texts[1] : nullptr, "the complete panel's score");
    }
};

TEST_F(Overlay, ButtonsHugTheScreenEdgesOnAWideScreen) {
    // Set before Build, so the panel is created under the wide screen's fit. The two expected x
    // values lie evenly about 320: 376 to either side.
    game::Apply_Fit({1536, 2048});
    Build();
    EXPECT_EQ(panel->Base_Point().x, -56);
    EXPECT_EQ(panel->Done_Point().x, 696);
    EXPECT_EQ(Find<Button>("Setting_Btn")->position(), panel->Base_Point());
}

TEST_F(Overlay, TheFanOpensAndFoldsAndASecondQuickPressIsIgnored) {
    Build();
    const Vec2 B = panel->Base_Point();
    Tap_On(Find<Button>("Setting_Btn"));
    // Were this tap accepted, it would turn the fan back and Panel_Open would be false below.
    Tap_On(Find<Button>("Setting_Btn"));  // still moving: ignored
    advance(0.8);
    EXPECT_TRUE(panel->Panel_Open());
    // The buttons stop 100 apart, in the order level, music, sound; folded, they lie on the base
    // point again.
    EXPECT_EQ(Find<Button>("Level_Btn")->position(), B + Vec2(100, 0));
    EXPECT_EQ(Find<Button>("Music_Btn")->position(), B + Vec2(200, 0));
    EXPECT_EQ(Find<Button>("Sound_Btn")->position(), B + Vec2(300, 0));
    Tap_On(Find<Button>("Setting_Btn"));
    advance(1.2);
    EXPECT_FALSE(panel->Panel_Open());
    EXPECT_EQ(Find<Button>("Sound_Btn")->position(), B);
}

TEST_F(Overlay, TogglesWriteTheSettingAndTheVolume) {
    Build();
    Tap_On(Find<Button>("Setting_Btn"));
    advance(0.8);
    Tap_On(Find<Button>("Sound_Btn"));
    EXPECT_FALSE(settings.getBool(game::Key_Sound_On));
    // Sound off leaves the effects at 0.001 rather than 0, whereas music off goes to exactly 0.
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.001f);
    EXPECT_EQ(Find<Button>("Sound_Btn")->pictureName(), "BT_Sound_off.png");
    ASSERT_NE(audio().lastEffect(), nullptr);
    EXPECT_EQ(audio().lastEffect()->file, "Button_Press.mp3");
    // The press sound is still played, already at the lowered volume, so the setting is applied
    // before the click.
    EXPECT_FLOAT_EQ(audio().lastEffect()->volume, 0.001f);
    Tap_On(Find<Button>("Sound_Btn"));  // still pulsing: ignored
    EXPECT_FALSE(settings.getBool(game::Key_Sound_On));
    advance(0.5);
    Tap_On(Find<Button>("Music_Btn"));
    EXPECT_FALSE(settings.getBool(game::Key_Music_On));
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0f);
    advance(0.5);
    Tap_On(Find<Button>("Music_Btn"));
    // Music switched on again returns to 0.02, not to full volume.
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.02f);
}

TEST_F(Overlay, TheDoneControlShowsWhenEnabledAndLeavesOnce) {
    Build();
    // The control exists from the start and can be found, but a tap does nothing before
    // Enable_Done_Btn.
    Tap_On(Find("Done_Btn"));
    EXPECT_EQ(game::PLAY_LEVEL_COUNT, 0) << "invisible until enabled";
    panel->Enable_Done_Btn();
    advance(0.1);
    Tap_On(Find("Done_Btn"));
    // The second tap comes before the first has taken effect; a count of 1 and a single scene
    // change show that it was dropped.
    Tap_On(Find("Done_Btn"));
    advance(0.5);
    EXPECT_EQ(game::PLAY_LEVEL_COUNT, 1);
    ASSERT_EQ(Scenes(), 1);
    EXPECT_EQ(traced("scene")[0].fields["name"], "LevelScreen");
    EXPECT_GE(host.Count("hideBanner"), 1);
}

TEST_F(Overlay, TheBackKeyOpensTheExitPopupAndIsGuardedForTwoSeconds) {
    Build();
    back();
    advance(0.6);
    EXPECT_TRUE(game::PopupOpen);
    EXPECT_TRUE(panel->Exit_Open());
    EXPECT_FLOAT_EQ(Find("Exit_Box")->scale(), 1.0f);
    EXPECT_TRUE(logged("Key with keycode 6 released"));
    back();  // within 2 s: ignored
    advance(0.6);
    EXPECT_TRUE(panel->Exit_Open());
    // This brings the time to 2.2 s after the first key. The ignored key at 0.6 s did not restart
    // the guard, or it would last until 2.6 s and the next key would be dropped too.
    advance(1.0);
    back();
    advance(1.0);
    EXPECT_FALSE(panel->Exit_Open());
    EXPECT_FALSE(game::PopupOpen);
}

TEST_F(Overlay, YesLeavesHalfASecondLaterAndNothingElseActsMeanwhile) {
    Build(5);
    // Enabled beforehand, so that only the leave under way can make the later tap on it fail.
    panel->Enable_Done_Btn();
    back();
    advance(0.7);
    Tap_On(Find<Node>("Yes_Item"));
    EXPECT_TRUE(game::PopupOpen) << "the activity keeps ignoring touches while leaving";
    EXPECT_FALSE(panel->Overlay_Listening());
    Tap_On(Find("Done_Btn"));
    back();
    advance(0.6);
    EXPECT_EQ(Scenes(), 1);
    // The done control would have raised this count to 1, so the single scene change came from
    // "yes".
    EXPECT_EQ(game::PLAY_LEVEL_COUNT, 0);
}

// Once a leave has begun (the done control, "yes", a result popup's button), the level button,
// the fan and the back key do nothing more: no exit popup and no box ad on the outgoing scene.
TEST_F(Overlay, OnceALeaveHasBegunTheFanTheLevelButtonAndTheBackKeyAreDead) {
    struct Case {
        const char* what;
        int level;
        std::function<void(Setting_Panel*)> leave;
    };
    auto tap_on = [this](const Node* n) { Tap_On(n); };
    // Looks in whatever panel is current when it is called, so the same lambda serves after each
    // Build of the loop.
    auto part = [this](const char* name) { return Find<Node>(panel, name); };
    // The waits let the part to be tapped appear first: 3.4 s for the level-complete button, 0.8 s
    // for the game-over ones, 0.7 s for the exit popup.
    const Case cases[] = {
        {"done control", 5, [&](Setting_Panel* p) { p->Enable_Done_Btn(); advance(0.1); tap_on(part("Done_Btn")); }},
        {"yes", 5, [&](Setting_Panel*) { back(); advance(0.7); tap_on(part("Yes_Item")); }},
        {"level-complete next", 15,
         [&](Setting_Panel* p) { p->Level_Complete_Call(); advance(3.4); tap_on(Complete_Next()); }},
        {"game-over home", 15, [&](Setting_Panel* p) { p->Level_Failed_Call(); advance(0.8); tap_on(Over_Home()); }},
        {"game-over restart", 15,
         [&](Setting_Panel* p) { p->Level_Failed_Call(); advance(0.8); tap_on(Over_Restart()); }},
    };
    // The replay path rebuilds route 15; a stand-in scene shows that it was taken.
    game::Register_Route(15, +[] {
        auto s = Scene::create();
        // A plain Node as first child, where Build uses a Layer, is what lets the className check
        // at the end of the loop tell the two scenes apart.
        s->addChild(Node::create());
        return s;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.Clear();
        Build(c.level);
        // The fan is opened before leaving, so a setting button that still worked would fold it
        // and be noticed.
        Tap_On(part("Setting_Btn"));
        advance(0.8);
        ASSERT_TRUE(panel->Panel_Open());
        advance(2.1);  // past the key guard of the back key
        c.leave(panel);
        // In the "yes" row the exit popup is open at this point, so the state is compared with
        // itself later rather than with false.
        const bool exit_was_open = panel->Exit_Open();
        // The handle turns false once the panel is destroyed with its scene; the raw pointer could
        // not be tested for that.
        const NodeHandle<Setting_Panel> outgoing = panel->handle<Setting_Panel>();
        // Drops the host calls made by the leave itself, so the ad counts below concern only the
        // taps after it.
        host.Clear();
        Node* level = part("Level_Btn");
        Node* sound = part("Sound_Btn");
        Node* setting = part("Setting_Btn");
        Tap_On(level);
        Tap_On(sound);
        Tap_On(setting);
        back();
        advance(0.4);  // past the level button's pulse
        if (outgoing) {  // a 1 s fade: still on screen
            EXPECT_EQ(outgoing->Exit_Open(), exit_was_open);
            EXPECT_TRUE(outgoing->Panel_Open()) << "the fan stays as it was";
        }
        // Build switched the sound on, so a sound button that still worked would have made this
        // false.
        EXPECT_TRUE(settings.getBool(game::Key_Sound_On));
        EXPECT_EQ(host.Count("showRectangleBanner"), 0);
        // Catches a box ad requested with a delay as well, and lets the fade finish before the
        // scene is checked.
        advance(2.0);
        EXPECT_EQ(host.Count("showRectangleBanner"), 0);
        EXPECT_NE(root()->className(), "Layer") << "the scene was left";
    }
    game::Register_Route(15, nullptr);
}

TEST_F(Overlay, NoClosesThePopupAndTheBannerComesBackTwoSecondsLater) {
    Build(5);
    back();  // in the first 2 s: cancels the pending banner request
    advance(0.7);
    host.Clear();
    Tap_On(Find<Node>("No_Item"));
    advance(0.6);
    EXPECT_FALSE(panel->Exit_Open());
    EXPECT_EQ(host.Count("bannerAdTop"), 0);
    // 2.8 s after the tap in all; the request was still absent at 0.6 s and must have come exactly
    // once by now.
    advance(2.2);
    EXPECT_EQ(host.Count("bannerAdTop"), 1);
}

TEST_F(Overlay, AResultClosesTheExitPopupBlocksTheBackKeyAndShowsTheScore) {
    Build(15);
    back();
    advance(0.7);
    // Set before the call, so the panel has the score to show when it appears.
    game::Tree_Final_Score = 17;
    panel->Level_Complete_Call();
    advance(2.1);
    EXPECT_FALSE(panel->Exit_Open());
    EXPECT_TRUE(game::PopupOpen) << "closing the exit popup keeps the result popup's flag";
    advance(1.0);
    EXPECT_TRUE(game::PopupOpen);
    EXPECT_EQ(Complete_Score()->string(), "17");
    back();
    advance(0.6);
    EXPECT_FALSE(panel->Exit_Open()) << "the back key is blocked";
}

TEST_F(Overlay, TheBackKeyIsBlockedFromTheResultCallOn) {
    Build(15);
    panel->Level_Complete_Call();
    // Sent in the same moment as the result call, before the result popup has opened: the block
    // must not wait for PopupOpen.
    back();
    advance(0.6);
    EXPECT_FALSE(panel->Exit_Open());
    advance(1.5);
    EXPECT_TRUE(game::PopupOpen);
}

TEST_F(Overlay, PopupButtonsWorkOnlyWhileTheirPopupIsOpen) {
    Build(15);
    // The flag alone must not make a button live; the game-over panel itself is still closed.
    game::PopupOpen = true;  // as under another popup
    Tap_On(Over_Home());
    advance(1.5);
    EXPECT_EQ(Scenes(), 0);
    // Cleared again so that the failed call starts as it would with no popup open.
    game::PopupOpen = false;
    panel->Level_Failed_Call();
    advance(0.8);
    Tap_On(Over_Home());
    advance(0.5);
    EXPECT_EQ(Scenes(), 1);
}

TEST_F(Overlay, ReplayChecksTheAdClock) {
    struct Case {
        int counter;
        float seconds;
        int ads;
    };
    // An ad is due once the seconds reach the counter: 50 of 60 shows none, exactly 60 shows one,
    // and a counter of 0 is met at once.
    for (const Case& c : {Case{0, 0, 1}, Case{60, 50, 0}, Case{60, 60, 1}}) {
        SCOPED_TRACE(c.counter);
        host.Clear();
        Build(15);
        game::AD_COUNTER = c.counter;
        panel->Level_Failed_Call();
        advance(0.8);
        // Set after the wait and right before the tap, so time passing in between cannot shift the
        // value being compared.
        game::Second_CNT = c.seconds;
        Tap_On(Over_Restart());
        advance(0.5);
        EXPECT_EQ(host.Count("interstitialAd"), c.ads);
        if (c.ads) {
            // In the 60 of 60 row the clock would still read at least 60 if showing the ad had not
            // restarted it.
            EXPECT_LT(game::Second_CNT, 0.5f) << "restarted from 0";
        }
    }
}

}  // namespace

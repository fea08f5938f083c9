/*
 * Plays the loading screen against scripted host answers about consent and a ready ad, and
 * measures when it hands over to the main screen. Start notes the game time and clears the trace,
 * so the first scene event afterwards marks the handover and its time minus built_at is the length
 * of the wait. Until_Main_Screen steps frame by frame up to that event. Answers set while the
 * screen is up take effect too, because it keeps asking the host.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/globals.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_bar.h"
#include "screens/front_screens.h"
#include "screens/loading_screen.h"
#include "tests/support/game_fixture.h"

namespace {

using game::Loading_Screen;

class Loading : public qbtest::GameFixture {
protected:
    Loading_Screen* screen = nullptr;
    double built_at = 0;

    void Start() {
        // Taken before the build, so the measured times include whatever the build itself uses of
        // the clock.
        built_at = director().gameTime();
        run(game::Make_Loading_Screen());
        screen = dynamic_cast<Loading_Screen*>(root());
        ASSERT_NE(screen, nullptr);
        clearTrace();  // from here on a `scene` event is the way out
    }

    /// Frames until the main screen is asked for (at most `limit` seconds); its time after the
    /// build, or -1. `each` runs after every frame while the loading screen is still up.
    template <class F>
    double Until_Main_Screen(double limit, F&& each) {
        // The clock moves at 60 frames a second, so a limit of 70 s is 4200 frames.
        const int most = static_cast<int>(limit * 60);
        for (int i = 0; i < most; ++i) {
            frames(1);
            // Called before the trace is looked at, so it also sees the frame in which the main
            // screen is asked for.
            each();
            const auto scenes = traced("scene");
            if (!scenes.empty()) return scenes.front().t - built_at;
        }
        return -1;
    }
    double Until_Main_Screen(double limit) {
        return Until_Main_Screen(limit, [] {});
    }

    std::vector<std::string> Firebase_Events() const {
        std::vector<std::string> names;
        for (const auto& c : host.Calls())
            if (c.Method == "firebaseEvent") names.push_back(std::get<std::string>(c.Args.at(0)));
        return names;
    }
};

TEST_F(Loading, TheWayTheWaitEndsDecidesTheTimeAndTheEvent) {
    struct Case {
        const char* what;
        bool ad_ready;
        double consent_after;  // seconds after the build
        double main_screen_at;
        const char* event;
    };
    // The bar takes 101 steps, one more than the hundred it shows. The ends work out at 0.2 + 60.6
    // = 60.8 s, 1.2 + 5.05 = 6.25 s and 10 + 5.05 = 15.05 s, and only the first is above sixty.
    const Case cases[] = {
        {"consent and no ad: 0.2 + 101 x 0.6 s", false, 0, 60.8, "Above60"},
        {"an ad at the first poll (1.2 s), then 0.05 s a step", true, 0, 1.2 + 101 * 0.05, "Below60"},
        {"an ad while consent is missing: the bar waits, then runs fast", true, 10, 10 + 101 * 0.05, "Below60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.Clear();
        // Both answers are set afresh for each case, so none inherits the consent or the ad of the
        // case before.
        host.No_Reply("CheckConsent");
        if (c.ad_ready) host.Reply("isLoadinterstitialAd", "YES");
        else host.No_Reply("isLoadinterstitialAd");
        if (c.consent_after == 0) host.Reply("CheckConsent", "YES");
        Start();
        if (c.consent_after > 0) {
            advance(c.consent_after);
            // An ad has been ready for most of these ten seconds, yet without consent the bar
            // stands at 0 and the label stays hidden.
            EXPECT_EQ(screen->Progress(), 0);
            EXPECT_FLOAT_EQ(screen->Bar()->percentage(), 0);
            EXPECT_FALSE(screen->Label()->isVisible());
            EXPECT_TRUE(traced("scene").empty());
            host.Reply("CheckConsent", "YES");
        }
        const double at = Until_Main_Screen(70);
        EXPECT_NEAR(at, c.main_screen_at, 0.1);

        const auto scenes = traced("scene");
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0].fields["name"], "MainScreen");
        EXPECT_EQ(scenes[0].fields["transition"], "tiles");
        EXPECT_EQ(scenes[0].fields["duration"], 1.0);
        EXPECT_EQ(Firebase_Events(), std::vector<std::string>{c.event});
        const auto methods = host.Methods();
        const auto open = std::find(methods.begin(), methods.end(), "AppOpenMethod");
        EXPECT_EQ(std::count(methods.begin(), methods.end(), "AppOpenMethod"), 1);
        // Both are places in the same call list, so the smaller one was called first.
        EXPECT_LT(open, std::find(methods.begin(), methods.end(), "firebaseEvent"));
        advance(1.5);  // the tiles finish before the next case starts
    }
}

TEST_F(Loading, TheLabelNeverShowsMoreThanAHundred) {
    host.Reply("CheckConsent", "YES");
    host.Reply("isLoadinterstitialAd", "YES");
    Start();
    int highest = 0;
    const double at = Until_Main_Screen(10, [&] {
        if (!screen->Label()->isVisible()) return;
        const std::string text = screen->Label()->string();
        ASSERT_EQ(text.back(), '%');
        // std::stoi stops at the percent sign, so "57%" counts as 57.
        highest = std::max(highest, std::stoi(text));
    });
    ASSERT_GT(at, 0);
    EXPECT_EQ(highest, 100);
    EXPECT_FALSE(screen->Label()->isVisible());  // hidden in the step that reached 101
    EXPECT_FLOAT_EQ(screen->Bar()->percentage(), 100);
}

TEST_F(Loading, WithoutConsentTheBarWaitsAndTouchesDoNothing) {
    // Any value but 0 would do; it makes the reset during the build visible.
    game::Second_CNT = 40;
    host.Reply("CheckConsent", "yes");  // only "YES" counts
    Start();
    EXPECT_EQ(game::Second_CNT, 0);
    EXPECT_EQ(host.Count("showIconAd"), 1);
    advance(30);
    for (eng::Vec2 p : {eng::Vec2{320, 568}, eng::Vec2{320, 450}, eng::Vec2{320, 700}}) tap(p);
    // With the 30 s before, this makes 100 s, well beyond the 60.8 s the slowest run with consent
    // takes. The ad is asked for about once a second, hence at least 90 calls.
    advance(70);
    EXPECT_EQ(screen->Progress(), 0);
    EXPECT_TRUE(traced("scene").empty());
    EXPECT_TRUE(audio().effects().empty());
    EXPECT_GE(host.Count("isLoadinterstitialAd"), 90);  // the ad poll keeps running
    EXPECT_TRUE(Firebase_Events().empty());
}

TEST_F(Loading, SoundsArePreloadedInElevenBatchesFromOneToSixSeconds) {
    Start();  // no consent: preloading does not wait for the bar
    advance(0.9);
    EXPECT_TRUE(audio().preloadedEffects().empty());
    advance(0.2);
    ASSERT_EQ(audio().preloadedEffects().size(), 26u);
    EXPECT_EQ(audio().preloadedEffects().front(), "Alphabet_1.mp3");
    // Batch k comes at 1 + 0.5 x k seconds, so batch 9 is in at 5.5 s and batch 10 is due at 6 s.
    // That last one holds 13 sounds, which leaves 172 - 13 = 159 by now.
    advance(4.8);  // 5.9 s: batches 0..9
    EXPECT_EQ(audio().preloadedEffects().size(), 172u - 13u);
    advance(0.4);  // 6.3 s
    const auto& all = audio().preloadedEffects();
    ASSERT_EQ(all.size(), 172u);
    EXPECT_EQ(all.back(), "Wrong_tap.mp3");
    // Names are compared letter by letter, so the space in "Sparkle _4.mp3" and the odd spellings
    // have to stay as they are.
    for (const char* name : {"Animal_Sound_Voice_10.mp3", "FF_Name_9_5.wav", "GH_Kill_4.wav", "Sparkle _4.mp3",
                             "Anumal_7_SFX.mp3", "Appriciation_Well_Done.mp3"})
        EXPECT_NE(std::find(all.begin(), all.end(), name), all.end()) << name;
    // More time adds nothing: the batches run once and do not start over.
    advance(10);
    EXPECT_EQ(audio().preloadedEffects().size(), 172u);
}

}  // namespace

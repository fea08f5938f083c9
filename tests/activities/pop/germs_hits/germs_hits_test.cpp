// The germ stages: the tutorial, the stream of germs, the countdown clock, a stage won and one
// lost, next, restart and home, and what keeps a stage honest: one panel per stage even when the
// last hit and the clock's end meet, a knocked-out germ counted once, panel buttons only for
// their own outcome, input live after a replay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/pop/germs_hits.h"
#include "app/globals.h"
#include "app/scene_factory.h"
#include "engine/fx/skeleton_node.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Germs_Hits;

// Opens the germ stages one at a time and drives them with simulated taps, frames and time, then
// reads the result from the scene's counters, its named parts, the sound log and the host calls. A
// test builds a stage, makes the tutorial hit that starts the germs and the clock, and from there
// wins with hits or lets the time run out. The pointer g is shared by the helpers and follows the
// running scene: Build sets it, and after a replay Refresh must set it again before g or a part
// lookup is used. The waits are tuned to the scene's timers, so a changed delay in a helper shifts
// the tests built on it.
class Germs : public qbtest::ActivityFixture {
protected:
    Germs_Hits* g = nullptr;

    void Build(int stage = 1) {
        // The stage number is a global that outlives a scene, so it is set before the scene opens;
        // the next and restart buttons pass the stage on through the same global.
        game::GERMS_LEVEL_NO = stage;
        g = Open<Germs_Hits>();
    }
    /// The running Germs_Hits (after a replay, the new one).
    void Refresh() {
        g = dynamic_cast<Germs_Hits*>(root());
        ASSERT_NE(g, nullptr);
    }
    // boundingBox is in the parent's coordinates while tap takes root coordinates, so the centre
    // goes through world space. This keeps the tap right for buttons nested in a scaled panel.
    void Tap_Centre(const Node* n) { tap(root()->toLocal(n->parent()->toWorld(n->boundingBox().centre()))); }
    /// Hits the tutorial germ and lets the dimmer go.
    void Hit_Tutorial() {
        advance(0.2);
        ASSERT_NE(g->Germ(1), nullptr);
        Tap_Centre(g->Germ(1));
        ASSERT_EQ(g->Hits(), 1);
        // TheClockCountsDownMinuteByMinute subtracts this 0.35 s from its wait, and other tests
        // add it to theirs, so it cannot be changed alone.
        advance(0.35);
    }
    /// A germ in full flight well inside the screen (clear of the overlay's corners), newest first.
    Node* Flying_Germ() {
        Node* found = nullptr;
        g->forEachChild([&](Node& n) {
            // Tag 1 is the tutorial germ and lower tags are other children. A turned germ is
            // already knocked out and spinning, and one without actions is not flying.
            if (n.tag() < 2 || n.rotation() != 0 || n.runningActionCount() == 0) return;
            const Vec2 c = n.boundingBox().centre();
            // The highest tag wins, in line with the scene's rule that a tap on overlapping germs
            // hits the newest.
            if (c.x > 80 && c.x < 560 && c.y > 80 && c.y < 820 && (!found || n.tag() > found->tag())) found = &n;
        });
        return found;
    }
    /// Taps a flying germ within `frames_left` frames; true when it counted.
    bool Hit_A_Germ(int frames_left = 120) {
        const int before = g->Hits();
        for (; frames_left > 0; --frames_left) {
            if (Node* germ = Flying_Germ()) {
                // No conversion is needed here: g is the root, so a germ's box is already in the
                // coordinates that tap takes.
                tap(germ->boundingBox().centre());
                // The first tap decides: a miss returns false at once, with no second try in the
                // frames that remain.
                return g->Hits() == before + 1;
            }
            frames(1);
        }
        return false;
    }
    /// The tutorial hit, then hits counted straight through Kill_Generate up to `hits` (-1:
    /// the stage's target).
    void Count_Up_To(int hits = -1) {
        Hit_Tutorial();
        // The tutorial hit is already hit one, so a target of 20 takes 19 direct calls. No time is
        // advanced between them, so the clock does not move while the hits are counted.
        if (hits < 0) hits = g->Target();
        while (g->Hits() < hits) g->Kill_Generate();
    }
    /// Where a panel's button will sit once the panel has grown to `scale`, in root units.
    Vec2 Final_Spot(const Sprite* panel, const Sprite* button, float scale) {
        // A button's position is measured from the panel's corner, so taking off the anchor gives
        // its offset from the panel's own position. Only that offset is scaled: a button 100 units
        // right of the anchor ends 80 units right at scale 0.8. The current scale is not used, so
        // this works while the panel is still at scale 0.
        const Vec2 local = button->position() - panel->anchorInPoints();
        return root()->toLocal(g->toWorld(panel->position() + local * scale));
    }
    int Ads() const { return host.Count("interstitialAd"); }

    // The scene's parts, by name.
    Label* Clock_Label() const { return Find<Label>(g, "Clock_Label"); }
    Label* Target_Label() const { return Find<Label>(g, "Target_Label"); }
    Label* Hits_Label() const { return Find<Label>(g, "Hits_Label"); }
    Sprite* Tutorial_Dimmer() const { return Find<Sprite>(g, "Tutorial_Dimmer"); }
    /// A part of one of the two result panels ("Complete_Panel", "Time_Out_Panel").
    template <class N = Sprite>
    N* Part(const char* panel, const std::string& part) const {
        // Both panels use the same part names, such as Panel, Home_Btn and Next_Btn, so the search
        // must start at the panel's own node to tell them apart.
        return Find<N>(Find<Node>(g, panel), part);
    }
    Sprite* Complete_Panel() const { return Part("Complete_Panel", "Panel"); }
    Sprite* Complete_Dimmer() const { return Part("Complete_Panel", "Dimmer"); }
    Sprite* Complete_Star(int n) const { return Part("Complete_Panel", "Star_" + std::to_string(n)); }
    Label* Complete_Score() const { return Part<Label>("Complete_Panel", "Text_1"); }
    Sprite* Complete_Home() const { return Part("Complete_Panel", "Home_Btn"); }
    Sprite* Complete_Next() const { return Part("Complete_Panel", "Next_Btn"); }
    Sprite* Time_Out_Panel() const { return Part("Time_Out_Panel", "Panel"); }
    Label* Time_Out_Target() const { return Part<Label>("Time_Out_Panel", "Text_0"); }
    Label* Time_Out_Hits() const { return Part<Label>("Time_Out_Panel", "Text_1"); }
    Sprite* Time_Out_Home() const { return Part("Time_Out_Panel", "Home_Btn"); }
    // The restart button carries the name Next_Btn, as the win panel's next button does; only the
    // panel it is looked up in makes it restart.
    Sprite* Time_Out_Restart() const { return Part("Time_Out_Panel", "Next_Btn"); }
    // Counts the scene changes in the trace, so a test clears the trace just before the tap whose
    // effect it wants to count.
    int Scenes_Named(const std::string& name) const {
        int n = 0;
        for (const auto& l : traced("scene")) n += l.fields["name"] == name;
        return n;
    }
};

TEST_F(Germs, OpensWithTheTutorialGermUnderATappingHandAndTheClockStill) {
    Build();
    EXPECT_TRUE(g->Tutorial());
    EXPECT_EQ(Tutorial_Dimmer()->scale(), 3);
    EXPECT_EQ(Tutorial_Dimmer()->opacity(), 255);
    auto* germ = dynamic_cast<SkeletonNode*>(g->Germ(1));
    ASSERT_NE(germ, nullptr);
    EXPECT_EQ(germ->position(), Vec2(320, 468));
    EXPECT_EQ(germ->currentAnimation(), "Normal");
    EXPECT_TRUE(germ->isLooping());
    advance(0.7);
    EXPECT_EQ(Find("Hint_Hand")->position(), Vec2(320, 483));
    EXPECT_EQ(Find("Hint_Hand")->opacity(), 255);
    // Long enough for 16 germs at one every 0.3 s and for five clock ticks, so a stream or clock
    // that started early would show.
    advance(5);
    EXPECT_EQ(g->Spawned(), 1);  // the stream waits for the tutorial hit
    EXPECT_EQ(Clock_Label()->string(), "01:00");
    EXPECT_EQ(germ->position(), Vec2(320, 468));
}

TEST_F(Germs, EachStageSetsItsTargetAndItsClock) {
    struct Case {
        int stage;
        const char* target;
        const char* clock;
    };
    // Within stages 1 to 10 the target is ten times the stage plus ten, so stage 5 needs 60.
    // Stages 0 and 11 lie just outside and get target 0 with a one-minute clock.
    const Case cases[] = {{1, "20", "01:00"}, {2, "30", "01:00"},  {3, "40", "01:30"}, {5, "60", "02:00"},
                          {6, "70", "02:30"}, {8, "90", "03:00"},  {10, "110", "04:00"},
                          {0, "0", "01:00"},  {11, "0", "01:00"}};
    for (const Case& c : cases) {
        Build(c.stage);
        EXPECT_EQ(Target_Label()->string(), "0");  // set 0.1 s after the build
        advance(0.15);
        EXPECT_EQ(Target_Label()->string(), c.target) << c.stage;
        EXPECT_EQ(Clock_Label()->string(), c.clock) << c.stage;
    }
}

TEST_F(Germs, TheTutorialHitCountsAsHitOneAndStartsTheGermsAndTheClock) {
    Build();
    advance(0.7);
    host.Clear();
    // Taken before the tap, because afterwards Germ(1) is null and its place could no longer be
    // read.
    const Vec2 at = g->Germ(1)->boundingBox().centre();
    tap(at);
    EXPECT_EQ(g->Hits(), 1);
    EXPECT_EQ(Hits_Label()->string(), "1");
    EXPECT_EQ(host.Count("vibrate"), 1);
    EXPECT_EQ(g->Germ(1), nullptr);
    EXPECT_EQ(Find("Hint_Hand")->opacity(), 0);
    ASSERT_NE(audio().lastEffect(), nullptr);
    const std::string kill = audio().lastEffect()->file;
    EXPECT_TRUE(kill == "HGV_Kill_1.wav" || kill == "HGV_Kill_2.wav") << kill;
    bool plus_one = false;
    // The +1 label is found by its text among the scene's children, and it must stand more than 20
    // units above the hit germ's centre.
    g->forEachChild([&](Node& n) {
        auto* l = dynamic_cast<Label*>(&n);
        plus_one |= l && l->string() == "+1" && l->isVisible() && l->positionY() > at.y + 20;
    });
    EXPECT_TRUE(plus_one);

    advance(0.4);
    EXPECT_FALSE(g->Tutorial());
    EXPECT_EQ(Tutorial_Dimmer()->opacity(), 0);
    advance(0.7);
    EXPECT_EQ(Clock_Label()->string(), "00:59");
    // By now 1.1 s have passed since the hit: three germs of the stream, at 0.3, 0.6 and 0.9 s,
    // plus the tutorial germ make four.
    EXPECT_GE(g->Spawned(), 4);  // one every 0.3 s
    const Node* germ = g->Germ(2);
    ASSERT_NE(germ, nullptr);
    EXPECT_GT(germ->runningActionCount(), 0);  // flying across
    const float scale = germ->scale();
    EXPECT_TRUE(scale == 0.3f || scale == 0.35f || scale == 0.4f || scale == 0.45f) << scale;
}

TEST_F(Germs, TheClockCountsDownMinuteByMinute) {
    struct Case {
        int stage;
        int ticks;
        const char* clock;
    };
    // The cases sit where the text changes shape: 50 and 51 ticks cross from two digits to a
    // leading zero, and 29 to 31 ticks of a 90 s clock cross from 01:01 over 01:00 to 00:59.
    const Case cases[] = {{1, 1, "00:59"},  {1, 50, "00:10"},  {1, 51, "00:09"}, {3, 1, "01:29"},
                          {3, 29, "01:01"}, {3, 30, "01:00"},  {3, 31, "00:59"}, {10, 1, "03:59"},
                          {10, 60, "03:00"}, {10, 61, "02:59"}};
    for (const Case& c : cases) {
        Build(c.stage);
        Hit_Tutorial();
        // With the 0.35 s already spent in Hit_Tutorial this lands 0.1 s after the last tick
        // wanted. For 50 ticks it waits 49.75 s, which makes 50.1 s since the hit.
        advance(c.ticks + 0.1 - 0.35);
        EXPECT_EQ(Clock_Label()->string(), c.clock) << c.stage << " after " << c.ticks;
    }
}

TEST_F(Germs, AStageIsWonAtItsTargetWithScoreAndThreeStarsAndNextGoesOn) {
    Build(1);
    Hit_Tutorial();
    while (g->Hits() < 20) ASSERT_TRUE(Hit_A_Germ()) << "at hit " << g->Hits();
    EXPECT_EQ(g->State(), Germs_Hits::Stage_Complete);
    EXPECT_FALSE(events().isEnabled());  // half a second without input
    const std::string clock = Clock_Label()->string();
    const int spawned = g->Spawned();
    // The two waits bracket the panel's start 1 s after the last hit: no sound at 0.9 s, one at
    // 1.1 s.
    advance(0.9);
    EXPECT_EQ(audio().countPlayed("PanelIn.mp3"), 0);
    advance(0.2);
    EXPECT_EQ(audio().countPlayed("PanelIn.mp3"), 1);
    EXPECT_EQ(Complete_Score()->string(), "20");
    advance(2);
    EXPECT_EQ(Clock_Label()->string(), clock);  // the clock stopped at the 20th hit
    EXPECT_EQ(g->Spawned(), spawned);              // and no more germs came
    EXPECT_FLOAT_EQ(Complete_Panel()->scale(), game::Item_Scale);
    EXPECT_EQ(Complete_Dimmer()->opacity(), 255);
    for (int s = 1; s <= 3; ++s) EXPECT_FLOAT_EQ(Complete_Star(s)->scale(), 1) << s;
    EXPECT_EQ(audio().countPlayed("LC_Star.mp3"), 3);
    EXPECT_EQ(Time_Out_Panel()->scale(), 0);

    clearTrace();
    Tap_Centre(Complete_Next());
    frames(1);
    EXPECT_EQ(game::GERMS_LEVEL_NO, 2);
    EXPECT_EQ(Scenes_Named("Germs_Hits"), 1);
    // The tap replaced the scene, so g still points to the old one until this call.
    Refresh();
    EXPECT_TRUE(g->Tutorial());  // every visit opens with the tutorial
    advance(0.15);
    EXPECT_EQ(Target_Label()->string(), "30");
}

TEST_F(Germs, AStageIsLostOnTheClockAndRestartReplaysItWithInputLive) {
    Build(4);
    Hit_Tutorial();
    // With the 0.35 s from Hit_Tutorial this is 90.25 s after the hit: the 90th tick is at 90 s
    // and Time_Over at 90.1 s, so the panel has only just begun to open.
    advance(89.9);  // 1 min 30 s of ticks, then Time_Over 0.1 s later
    EXPECT_EQ(Clock_Label()->string(), "00:00");
    ASSERT_EQ(g->State(), Germs_Hits::Time_Is_Over);
    EXPECT_EQ(audio().countPlayed("PanelIn.mp3"), 1);
    const int spawned = g->Spawned();
    advance(0.6);
    EXPECT_FLOAT_EQ(Time_Out_Panel()->scale(), 0.8f);
    EXPECT_EQ(Time_Out_Target()->string(), "50");
    EXPECT_EQ(Time_Out_Hits()->string(), "1");
    EXPECT_EQ(g->Spawned(), spawned);  // the germs stop coming
    EXPECT_EQ(Complete_Panel()->scale(), 0);

    Tap_Centre(Time_Out_Restart());
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 1);
    frames(1);
    EXPECT_EQ(game::GERMS_LEVEL_NO, 4);
    Refresh();
    EXPECT_TRUE(g->Tutorial());
    EXPECT_TRUE(events().isEnabled());  // the new scene brought input back at once
    Hit_Tutorial();                     // and takes the first tap
    EXPECT_FALSE(g->Tutorial());
}

TEST_F(Germs, NextRestartAndHomeChooseTheStageTheAdAndTheScene) {
    struct Case {
        const char* what;
        int stage;
        bool win;
        bool home;
        float second_cnt;
        int ad_counter;
        int next_stage;
        bool ad;
    };
    // An ad is due once Second_CNT has reached AD_COUNTER, equality included: 60 against 60 shows
    // one, 59 against 60 does not. Going home shows none even at 40 against 0, and leaves the
    // stage number as it was. Next after stage 10 wraps to stage 1.
    const Case cases[] = {
        {"next", 1, true, false, 40, 0, 2, true},
        {"next after the last stage", 10, true, false, 30, 60, 1, false},
        {"restart", 4, false, false, 60, 60, 4, true},
        {"restart, ad not due", 4, false, false, 59, 60, 4, false},
        {"home from the win", 2, true, true, 40, 0, 2, false},
        {"home from the time-out", 3, false, true, 40, 0, 3, false},
    };
    for (const Case& c : cases) {
        Build(c.stage);
        if (c.win) {
            Count_Up_To();
            advance(1.6);
            ASSERT_TRUE(g->Complete_Open()) << c.what;
        } else {
            Hit_Tutorial();
            // The clock's own timer is taken off first, so the stage ends through the direct call
            // below and not by waiting out its 90 s.
            g->unschedule("TimerCall");
            g->Time_Over();
            advance(0.6);
            ASSERT_TRUE(g->Time_Out_Open()) << c.what;
        }
        // Set after the waits, since Second_CNT runs on with time and a value of 59 set earlier
        // would drift towards the 60 that makes an ad due.
        game::Second_CNT = c.second_cnt;
        game::AD_COUNTER = c.ad_counter;
        host.Clear();
        clearTrace();
        const Sprite* button = c.home ? (c.win ? Complete_Home() : Time_Out_Home())
                                      : (c.win ? Complete_Next() : Time_Out_Restart());
        Tap_Centre(button);
        frames(1);
        EXPECT_EQ(game::GERMS_LEVEL_NO, c.next_stage) << c.what;
        EXPECT_EQ(Ads(), c.ad ? 1 : 0) << c.what;
        if (c.ad) {
            EXPECT_LT(game::Second_CNT, 0.1f) << c.what;  // counting again from 0
        }
        if (c.home) {
            EXPECT_GE(host.Count("hideBanner"), 1) << c.what;
            ASSERT_EQ(Scenes_Named("LevelScreen"), 1) << c.what;
            EXPECT_EQ(traced("scene")[0].fields["transition"], "fade") << c.what;
            advance(1.2);
            EXPECT_EQ(root()->className(), "LevelScreen") << c.what;
        } else {
            EXPECT_EQ(Scenes_Named("Germs_Hits"), 1) << c.what;
            EXPECT_EQ(root()->className(), "Germs_Hits") << c.what;
        }
    }
}

// The last hit lands in the tenth of a second between the clock's 00:00 and Time_Over: the
// stage is won, and the time-out panel never opens over it.
TEST_F(Germs, AHitJustBeforeTimeOverWinsAndOpensOnlyTheCompletePanel) {
    Build(1);
    Count_Up_To(19);
    // The guard allows 70 s of frames for a 60 s clock, so the loop ends even if the clock never
    // shows 00:00.
    int guard = 60 * 70;
    while (Clock_Label()->string() != "00:00" && guard-- > 0) frames(1);
    ASSERT_EQ(g->State(), Germs_Hits::Playing);
    // Four frames are about 0.07 s, which keeps the hit inside the 0.1 s before Time_Over.
    ASSERT_TRUE(Hit_A_Germ(4));
    EXPECT_EQ(g->State(), Germs_Hits::Stage_Complete);
    // Runs well past the moment Time_Over was due, so a late call would have had time to open the
    // second panel.
    advance(3);
    EXPECT_EQ(g->State(), Germs_Hits::Stage_Complete);
    EXPECT_TRUE(g->Complete_Open());
    EXPECT_FALSE(g->Time_Out_Open());
    EXPECT_EQ(Time_Out_Panel()->scale(), 0);
    EXPECT_EQ(audio().countPlayed("PanelIn.mp3"), 1);
}

TEST_F(Germs, AfterTheClocksEndGermsCanNoLongerBeHit) {
    Build(1);
    Hit_Tutorial();
    // Together with the 0.35 s in Hit_Tutorial this passes the last tick at 60 s and Time_Over at
    // 60.1 s.
    advance(60);
    ASSERT_EQ(g->State(), Germs_Hits::Time_Is_Over);
    advance(0.6);
    Node* germ = nullptr;
    // Unlike Flying_Germ this accepts a germ in any state, moving or not. The screen may hold none
    // by now, so the tap depends on finding one.
    g->forEachChild([&](Node& n) {
        const Vec2 c = n.boundingBox().centre();
        if (n.tag() >= 2 && c.x > 80 && c.x < 560 && c.y > 80 && c.y < 820) germ = &n;
    });
    if (germ) {
        tap(germ->boundingBox().centre());
        EXPECT_EQ(g->Hits(), 1);
        EXPECT_EQ(g->State(), Germs_Hits::Time_Is_Over);
    }
}

// The complete panel grows from 1 s to 1.5 s after the last hit, and its buttons answer while it
// grows; before it begins nothing is there, and the time-out panel's buttons never answer.
TEST_F(Germs, PanelButtonsAnswerWhileTheirPanelGrowsInAndOnlyForTheirOutcome) {
    Build(1);
    Count_Up_To(20);
    // Both spots are worked out before either panel opens, so the taps below aim at where the
    // buttons will be, not at where they are.
    const Vec2 next = Final_Spot(Complete_Panel(), Complete_Next(), game::Item_Scale);
    const Vec2 restart = Final_Spot(Time_Out_Panel(), Time_Out_Restart(), 0.8f);
    // Input is off for the first half second and the panel starts at 1 s, so at 0.6 s the taps do
    // reach the scene and find no button.
    advance(0.6);
    tap(next);  // the panel has not begun to open
    tap(restart);
    EXPECT_EQ(root(), g);
    EXPECT_EQ(game::GERMS_LEVEL_NO, 1);
    // Now about 1.3 s after the last hit, inside the growth from 1 s to 1.5 s; the two checks that
    // follow make sure of it.
    advance(0.7);
    ASSERT_GT(Complete_Panel()->scale(), 0.3f);
    ASSERT_GT(Complete_Panel()->runningActionCount(), 0) << "still growing";
    tap(restart);  // the other panel's button: nothing there
    EXPECT_EQ(game::GERMS_LEVEL_NO, 1);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 0);
    clearTrace();
    // Aims at the button's place at the current scale, since the panel has not reached the size
    // Final_Spot assumes.
    Tap_Centre(Complete_Next());
    EXPECT_EQ(game::GERMS_LEVEL_NO, 2);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 1);
    frames(1);
    EXPECT_EQ(Scenes_Named("Germs_Hits"), 1);
}

TEST_F(Germs, ATapOnOverlappingGermsHitsOnlyTheNewest) {
    Build();
    Hit_Tutorial();
    advance(1);
    const int newest = g->Spawned();
    Node* older = g->Germ(newest - 1);
    Node* newer = g->Germ(newest);
    ASSERT_TRUE(older && newer);
    for (Node* n : {older, newer}) {
        // Stopping the flights holds both germs on one spot and leaves them with no actions, so an
        // action found after the tap can only come from being hit.
        n->stopAllActions();
        n->setPosition(320, 500);
    }
    tap(newer->boundingBox().centre());
    EXPECT_EQ(g->Hits(), 2);
    EXPECT_GT(newer->runningActionCount(), 0);  // knocked out: spinning away
    EXPECT_EQ(older->runningActionCount(), 0);
    EXPECT_EQ(older->position(), Vec2(320, 500));
}

TEST_F(Germs, AGermKnockedOutCannotBeHitAgainWhileItFallsAway) {
    Build();
    Hit_Tutorial();
    advance(1);
    g->unschedule("Create_Germs");  // this germ alone on the screen
    Node* germ = g->Germ(g->Spawned());
    ASSERT_NE(germ, nullptr);
    // The other germs are gathered first and removed afterwards, so the child list does not change
    // while it is being walked.
    std::vector<Node*> others;
    g->forEachChild([&](Node& n) {
        if (n.tag() >= 1 && &n != germ) others.push_back(&n);
    });
    for (Node* n : others) n->removeFromParent();
    germ->stopAllActions();
    germ->setPosition(320, 600);
    frames(1);
    tap(germ->boundingBox().centre());
    ASSERT_EQ(g->Hits(), 2);
    for (int i = 0; i < 3; ++i) {
        frames(4);
        ASSERT_GT(germ->runningActionCount(), 0) << "still falling";
        // The tap follows the germ to its present place each time, so a hit count that stays at 2
        // means the germ refused the tap and was not simply missed.
        tap(germ->boundingBox().centre());
        EXPECT_EQ(g->Hits(), 2);
    }
}

TEST_F(Germs, TheClockWaitsWhileAnOverlayPopupIsOpenButGermsKeepComing) {
    Build();
    Hit_Tutorial();
    // This is 2.65 s after the hit, two ticks in and well clear of the third, so opening the popup
    // does not race a tick.
    advance(2.3);
    ASSERT_EQ(Clock_Label()->string(), "00:58");
    back();
    ASSERT_TRUE(game::PopupOpen);
    const int spawned = g->Spawned();
    // A running clock would be down to 00:53 after these 5 s.
    advance(5);
    EXPECT_EQ(Clock_Label()->string(), "00:58");
    EXPECT_GT(g->Spawned(), spawned);
    const int hits = g->Hits();
    if (Node* germ = Flying_Germ()) tap(germ->boundingBox().centre());
    EXPECT_EQ(g->Hits(), hits);  // taps under the popup do nothing
    back();                      // closes it
    advance(2);
    EXPECT_FALSE(game::PopupOpen);
    EXPECT_NE(Clock_Label()->string(), "00:58");
}

TEST_F(Germs, EachHitSoundCutsThePreviousOneOff) {
    // At 30 s long, the first sound is still playing when the next hit comes, so its stopped flag
    // shows that it was cut off and did not just end.
    audio().setEffectLength("HGV_Kill_1.wav", 30);
    audio().setEffectLength("HGV_Kill_2.wav", 30);
    Build();
    Hit_Tutorial();
    // Searches from the newest effect back, so a different sound played after the hit is passed
    // over; id 0 stands for none found.
    const SoundId first = [&] {
        for (auto it = audio().effects().rbegin(); it != audio().effects().rend(); ++it)
            if (it->file.rfind("HGV_Kill_", 0) == 0) return it->id;
        return SoundId{0};
    }();
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(Hit_A_Germ());
    EXPECT_TRUE(audio().effect(first)->stopped);
    EXPECT_EQ(audio().lastEffect()->file.rfind("HGV_Kill_", 0), 0u);
}

}  // namespace

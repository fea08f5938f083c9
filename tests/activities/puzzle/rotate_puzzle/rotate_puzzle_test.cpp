// The rotating puzzle: the shuffle, taps that turn parts home, a picture solved from start to
// finish with its board and the next picture in place, the board answering only while it is
// shown, and a quick tap on another part that can no longer leave a picture unfinishable.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "activities/puzzle/rotate_puzzle.h"
#include "app/globals.h"
#include "engine/core/random.h"
#include "engine/director/director.h"
#include "engine/input/dispatcher.h"
#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Rotate_Puzzle;

constexpr double Between_Taps = 0.25;  // input rests 0.2 s after a tap, a turn takes 0.21 s

class Puzzle : public qbtest::ActivityFixture {
protected:
    Rotate_Puzzle* view = nullptr;

    void Build() { view = Open<Rotate_Puzzle>(); }
    /// Built, shuffled and playable (the last part stops turning 3.1 s after the build).
    void Build_Shuffled() {
        Build();
        advance(3.2);
        ASSERT_EQ(view->State(), Rotate_Puzzle::Playing);
    }
    Sprite* Part(int k) const { return Find("Part_" + std::to_string(k)); }
    /// Quarter turns that bring part k home.
    int Taps_Needed(int k) const {
        float r = std::fmod(Part(k)->rotation(), 360.0f);
        if (r < 0) r += 360;
        return static_cast<int>(std::lround((360 - r) / 90)) % 4;
    }
    void Tap_Part(int k) {
        Tap_On(Part(k));
        advance(Between_Taps);
    }
    /// Every part home, in order; the last one completes the picture.
    void Solve() {
        for (int k = 1; k <= Rotate_Puzzle::Part_Count; ++k)
            for (int n = Taps_Needed(k); n > 0; --n) Tap_Part(k);
    }
    /// Part k home at once (as if tapped round), without the sparkle.
    void Set_Home(int k) { Part(k)->setRotation(0); }
    int Praise_Count() {
        int n = 0;
        for (const auto& e : audio().effects()) n += e.file.rfind("Appriciation_", 0) == 0 ? 1 : 0;
        return n;
    }
    /// Where the board's home button sits once the board is shown (in root-layer units).
    Vec2 Board_Home_Point() {
        const Sprite* panel = Find("Board_Panel");
        const Size s = panel->contentSize();
        return panel->position() + Vec2(220 - s.width / 2, -250 - s.height / 2) * game::Item_Scale;
    }
};

TEST_F(Puzzle, TheFirstSecondIsStillThenEveryPartTurnsAwayInTurn) {
    seedRandom(3);
    Build();
    EXPECT_EQ(view->State(), Rotate_Puzzle::Entering);
    EXPECT_EQ(Part(1)->pictureName(), "RT_PuzzlePart_" + std::to_string(game::ROTATE_PZL_LEVEL_NO) + "_1.png");
    EXPECT_EQ(Part(20)->position(), Vec2(518.83f, 226.37f));
    EXPECT_EQ(Find("Whole_Picture")->opacity(), 0);

    tap(At(Part(6)));  // too early
    EXPECT_EQ(Part(6)->rotation(), 0);
    EXPECT_EQ(audio().countPlayed("Tool_Exit.mp3"), 0);

    advance(1.0);  // the shuffle starts: part 1 now, part k 0.1 x (k - 1) s later
    EXPECT_EQ(view->State(), Rotate_Puzzle::Playing);
    tap(At(Part(20)));  // still waiting for its turn: busy, no tap
    EXPECT_EQ(host.Count("vibrate"), 0);
    advance(2.2);
    EXPECT_EQ(audio().countPlayed("Tool_Exit.mp3"), 20);
    for (int k = 1; k <= Rotate_Puzzle::Part_Count; ++k) {
        const float r = Part(k)->rotation();
        EXPECT_TRUE(r == 90 || r == -90 || r == -180) << "part " << k << " at " << r;
        EXPECT_FALSE(Rotate_Puzzle::Upright(r)) << "part " << k;
    }
}

TEST_F(Puzzle, APartAtAHalfTurnNeedsTwoTapsAndTheSecondSparkles) {
    Build_Shuffled();
    Part(7)->setRotation(-180);
    Tap_Part(7);
    EXPECT_EQ(Part(7)->rotation(), 270) << "a quarter turn clockwise, brought into one round";
    EXPECT_EQ(audio().countPlayed("RT_Stars.mp3"), 0);
    EXPECT_EQ(host.Count("vibrate"), 1);
    EXPECT_EQ(view->Tapped_Part(), 7);
    Tap_Part(7);
    EXPECT_EQ(Part(7)->rotation(), 0);
    EXPECT_EQ(audio().countPlayed("RT_Stars.mp3"), 1);
    EXPECT_EQ(Find<Emitter>("Star_Burst")->position(), Part(7)->position());
    EXPECT_TRUE(Find<Emitter>("Star_Burst")->isActive());

    Tap_Part(7);  // upright, tapped again: away, and a whole round to come home
    EXPECT_EQ(Part(7)->rotation(), 90);
    for (int n = 0; n < 3; ++n) Tap_Part(7);
    EXPECT_EQ(Part(7)->rotation(), 0);
    EXPECT_EQ(audio().countPlayed("RT_Stars.mp3"), 2);
    EXPECT_EQ(view->State(), Rotate_Puzzle::Playing) << "the others are still turned";
}

TEST_F(Puzzle, UprightIsAnyWholeNumberOfRounds) {
    struct Case {
        float rotation;
        bool upright;
    };
    const Case cases[] = {{0, true},     {360, true},  {-360, true},  {720, true},   {-720, true},
                          {90, false},   {-90, false}, {180, false},  {-180, false}, {450, false},
                          {270, false},  {630, false}, {1080, true}};
    for (const Case& c : cases) EXPECT_EQ(Rotate_Puzzle::Upright(c.rotation), c.upright) << c.rotation;
}

TEST_F(Puzzle, APictureSolvedShowsItsBoardAndNextPutsUpTheFollowingPicture) {
    seedRandom(5);
    game::AD_COUNTER = 60;
    Build_Shuffled();
    const int picture = game::ROTATE_PZL_LEVEL_NO;
    Solve();
    // The last tap's turn ended 0.04 s ago: the parts fade into the whole picture.
    EXPECT_EQ(view->State(), Rotate_Puzzle::Complete);
    advance(0.5);
    EXPECT_EQ(Find("Whole_Picture")->opacity(), 255);
    EXPECT_EQ(Part(1)->opacity(), 0);
    EXPECT_EQ(Find("Whole_Picture")->pictureName(), "RT_Full_Image_" + std::to_string(picture) + ".png");
    tap(At(Part(3)));  // faded: nothing turns
    EXPECT_TRUE(Rotate_Puzzle::Upright(Part(3)->rotation()));

    advance(0.5);  // 1 s after the last part came home: praise and the small burst
    EXPECT_EQ(Praise_Count(), 1);
    advance(0.2);
    EXPECT_EQ(audio().countPlayed("tool_particle.mp3"), 1);
    EXPECT_EQ(Find<Node>("Board_Panel")->scale(), 0);

    advance(1.9);  // 3 s after: the board
    EXPECT_EQ(audio().countPlayed("PanelIn.mp3"), 1);
    advance(0.6);
    EXPECT_FLOAT_EQ(Find("Board_Panel")->scale(), game::Item_Scale);
    EXPECT_EQ(Find("Board_Dimmer")->opacity(), 255);
    advance(1.0);
    for (int n = 1; n <= 3; ++n) EXPECT_FLOAT_EQ(Find("Board_Star_" + std::to_string(n))->scale(), 1) << n;
    EXPECT_EQ(audio().countPlayed("LC_Star.mp3"), 3);

    game::Second_CNT = 10;  // an ad is not due yet
    const int taps = audio().countPlayed("Tap_Button.mp3");
    Tap_On(Find("Board_Next"));
    EXPECT_EQ(game::ROTATE_PZL_LEVEL_NO, picture == 7 ? 1 : picture + 1);
    EXPECT_EQ(audio().countPlayed("Tap_Button.mp3"), taps + 1);
    EXPECT_EQ(host.Count("interstitialAd"), 0);
    EXPECT_EQ(view->State(), Rotate_Puzzle::Entering);
    EXPECT_EQ(Find("Board_Panel")->scale(), 0);
    EXPECT_EQ(Find("Board_Dimmer")->opacity(), 0);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(Find("Board_Star_" + std::to_string(n))->scale(), 0) << "stars reset";
    EXPECT_EQ(Find("Whole_Picture")->opacity(), 0);
    const std::string next = std::to_string(game::ROTATE_PZL_LEVEL_NO);
    EXPECT_EQ(Find("Whole_Picture")->pictureName(), "RT_Full_Image_" + next + ".png");
    for (int k = 1; k <= Rotate_Puzzle::Part_Count; ++k) {
        EXPECT_EQ(Part(k)->opacity(), 255);
        EXPECT_EQ(Part(k)->rotation(), 0);
        EXPECT_EQ(Part(k)->pictureName(), "RT_PuzzlePart_" + next + "_" + std::to_string(k) + ".png");
    }

    // The next picture plays the same way, and its board grows its stars from nothing again.
    advance(3.2);
    ASSERT_EQ(view->State(), Rotate_Puzzle::Playing);
    Solve();
    advance(3.2);
    EXPECT_EQ(audio().countPlayed("PanelIn.mp3"), 2);
    EXPECT_EQ(Find("Board_Star_1")->scale(), 0) << "stars wait 0.5 s on the second board too";
    advance(1.5);
    EXPECT_FLOAT_EQ(Find("Board_Star_3")->scale(), 1);
}

TEST_F(Puzzle, NextCyclesSevenToOneAndShowsAnAdOnlyWhenDue) {
    struct Case {
        int picture;
        float second_cnt;
        int ad_counter;
        int next;
        bool ad;
    };
    const Case cases[] = {{7, 5, 60, 1, false}, {3, 60, 60, 4, true}, {6, 61.5f, 60, 7, true}, {1, 0, 0, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        host.Clear();
        Build_Shuffled();
        game::ROTATE_PZL_LEVEL_NO = c.picture;
        for (int k = 1; k <= Rotate_Puzzle::Part_Count; ++k) Set_Home(k);
        view->Check_Level_Done();
        advance(3.6);
        game::Second_CNT = c.second_cnt;
        game::AD_COUNTER = c.ad_counter;
        Tap_On(Find("Board_Next"));
        EXPECT_EQ(game::ROTATE_PZL_LEVEL_NO, c.next);
        EXPECT_EQ(host.Count("interstitialAd"), c.ad ? 1 : 0);
        if (c.ad) {
            EXPECT_LT(game::Second_CNT, 0.1f) << "the ad clock starts again";
        }
        EXPECT_EQ(Part(1)->pictureName(), "RT_PuzzlePart_" + std::to_string(c.next) + "_1.png");
    }
}

TEST_F(Puzzle, TheBoardsButtonsAnswerOnlyWhileTheBoardIsShown) {
    Build_Shuffled();
    for (int k = 1; k <= Rotate_Puzzle::Part_Count; ++k) Set_Home(k);
    view->Check_Level_Done();
    ASSERT_EQ(view->State(), Rotate_Puzzle::Complete);
    advance(1.5);
    const Vec2 home = Board_Home_Point();
    clearTrace();
    tap(home);  // the board comes 3 s after completion: nothing there yet
    advance(0.5);
    EXPECT_TRUE(traced("scene").empty());
    EXPECT_EQ(audio().countPlayed("Tap_Button.mp3"), 0);

    advance(1.6);  // shown
    EXPECT_NEAR(At(Find("Board_Home")).x, home.x, 0.5);
    EXPECT_NEAR(At(Find("Board_Home")).y, home.y, 0.5);
    tap(home);
    EXPECT_EQ(audio().countPlayed("Tap_Button.mp3"), 1);
    EXPECT_GE(host.Count("hideBanner"), 1);
    advance(0.2);
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].fields.value("name", ""), "LevelScreen");
}

// The last part comes home and another (upright) part is tapped the moment input is back,
// just before the first one's turn is over (0.2 s of rest, 0.21 s to the check: a window that
// frames shorter than 1/100 s can hit). The first part's check still runs: it is bound to that
// part, and its whole round counts as home.
TEST_F(Puzzle, AQuickTapOnAnotherPartNeverLosesACheck) {
    Build_Shuffled();
    for (int k = 1; k <= Rotate_Puzzle::Part_Count; ++k) Set_Home(k);
    Part(5)->setRotation(270);  // one tap to a whole round (360)
    auto tick = [&] { director().frame(1.0f / 240); };
    auto quick_tap = [&](const Node* n, const std::function<void()>& between = {}) {
        const Vec2 p = root()->toWorld(At(n));
        director().queueTouch(InputEvent::Kind::TouchDown, p);
        tick();
        if (between) between();
        director().queueTouch(InputEvent::Kind::TouchUp, p);
        tick();
    };
    quick_tap(Part(5));
    ASSERT_FALSE(events().isEnabled());
    int waited = 0;
    while (!events().isEnabled() && waited < 100) {
        tick();
        ++waited;
    }
    quick_tap(Part(9), [&] {  // upright part 9 turns away, just before part 5's check
        EXPECT_EQ(view->Tapped_Part(), 9);
        EXPECT_EQ(Part(5)->rotation(), 360) << "part 5's check is still to come";
    });
    advance(Between_Taps);
    EXPECT_EQ(Part(5)->rotation(), 0) << "part 5's own check ran and brought it into one round";
    EXPECT_EQ(audio().countPlayed("RT_Stars.mp3"), 1);
    EXPECT_EQ(view->State(), Rotate_Puzzle::Playing) << "part 9 turned away: not complete";
    for (int n = 0; n < 3; ++n) Tap_Part(9);
    EXPECT_EQ(Part(9)->rotation(), 0);
    EXPECT_EQ(view->State(), Rotate_Puzzle::Complete);
}

}  // namespace

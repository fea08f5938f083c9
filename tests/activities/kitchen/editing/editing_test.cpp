// The blank tool scene: its parked frame, the first step and its hint, the progress frame in
// at 620 from the edge and out again, a tool picked up by a caller following the finger and
// settling where it is lifted, and touches that change nothing when no tool is held.
#include <gtest/gtest.h>

#include "activities/kitchen/editing.h"
#include "app/fit.h"
#include "app/globals.h"
#include "common/hand_indication.h"
#include "common/scene_helpers.h"
#include "engine/media/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Editing;

// Call Build before the helpers, since editing is null until then. A test that needs a certain
// screen shape applies the fit before Build, so that the scene is laid out with those gaps.
class Blank : public qbtest::ActivityFixture {
protected:
    Editing* editing = nullptr;

    void Build() { editing = Open<Editing>(); }
    // The frame's own name switches between OPEN and CLOSE, so it can't be found by a fixed name;
    // it is reached as the parent of the bar instead.
    Sprite* Frame() const { return qbtest::Expect_Node<Sprite>(Find<ProgressBar>("Progress_Bar")->parent(), "frame"); }
    Sprite* Held() const { return Find("Held_Tool"); }
    bool Buttons_Shown() const { return Find<Node>("Setting_Btn")->isVisible(); }
};

TEST_F(Blank, StartsEmptyWithTheFrameParkedAndTakesItsFirstStepAfterOneSecond) {
    game::Apply_Fit({1536, 2048});  // 3:4: the frame is parked past the widened right edge
    Build();
    EXPECT_EQ(Find("Background")->pictureName(), "");
    Sprite* frame = Frame();
    EXPECT_EQ(frame->name(), "CLOSE");
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->position(), Vec2(game::Max_Gap_WIDTH + 1620, 568));
    EXPECT_FLOAT_EQ(frame->rotation(), 90);
    EXPECT_FLOAT_EQ(Find<ProgressBar>("Progress_Bar")->percentage(), 0);
    EXPECT_FALSE(Held()->isVisible());
    EXPECT_EQ(Held()->z(), 2);
    // Anchored at the middle of its bottom edge, so a held tool stands above the finger rather
    // than under it.
    EXPECT_EQ(Held()->anchor(), Vec2(0.5f, 0.0f));

    EXPECT_EQ(editing->Step(), -1);
    advance(0.9);
    EXPECT_EQ(editing->Step(), -1);
    // The test shows the hand itself, so that its being put away by the first step's hint can be
    // seen at all.
    game::Hand_Of(Editing::Id)->TapEffect({300, 300}, 0, game::Item_Scale, 5, 0);
    advance(0.2);
    EXPECT_EQ(editing->Step(), 0);
    // Now 1.4 s in: the step came at 1 s and its hint is due at about 1.51 s. The next 0.25 s
    // leads past that, to 1.65 s.
    advance(0.3);
    EXPECT_EQ(Find("Hint_Hand")->opacity(), 255) << "not before 0.51 s";
    advance(0.25);
    EXPECT_EQ(Find("Hint_Hand")->opacity(), 0) << "the first step's hint puts the hand away";
    editing->Tool_Entry_Exit();
    EXPECT_EQ(editing->Step(), 1);
}

TEST_F(Blank, TheProgressFrameComesInTo620FromTheEdgeAndGoesOutAgain) {
    game::Apply_Fit({1536, 2048});
    Build();
    auto* bar = Find<ProgressBar>("Progress_Bar");
    // Any value but 0 will do; without it the reset to empty could not be told from a bar that was
    // never filled.
    bar->setPercentage(60);
    editing->Progress_Entry_Exit();
    EXPECT_TRUE(editing->Progress_Open());
    EXPECT_EQ(Frame()->name(), "OPEN");
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_FLOAT_EQ(bar->percentage(), 0) << "back at empty as it comes in";
    EXPECT_EQ(audio().countPlayed("PanelIn.mp3"), 1);
    advance(0.6);
    EXPECT_NEAR(Frame()->positionX(), game::Max_Gap_WIDTH + 620, 0.01);

    // The same call opens and closes, going by the state the frame is in. Its name changes at
    // once, while its place and visibility are checked after the slide has had time to end.
    editing->Progress_Entry_Exit();
    EXPECT_EQ(Frame()->name(), "CLOSE");
    EXPECT_EQ(audio().countPlayed("PanelOut.mp3"), 1);
    advance(0.6);
    EXPECT_NEAR(Frame()->positionX(), game::Max_Gap_WIDTH + 1620, 0.01);
    EXPECT_FALSE(Frame()->isVisible());
}

TEST_F(Blank, APickedUpToolFollowsTheFingerAndSettlesWhereItIsLifted) {
    Build();
    // The scene has no tools of its own, so the test adds one to play the caller's part.
    Sprite* tool = game::Add_Sprite(editing, "C1V_Egg_Thumb.png", {150, 300});
    const TextureRef egg = textures().get("C1V_Use_Egg_1.png");
    // The finger goes down before the pick-up, so that the moves and the lift below belong to a
    // touch in progress.
    down({150, 300});
    editing->Click_Common_Action(tool, egg, {150, 300});
    EXPECT_TRUE(editing->Tool_Held());
    EXPECT_FALSE(tool->isVisible());
    EXPECT_TRUE(Held()->isVisible());
    EXPECT_EQ(Held()->pictureName(), "C1V_Use_Egg_1.png");
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 1);
    frames(1);
    EXPECT_FALSE(Buttons_Shown()) << "the overlay's buttons hide during a drag";

    move({300, 500});
    move({420, 640});
    EXPECT_EQ(Held()->position(), Vec2(420, 640));
    // Shown in the middle of the drag, so that the lift has a hint to put away.
    game::Hand_Of(Editing::Id)->TapEffect({300, 300}, 0, game::Item_Scale, 5, 0);
    up({420, 640});
    EXPECT_FALSE(editing->Tool_Held());
    EXPECT_TRUE(Buttons_Shown());
    EXPECT_EQ(Held()->position(), Vec2(420, 640)) << "nothing to go back to";
    EXPECT_TRUE(Held()->isVisible());
    EXPECT_EQ(Find("Hint_Hand")->opacity(), 0) << "the drag settles with the hint put away";

    move({100, 100});  // a lifted finger drags nothing
    EXPECT_EQ(Held()->position(), Vec2(420, 640));
}

TEST_F(Blank, TouchesWithoutAToolChangeNothing) {
    Build();
    // Past the first step at 1 s and its hint half a second later, so neither can be mistaken for
    // an effect of the strokes; the step is 0 from here on.
    advance(1.6);
    audio().clear();
    const std::pair<Vec2, Vec2> strokes[] = {{{40, 100}, {600, 1000}}, {{600, 500}, {100, 500}}};
    for (const auto& [a, b] : strokes) drag(a, b, 0.3);
    tap({320, 568});
    EXPECT_TRUE(audio().effects().empty());
    EXPECT_FALSE(Held()->isVisible());
    EXPECT_EQ(editing->Step(), 0);
    EXPECT_FALSE(editing->Progress_Open());
    EXPECT_TRUE(Buttons_Shown());
}

}  // namespace

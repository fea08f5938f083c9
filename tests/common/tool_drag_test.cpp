// The tool drag: a pick-up into the held tool, the drop test on every move, the put-back when
// the finger lifts early, the remembered and throttled sounds, and drags under a popup.
#include <gtest/gtest.h>

#include "app/activity_layer.h"
#include "app/globals.h"
#include "common/scene_helpers.h"
#include "common/tool_drag.h"
#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Rects_Meet;
using game::Tool_Drag;

constexpr Vec2 Tool_Place{150, 300};
// Spans x 400 to 500 and y 600 to 700. A finger at (420, 560) is 40 units below it, so a drop
// there counts only because the test uses Held_Centre and not the touch point.
constexpr Rect Target{400, 600, 100, 100};

// A scene with one tool and one target: a drop on the target counts, an early lift sends the
// tool back. Any activity row serves: the skeleton reads only its layout.
class Drag_Scene : public game::Activity_Of<game::Activity_Id::Editing> {
public:
    Tool_Drag Drag;
    Sprite* Tool = nullptr;
    int Drops = 0;

protected:
    void Build_Content() override {
        Sprite* throttle = game::Add_Sprite(this, "", {0, 0});
        throttle->setName("Throttle");
        Tool = game::Add_Sprite(this, "C1V_Egg_Thumb.png", Tool_Place);
        Tool->setName("Tool");
        Drag.Build(this, Hand(), Overlay(), throttle);
    }
    // A pick-up needs four things: no tool in hand, a visible Tool (it is hidden while carried, on
    // its way back or used up), a held sprite with no action still running, and a touch inside the
    // Tool's box. The busy check keeps a new drag from cutting into a return flight.
    void Touch_Began() override {
        if (!Drag.Tool_Held() && Tool->isVisible() && !game::Busy(Drag.Held()) &&
            Tool->boundingBox().contains(Touch_Point))
            Drag.Click_Common_Action(Tool, textures().get("C1V_Use_Egg_1.png"), Touch_Point);
    }
    // A refused Follow ends the move before the drop test, which is how a popup or an empty hand
    // blocks a drop. The held centre is tested as a 1 x 1 box. Tool_End after the first hit makes
    // later moves of the same touch fail Follow, so one drag counts one drop. Tool itself stays
    // hidden, which marks it as used up.
    void Touch_Moved() override {
        if (!Drag.Follow(Touch_Point)) return;
        if (!Rects_Meet({Drag.Held_Centre(), {1, 1}}, Target)) return;
        ++Drops;
        Drag.Held()->setVisible(false);
        Drag.Tool_End();
    }
    // After a drop the tool is no longer held, so the lift does nothing. Otherwise the flight home
    // starts first and Tool_End follows at once: the drag is over while the held sprite is still
    // travelling for 0.5 s.
    void Touch_Ended() override {
        if (!Drag.Tool_Held()) return;
        Drag.Send_Back(Tool, Tool->position(), 0.5f, true);
        Drag.Tool_End();
    }
};

class ToolDrag : public qbtest::ActivityFixture {
protected:
    Drag_Scene* scene_ = nullptr;
    void SetUp() override {
        ActivityFixture::SetUp();
        run(game::Create_Scene<Drag_Scene>());
        scene_ = qbtest::Expect_Node<Drag_Scene>(root(), "Drag_Scene");
    }
    Sprite* Held() { return Find("Held_Tool"); }
    bool Buttons_Shown() { return Find("Setting_Btn")->isVisible(); }
};

TEST_F(ToolDrag, APickUpPutsTheToolUnderTheFingerAndHidesTheButtons) {
    down(Tool_Place);
    EXPECT_TRUE(scene_->Drag.Tool_Held());
    EXPECT_FALSE(Find("Tool")->isVisible());
    EXPECT_TRUE(Held()->isVisible());
    EXPECT_EQ(Held()->pictureName(), "C1V_Use_Egg_1.png");
    EXPECT_EQ(Held()->position(), Tool_Place);
    EXPECT_EQ(Held()->anchor(), Tool_Drag::Held_Anchor);
    EXPECT_FLOAT_EQ(Held()->scale(), game::Item_Scale);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 1);
    EXPECT_FALSE(Buttons_Shown());
    EXPECT_EQ(Find("Hint_Hand")->opacity(), 0);
}

TEST_F(ToolDrag, TheDropTestRunsOnEveryMoveAndTheDropShowsTheButtonsAgain) {
    down(Tool_Place);
    // x 300 is left of the target's edge at 400, so this misses however high the held centre sits.
    move({300, 450});
    EXPECT_EQ(scene_->Drops, 0);
    EXPECT_EQ(Held()->position(), Vec2(300, 450));
    move({420, 560});  // the box centre, a tool's height above the finger, is now inside
    EXPECT_EQ(scene_->Drops, 1);
    EXPECT_FALSE(scene_->Drag.Tool_Held());
    EXPECT_TRUE(Buttons_Shown());
    move({100, 100});  // nothing held: the held tool stays
    up({100, 100});
    EXPECT_EQ(scene_->Drops, 1);
    EXPECT_FALSE(Find("Tool")->isVisible());  // used up
}

TEST_F(ToolDrag, AnEarlyLiftSendsTheToolBackAndShowsItWhenItLands) {
    down(Tool_Place);
    move({300, 420});
    up({300, 420});
    EXPECT_FALSE(scene_->Drag.Tool_Held());
    EXPECT_TRUE(Buttons_Shown());
    // The flight takes 0.5 s: at 0.4 s the held sprite is still the one on show, at 0.55 s the two
    // have changed places.
    advance(0.4);
    EXPECT_FALSE(Find("Tool")->isVisible());
    EXPECT_TRUE(Held()->isVisible());
    advance(0.15);
    EXPECT_TRUE(Find("Tool")->isVisible());
    EXPECT_FALSE(Held()->isVisible());
    EXPECT_EQ(Held()->position(), Tool_Place);
    down(Tool_Place);  // and it can be picked again
    EXPECT_TRUE(scene_->Drag.Tool_Held());
}

TEST_F(ToolDrag, ADragThatBeganUnderAPopupPlaysNothing) {
    game::PopupOpen = true;
    down(Tool_Place);
    // Picking up happens only in Touch_Began, which the popup has already kept from taking the
    // tool, so closing it now must not bring the drag to life for the moves that follow.
    game::PopupOpen = false;  // closed while the finger is still down
    move({420, 560});
    up({420, 560});
    EXPECT_EQ(scene_->Drops, 0);
    EXPECT_TRUE(Find("Tool")->isVisible());
    EXPECT_FALSE(Held()->isVisible());
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 0);
}

TEST_F(ToolDrag, WhileAPopupOpensMidDragNothingIsDroppedAndALiftPutsTheToolBack) {
    down(Tool_Place);
    move({300, 420});
    game::PopupOpen = true;
    // The same point scores a drop in the test above when no popup is open. Here the held tool
    // must also stay at its last place, (300, 420).
    move({420, 560});
    EXPECT_EQ(scene_->Drops, 0);
    EXPECT_EQ(Held()->position(), Vec2(300, 420));
    // The popup is still open, yet the lift has to get through, or the tool would remain in hand.
    // The 0.6 s wait covers the 0.5 s flight.
    up({420, 560});
    advance(0.6);
    EXPECT_TRUE(Find("Tool")->isVisible());
    EXPECT_FALSE(scene_->Drag.Tool_Held());
}

TEST_F(ToolDrag, TheGestureSoundIsThrottledAndTheDropStopsItAndItsWait) {
    Tool_Drag& d = scene_->Drag;
    // The result tells whether the sound was started: the repeat inside the 0.5 s wait is refused,
    // and the call at 0.55 s is accepted.
    EXPECT_TRUE(d.Play_Throttled("move_06.mp3", 0.5f));
    const SoundId first = d.Effect_Id();
    EXPECT_FALSE(d.Play_Throttled("move_06.mp3", 0.5f));
    advance(0.55);
    EXPECT_TRUE(d.Play_Throttled("move_06.mp3", 0.5f, true));
    // The first sound may have been cut off or have run out by itself; either way it must not
    // overlap the second.
    EXPECT_TRUE(audio().effect(first)->stopped || !audio().isPlaying(first));
    const SoundId second = d.Effect_Id();
    EXPECT_NE(first, second);
    EXPECT_TRUE(d.Throttled());
    // No tool was picked up in this test, so Tool_End must silence the sound and clear the wait
    // even with an empty hand.
    d.Tool_End();
    EXPECT_FALSE(d.Throttled());
    EXPECT_TRUE(audio().effect(second)->stopped);
    EXPECT_EQ(audio().countPlayed("move_06.mp3"), 2);
}

TEST(Rects_Meet, TouchingEdgesMeetAGapDoesNot) {
    const Rect a{0, 0, 10, 10};
    struct Case {
        Rect b;
        bool meet;
    };
    // Edges count as part of a rectangle, so a shared side or the single corner (10, 10) meets.
    // The misses are 0.01 wide: one box starts at x 10.01, the other ends at y -5.01 + 5 = -0.01.
    // The last box encloses the first completely, a case that a test of its corners alone would
    // miss.
    const Case cases[] = {
        {{5, 5, 10, 10}, true},   {{10, 0, 5, 5}, true},    {{0, 10, 5, 5}, true},
        {{10, 10, 1, 1}, true},   {{10.01f, 0, 5, 5}, false}, {{0, -5.01f, 5, 5}, false},
        {{-20, -20, 50, 50}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rects_Meet(a, c.b), c.meet) << c.b.minX() << "," << c.b.minY();
}

}  // namespace

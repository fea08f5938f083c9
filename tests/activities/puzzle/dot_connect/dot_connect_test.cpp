// Connect the dots: every drawing closed in one drag and the next drawing after it, the
// frontier dot as the only start, dots reached in order, a lifted finger resuming from the dot
// last reached, no line from any dot once the figure is closed (the last dot included), the
// finger wandering at the last dot, a line held under a popup, the next button working once,
// and the first second off.
#include <gtest/gtest.h>

#include <string>

#include "activities/puzzle/dot_connect.h"
#include "app/globals.h"
#include "engine/scene/line_node.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::DotConnect;

class Dots : public qbtest::ActivityFixture {
protected:
    DotConnect* dc = nullptr;

    /// Opens the activity on `shape` and waits out its first second without input.
    void Build(int shape) {
        game::Dot_Connect_Shape = shape;
        dc = Open<DotConnect>();
        advance(1.05);
    }
    int N() const { return DotConnect::Dot_Count(dc->Shape()); }
    Sprite* Dot(int i) const { return Find("Dot_" + std::to_string(i)); }
    Vec2 At_Dot(int i) { return At(Dot(i)); }
    LineNode* Live() const { return Find<LineNode>("Live_Line"); }
    LineNode* Fixed() const { return Find<LineNode>("Fixed_Lines"); }
    Sprite* Next_Btn() const { return Find("Next_Btn"); }
    /// With the finger down on `from`, moves over dots from+1 .. to in order.
    void Move_Over(int from, int to) {
        for (int i = from + 1; i <= to; ++i) {
            move((At_Dot(i - 1) + At_Dot(i)) * 0.5f);  // between two dots: nothing is reached
            move(At_Dot(i));
        }
    }
    /// One drag from dot 1 over every dot and back to dot 1.
    void Close_Figure() {
        down(At_Dot(1));
        Move_Over(1, N());
        move(At_Dot(1));
        up(At_Dot(1));
    }
};

TEST_F(Dots, EachDrawingClosesInOneDragShowsInFullAndItsNextButtonOpensTheNextDrawing) {
    struct Case {
        int shape, dots, next;
    };
    for (const Case c : {Case{1, 17, 2}, Case{2, 20, 3}, Case{3, 22, 4}, Case{4, 18, 1}}) {
        SCOPED_TRACE("shape " + std::to_string(c.shape));
        Build(c.shape);
        ASSERT_EQ(N(), c.dots);
        EXPECT_EQ(Dot(c.dots)->position(), DotConnect::Dot_Place(c.shape, c.dots));
        EXPECT_EQ(Find<Node>(Dot(5), "Number")->text(), "5");
        EXPECT_TRUE(Find("Drawing_" + std::to_string(c.shape))->isVisible());
        EXPECT_EQ(Find("Drawing_" + std::to_string(c.shape))->opacity(), 70);
        host.Clear();
        audio().clear();

        Close_Figure();
        EXPECT_EQ(Fixed()->segmentCount(), static_cast<std::size_t>(c.dots));
        EXPECT_EQ(Live()->segmentCount(), 0u);
        EXPECT_EQ(Dot(1)->tag(), 2);
        EXPECT_EQ(host.Count("vibrate"), c.dots);
        EXPECT_EQ(audio().countPlayed("Join_Dot_SFX.mp3"), c.dots);

        advance(1.0);  // the completion
        EXPECT_EQ(Fixed()->segmentCount(), 0u);
        EXPECT_FALSE(Dot(1)->isVisible());
        EXPECT_EQ(Find("Drawing_" + std::to_string(c.shape))->opacity(), 255);
        EXPECT_EQ(audio().countPlayed("Tool_Enable_SFX.mp3"), 1);
        EXPECT_FALSE(Next_Btn()->isVisible());

        advance(2.0);
        EXPECT_TRUE(Next_Btn()->isVisible());
        advance(0.3);
        EXPECT_EQ(audio().countPlayed("Phase_complete.mp3"), 1);

        Tap_On(Next_Btn());
        EXPECT_EQ(game::Dot_Connect_Shape, c.next);
        clearTrace();
        advance(0.6);
        const auto scenes = traced("scene");
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0].fields["name"], "DotConnect");
        EXPECT_EQ(scenes[0].fields["transition"], "tiles");
        advance(1.0);
        auto* next = qbtest::Expect_Node<DotConnect>(root(), "DotConnect");
        EXPECT_EQ(next->Shape(), c.next);
    }
}

TEST_F(Dots, OnlyTheFrontierDotStartsALine) {
    Build(1);
    down(At_Dot(2));  // dot 1 has not been left yet
    EXPECT_FALSE(dc->Dragging());
    up(At_Dot(2));
    down(At_Dot(1));
    EXPECT_TRUE(dc->Dragging());
    EXPECT_EQ(Live()->segmentCount(), 1u);
    Move_Over(1, 2);
    up(At_Dot(2));

    down(At_Dot(3));  // dot 2 is the frontier now
    EXPECT_FALSE(dc->Dragging());
    up(At_Dot(3));
    down(At_Dot(1));  // already left
    EXPECT_FALSE(dc->Dragging());
    up(At_Dot(1));
    down(At_Dot(2));
    EXPECT_TRUE(dc->Dragging());
    EXPECT_EQ(dc->Current_Dot(), 2);
}

TEST_F(Dots, DotsAreReachedOnlyInOrder) {
    Build(2);
    down(At_Dot(1));
    move(At_Dot(3));  // past dot 2
    move(At_Dot(4));
    EXPECT_EQ(dc->Current_Dot(), 1);
    EXPECT_EQ(Fixed()->segmentCount(), 0u);
    move(At_Dot(2));
    move(At_Dot(3));
    EXPECT_EQ(dc->Current_Dot(), 3);
    EXPECT_EQ(Fixed()->segmentCount(), 2u);
    move(At_Dot(1));  // back to dot 1 closes nothing before the last dot
    EXPECT_EQ(Dot(1)->tag(), 1);
    EXPECT_TRUE(dc->Dragging());
}

TEST_F(Dots, ALiftedFingerErasesOnlyTheLiveSegmentAndTheNextDragResumes) {
    Build(4);
    down(At_Dot(1));
    Move_Over(1, 5);
    move({320, 300});
    EXPECT_EQ(Live()->segmentCount(), 1u);
    up({320, 300});
    EXPECT_EQ(Live()->segmentCount(), 0u);
    EXPECT_EQ(Fixed()->segmentCount(), 4u);
    EXPECT_FALSE(dc->Dragging());

    down(At_Dot(5));
    Move_Over(5, N());
    move(At_Dot(1));
    up(At_Dot(1));
    EXPECT_EQ(Dot(1)->tag(), 2);
    EXPECT_EQ(Fixed()->segmentCount(), static_cast<std::size_t>(N()));
}

TEST_F(Dots, AtTheLastDotTheFingerWandersWithoutReachingPastTheTable) {
    for (int shape : {1, 3}) {  // shape 3 has the most dots the table holds
        SCOPED_TRACE("shape " + std::to_string(shape));
        Build(shape);
        down(At_Dot(1));
        Move_Over(1, N());
        ASSERT_EQ(dc->Current_Dot(), N());
        for (Vec2 p : {Vec2{320, 568}, At_Dot(N() - 1), At_Dot(2), Vec2{5, 5}, Vec2{635, 1130}}) move(p);
        EXPECT_TRUE(dc->Dragging());
        EXPECT_EQ(dc->Current_Dot(), N());
        EXPECT_EQ(Fixed()->segmentCount(), static_cast<std::size_t>(N() - 1));
        up({320, 568});
    }
}

TEST_F(Dots, OnceClosedNoDotStartsALineNotEvenTheLastOne) {
    Build(3);
    Close_Figure();
    EXPECT_EQ(Dot(N())->tag(), 1);
    for (double wait : {0.0, 1.5}) {  // while the dots show, and hidden after the completion
        advance(wait);
        for (int i = 0; i <= N(); ++i) {
            down(At_Dot(i));
            EXPECT_FALSE(dc->Dragging()) << "dot " << i;
            move(At_Dot(i) + Vec2{30, 0});
            EXPECT_EQ(Live()->segmentCount(), 0u) << "dot " << i;
            up(At_Dot(i));
        }
    }
}

TEST_F(Dots, ALineUnderWayJoinsNothingWhileAPopupIsOpen) {
    Build(2);
    down(At_Dot(1));
    back();  // the exit popup opens over the line in hand
    ASSERT_TRUE(game::PopupOpen);
    Move_Over(1, 3);
    EXPECT_EQ(Fixed()->segmentCount(), 0u);
    EXPECT_EQ(dc->Current_Dot(), 1);
    EXPECT_EQ(audio().countPlayed("Join_Dot_SFX.mp3"), 0);
    up(At_Dot(3));
    EXPECT_FALSE(dc->Dragging());
    EXPECT_EQ(Live()->segmentCount(), 0u);
}

TEST_F(Dots, TheNextButtonWorksOnce) {
    Build(2);
    Close_Figure();
    advance(3.1);
    audio().clear();
    Tap_On(Next_Btn());
    Tap_On(Next_Btn());
    EXPECT_EQ(Next_Btn()->tag(), 1);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 1);
    EXPECT_EQ(game::Dot_Connect_Shape, 3);
}

TEST_F(Dots, TheNextButtonTakesNoTapWhileHidden) {
    Build(1);
    Tap_On(Next_Btn());
    EXPECT_EQ(game::Dot_Connect_Shape, 1);
    EXPECT_EQ(Next_Btn()->tag(), -1);
}

TEST_F(Dots, InputIsOffForTheFirstSecond) {
    game::Dot_Connect_Shape = 1;
    dc = Open<DotConnect>();
    advance(0.5);
    down(At_Dot(1));
    EXPECT_FALSE(dc->Dragging());
    up(At_Dot(1));
    advance(0.55);
    down(At_Dot(1));
    EXPECT_TRUE(dc->Dragging());
}

}  // namespace

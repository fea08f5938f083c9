// Exact end states, time carried through composites, repeats and call-backs that change the
// world under the action that runs them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/layer.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace eng;

using Actions = qbtest::NodeFixture;

// Runs actions on the fixture's node, lets time pass and compares the state the node ends in,
// often with exact equality. Time passes either in small frames, through advance and frames, or in
// one long step given straight to director().frame. The node keeps its state within a test, so a
// later action starts from where the earlier one left it. Call-backs in sequences act as probes:
// they count, record their order, or stop and remove the node that is running them.
TEST_F(Actions, RotateByQuarterTurnsLandsExactlyOnFullTurn) {
    // Four turns of 90 in 0.25 s each end at 360 after 1.0 s; the 1.5 s leaves room, and EXPECT_EQ
    // allows no rounding left over from the passes.
    node->run(repeat(rotateBy(0.25f, 90), 4));
    advance(1.5);
    EXPECT_EQ(node->rotation(), 360.0f);
    // The angle is not folded back at a full turn, so this goes from 360 to 450.
    node->run(rotateBy(0.3f, 90));
    advance(0.5);
    EXPECT_EQ(node->rotation(), 450.0f);
}

TEST_F(Actions, RotateToTakesTheShortestWay) {
    node->setRotation(350);
    // The short way from 350 to 10 is +20, about 360 at half time; the long way, -340, would be
    // well below 350 by then.
    node->run(rotateTo(1.0f, 10));
    advance(0.5);
    EXPECT_GT(node->rotation(), 350.0f) << "turns forward through 360, not back through 180";
    advance(1.0);
    // fmod accepts an end held as 370 as well as one held as 10.
    EXPECT_NEAR(std::fmod(node->rotation(), 360.0f), 10.0f, 1e-3f);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtExactlyOne) {
    const std::pair<const char*, float (*)(float)> curves[] = {
        {"backIn", ease::backIn}, {"backOut", ease::backOut}, {"backInOut", ease::backInOut},
        {"bounceOut", ease::bounceOut}, {"sineInOut", ease::sineInOut}};
    for (const auto& [name, f] : curves) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(f(0.0f), 0.0f, 1e-6f);
        EXPECT_EQ(f(1.0f), 1.0f);
    }
}

TEST_F(Actions, ShortDurationsFinishInOneStepWithTheExactEndValue) {
    // Each of these is shorter than a frame of 1/60 s, and zero leaves no duration to divide the
    // elapsed time by.
    for (float d : {0.0f, 0.0001f, 0.01f}) {
        SCOPED_TRACE(d);
        node->setPosition(0.1f, 0.2f);
        node->run(moveTo(d, {0.3f, 0.7f}));
        frames(2);  // started this frame, stepped on the next
        EXPECT_EQ(node->position(), Vec2(0.3f, 0.7f));
        EXPECT_EQ(node->runningActionCount(), 0);
    }
}

TEST_F(Actions, EasedFadeNeverWrapsUnderOvershoot) {
    node->setOpacity(200);
    // The back curve passes 1 before it settles. At 1.1 the fade would reach 200 + 55 * 1.1 =
    // 260.5, which cut to eight bits would show as 4, so the loop checks each frame and not just
    // the end.
    node->run(easeBackOut(fadeTo(1.0f, 255)));
    for (int i = 0; i < 70; ++i) {
        frames(1);
        ASSERT_GE(node->opacity(), 200);
    }
    EXPECT_EQ(node->opacity(), 255);
}

TEST_F(Actions, RunningCountIncludesDelaysAndForevers) {
    node->run(delay(0.5f));
    node->run(forever(rotateBy(1, 10)));
    EXPECT_EQ(node->runningActionCount(), 2);
    advance(1.0);
    EXPECT_EQ(node->runningActionCount(), 1);
    node->stopAllActions();
    EXPECT_EQ(node->runningActionCount(), 0);
}

TEST_F(Actions, RepeatMinusOneCountsIterationsAndRelativeMovesRestartFromWhereTheyAre) {
    // As an unsigned count, -1 is 4294967295 passes, so the action is still running after ten of
    // them.
    const std::uint32_t minusOne = static_cast<std::uint32_t>(-1);
    node->run(repeat(moveBy(0.1f, {10, 0}), minusOne));
    advance(1.0);
    // The tolerance allows for one whole pass of 10 more or less, as frames need not line up with
    // the passes.
    EXPECT_NEAR(node->positionX(), 100, 10.01f);
    EXPECT_EQ(node->runningActionCount(), 1);
    node->stopAllActions();
    node->setPosition(0, 0);
    // The jump's arc comes back to its own height, so a pass adds (0, 5) and then (5, 0); three
    // passes give (15, 15).
    node->run(repeat(sequence(moveBy(0.05f, {0, 5}), jumpBy(0.05f, {5, 0}, 20, 1)), 3));
    advance(1.0);
    EXPECT_EQ(node->position(), Vec2(15, 15));
}

TEST_F(Actions, RepeatedInstantActionRunsOncePerFrameInsteadOfSpinning) {
    int calls = 0;
    // A call takes no time, so passes that went on until the frame's time was used up would never
    // end.
    node->run(repeat(call([&] { ++calls; }), static_cast<std::uint32_t>(-1)));
    frames(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(Actions, ALongFrameStepsThroughEveryPartInOrder) {
    std::vector<char> order;
    node->run(sequence(call([&] { order.push_back('a'); }), delay(0.01f), call([&] { order.push_back('b'); }),
                       moveBy(0.2f, {50, 0}), call([&] { order.push_back('c'); }), delay(5),
                       call([&] { order.push_back('d'); })));
    // The parts before delay(5) need 0.01 + 0.2 = 0.21 s of this one step; the rest goes into that
    // delay, so 'd' is not reached.
    director().frame(1.0f);
    EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'c'}));
    EXPECT_EQ(node->positionX(), 50);
}

TEST_F(Actions, ACallBackThatStopsItsNodeStopsTheRestOfTheSequence) {
    int after = 0;
    node->run(sequence(call([&] { node->stopAllActions(); }), call([&] { ++after; })));
    advance(0.2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->runningActionCount(), 0);
}

TEST_F(Actions, ACallBackThatRemovesItsNodeIsSafeAndNothingAfterItFires) {
    int after = 0;
    // The handle is taken while the node lives, because removal destroys it and the plain pointer
    // must not be used afterwards.
    NodeHandle<Node> h = node->handle();
    node->run(sequence(call([&] { node->removeFromParent(); }), call([&] { ++after; })));
    // A second action, still waiting when the node goes, must not fire later either.
    node->run(sequence(delay(0.05f), call([&] { ++after; })));
    advance(0.5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(h.get(), nullptr);
}

TEST_F(Actions, SpawnEndsWithItsLongestPart) {
    node->run(sequence(spawn(moveBy(0.1f, {10, 0}), scaleTo(0.3f, 2)), call([&] { node->setTag(1); })));
    // At 0.2 s the move is over but the 0.3 s scale is not, so the call after the spawn has not
    // set the tag.
    advance(0.2);
    EXPECT_EQ(node->tag(), -1);
    advance(0.2);
    EXPECT_EQ(node->tag(), 1);
    EXPECT_EQ(node->scale(), 2.0f);
}

TEST_F(Actions, ActionsOfANodeOutsideTheRunningSceneWaitUntilItJoins) {
    auto loose = Node::create();
    loose->run(moveBy(0.1f, {10, 0}));
    advance(0.5);
    EXPECT_EQ(loose->positionX(), 0);
    // The move hands the node to the scene and leaves loose empty, so the checks go on through the
    // returned pointer.
    Node* joined = scene()->addChild(std::move(loose));
    advance(0.5);
    EXPECT_EQ(joined->positionX(), 10);
}

}  // namespace

// One-shot, repeating and per-frame calls, re-entrancy, and lifetime with their node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace eng;

using Timers = qbtest::NodeFixture;

TEST_F(Timers, AOneShotCanReArmItselfFromInside) {
    int calls = 0;
    // Capturing the std::function by reference lets the call pass itself to scheduleOnce again. It
    // runs near 0.5, 1.0, 1.5 and 2.0 s; the extra 0.05 s leaves a few frames for rounding, and a
    // fifth call is still pending at the end.
    std::function<void()> tick = [&] {
        ++calls;
        node->scheduleOnce("tick", 0.5f, tick);
    };
    node->scheduleOnce("tick", 0.5f, tick);
    advance(2.05);
    EXPECT_EQ(calls, 4);
}

TEST_F(Timers, SchedulingAPendingKeyAgainReplacesIt) {
    std::vector<std::string> fired;
    node->scheduleOnce("enable", 1.0f, [&] { fired.push_back("first"); });
    advance(0.5);
    // Due at 0.5 + 1.0 = 1.5 s. The check at 1.3 s comes after the first call's 1.0 s has passed,
    // so silence there proves the replacement, and by 1.6 s only the second has fired.
    node->scheduleOnce("enable", 1.0f, [&] { fired.push_back("second"); });
    advance(0.8);
    EXPECT_TRUE(fired.empty()) << "the later call counts from its own scheduling";
    advance(0.3);
    EXPECT_EQ(fired, (std::vector<std::string>{"second"}));
}

TEST_F(Timers, DelayZeroFiresOnTheNextFrame) {
    std::uint64_t scheduledIn = 0, firedIn = 0;
    node->scheduleOnce("start", 0.0f, [&] {
        // The inner call has to be made from within a running callback, since that is where it
        // could fire too early, in the same frame.
        scheduledIn = director().frameNumber();
        node->scheduleOnce("now", 0.0f, [&] { firedIn = director().frameNumber(); });
    });
    frames(3);
    EXPECT_EQ(firedIn, scheduledIn + 1);
}

TEST_F(Timers, RepeatingCallsStartAfterOneIntervalAndFireAtMostOnceAFrame) {
    int slow = 0, fast = 0;
    node->scheduleEvery("slow", 0.5f, [&](float) { ++slow; });
    node->scheduleEvery("fast", 0.001f, [&](float) { ++fast; });
    const std::uint64_t start = director().frameNumber();
    advance(0.4);
    EXPECT_EQ(slow, 0);
    advance(0.7);
    EXPECT_EQ(slow, 2);
    // Shorter than a frame: once in every frame since it was scheduled, never more.
    EXPECT_EQ(fast, static_cast<int>(director().frameNumber() - start));
}

TEST_F(Timers, ARepeatingCallCanUnscheduleAndRescheduleItselfFromInside) {
    int calls = 0;
    node->scheduleEvery("r", 0.1f, [&](float) {
        if (++calls == 3) node->unschedule("r");
    });
    advance(1.0);
    EXPECT_EQ(calls, 3);
    int other = 0;
    node->scheduleEvery("s", 0.1f, [&](float) {
        ++other;
        // Replaces the callback that is running, under its own key. The first firing near 0.1 s
        // adds 1; the new interval puts the next near 0.4 s, adding 10, and the one after near 0.7
        // s, past the last check at 0.5 s.
        node->scheduleEvery("s", 0.3f, [&](float) { other += 10; });
    });
    advance(0.15);
    EXPECT_EQ(other, 1);
    advance(0.35);
    EXPECT_EQ(other, 11);
}

TEST_F(Timers, CallsDueInTheSameFrameFireInSchedulingOrder) {
    std::string order;
    auto* other = scene()->addChild(Node::create());
    // Keys and nodes are interleaved so that sorting by key (abc) or grouping by node (bca) would
    // give another string.
    node->scheduleOnce("b", 0.2f, [&] { order += 'b'; });
    other->scheduleOnce("a", 0.2f, [&] { order += 'a'; });
    node->scheduleOnce("c", 0.2f, [&] { order += 'c'; });
    advance(0.3);
    EXPECT_EQ(order, "bac");
}

TEST_F(Timers, PerFrameCallbacksGetTheFrameTime) {
    std::vector<float> dts;
    node->scheduleUpdate([&](float dt) { dts.push_back(dt); });
    frames(3);
    ASSERT_EQ(dts.size(), 3u);
    EXPECT_NEAR(dts[0], 1.0f / 60.0f, 1e-6f);
    node->unscheduleUpdate();
    frames(2);
    EXPECT_EQ(dts.size(), 3u);
}

TEST_F(Timers, EverythingANodeScheduledDiesWithIt) {
    struct Counts {
        int once = 0, every = 0, frame = 0;
    } removed, kept;
    auto* child = node->addChild(Node::create());
    auto* sibling = node->addChild(Node::create());
    for (Node* n : {child, sibling}) {
        Counts& c = n == child ? removed : kept;
        n->scheduleOnce("x", 0.1f, [&c] { ++c.once; });
        n->scheduleEvery("y", 0.1f, [&c](float) { ++c.every; });
        n->scheduleUpdate([&c](float) { ++c.frame; });
    }
    child->removeFromParent();
    advance(0.5);
    EXPECT_EQ(removed.once + removed.every + removed.frame, 0);
    // The same three on a node that stays all fire.
    EXPECT_EQ(kept.once, 1);
    // A fifth firing would fall right at the 0.5 s limit, where rounding may push it out, so four
    // are enough.
    EXPECT_GE(kept.every, 4);
    EXPECT_EQ(kept.frame, 30);
}

}  // namespace

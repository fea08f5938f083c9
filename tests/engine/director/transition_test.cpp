// Scene replacement: both scenes live through a fade, the old one dies with its callbacks
// unfired, overlapping replacements are refused, and the frame loop pauses cleanly.
#include <gtest/gtest.h>

#include "engine/director/transition.h"
#include "engine/scene/layer.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace eng;

class Ticking : public Layer {
public:
    int ticks = 0;
    int lateCalls = 0;
    Ticking() {
        scheduleEvery("tick", 0.1f, [this](float) { ++ticks; });
        scheduleOnce("late", 1.5f, [this] { ++lateCalls; });
    }
};

class FirstScene : public Ticking {};
class SecondScene : public Ticking {};
class ThirdScene : public Ticking {};

template <class L>
std::unique_ptr<Scene> sceneOf(L** out = nullptr) {
    auto s = Scene::create();
    L* l = s->addChild(std::make_unique<L>());
    if (out) *out = l;
    return s;
}

class Transitions : public qbtest::EngineFixture {};

TEST_F(Transitions, DuringAFadeBothScenesRunThenTheOldOneDiesUnfired) {
    FirstScene* first = nullptr;
    run(sceneOf<FirstScene>(&first));
    NodeHandle<FirstScene> oldHandle = first->handle<FirstScene>();
    advance(0.5);
    SecondScene* second = nullptr;
    ASSERT_TRUE(director().replaceScene(sceneOf<SecondScene>(&second), Transition::fade(1.0f)));
    const int firstTicks = first->ticks;
    advance(0.5);
    EXPECT_GT(first->ticks, firstTicks) << "the outgoing scene keeps running";
    EXPECT_GT(second->ticks, 0) << "the incoming scene runs from the start";
    advance(0.6);
    EXPECT_EQ(oldHandle.get(), nullptr);
    EXPECT_EQ(director().runningScene()->rootLayer(), second);
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].fields["name"], "SecondScene");
    EXPECT_EQ(scenes[1].fields["transition"], "fade");
    const auto running = traced("running");
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[1].fields["name"], "SecondScene");
    EXPECT_NEAR(running[1].t - scenes[1].t, 1.0, 0.05);
}

TEST_F(Transitions, ASecondReplacementDuringATransitionIsIgnored) {
    run(sceneOf<FirstScene>());
    SecondScene* second = nullptr;
    ASSERT_TRUE(director().replaceScene(sceneOf<SecondScene>(&second), Transition::fade(1.0f)));
    advance(0.3);
    EXPECT_FALSE(director().replaceScene(sceneOf<ThirdScene>(), Transition::fade(1.0f)));
    EXPECT_TRUE(logged("already under way"));
    advance(1.5);
    EXPECT_EQ(director().runningScene()->rootLayer(), second);
    EXPECT_EQ(second->lateCalls, 1) << "the half-entered scene was kept, timers and all";
}

TEST_F(Transitions, AZeroLengthReplacementSwapsOnTheNextFrame) {
    run(sceneOf<FirstScene>());
    SecondScene* second = nullptr;
    director().replaceScene(sceneOf<SecondScene>(&second), Transition::fade(0));
    EXPECT_NE(director().runningScene()->rootLayer(), second);
    frames(1);
    EXPECT_EQ(director().runningScene()->rootLayer(), second);
    EXPECT_FALSE(director().inTransition());
}

TEST_F(Transitions, TileFadesDrawTheOldSceneOffscreen) {
    for (TransitionKind kind : {TransitionKind::TilesDown, TransitionKind::TilesUp, TransitionKind::TilesDiagonal}) {
        run(sceneOf<FirstScene>());
        director().replaceScene(sceneOf<SecondScene>(), Transition::tiles(kind));
        advance(0.5);
        int offscreen = 0;
        for (const auto& c : director().buildDrawList().commands())
            offscreen += c.kind == DrawCommand::Kind::EndOffscreen;
        EXPECT_EQ(offscreen, 1);
        advance(0.6);
        EXPECT_FALSE(director().inTransition());
    }
}

TEST_F(Transitions, StoppingTheLoopPausesEverythingAndTheRestartExcludesThePause) {
    FirstScene* first = nullptr;
    run(sceneOf<FirstScene>(&first));
    advance(0.5);
    const int ticks = first->ticks;
    const double time = director().gameTime();
    director().stopLoop();
    frames(600);  // ten seconds of wall time pass on the virtual clock
    EXPECT_EQ(first->ticks, ticks);
    EXPECT_EQ(director().gameTime(), time);
    director().startLoop();
    frames(1);
    EXPECT_NEAR(director().frameTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_EQ(first->lateCalls, 0);
}

TEST_F(Transitions, FrameTimeIsNeverZero) {
    run(sceneOf<FirstScene>());
    director().frame(0.0f);
    EXPECT_GT(director().frameTime(), 0.0f);
}

}  // namespace

// Scene replacement: during a fade only the incoming scene runs and hears input while the
// outgoing one is drawn, frozen, and dies with its callbacks unfired; starting a scene turns
// input on; a replacement asked for during a change waits for its end (the latest request
// wins); and the frame loop pauses cleanly.
#include <gtest/gtest.h>

#include <string>

#include "engine/action/actions.h"
#include "engine/director/transition.h"
#include "engine/input/dispatcher.h"
#include "engine/media/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace eng;

constexpr Color3 kRed{255, 0, 0};
constexpr Color3 kBlue{0, 0, 255};

// A layer that counts what runs on it, drawn as a full-screen rectangle of its colour.
class Ticking : public Layer {
public:
    int ticks = 0;
    int lateCalls = 0;
    explicit Ticking(Color3 color = kWhite) {
        addChild(ColorRect::create(color));
        scheduleEvery("tick", 0.1f, [this](float) { ++ticks; });
        scheduleOnce("late", 1.5f, [this] { ++lateCalls; });
    }
};

class FirstScene : public Ticking {
public:
    FirstScene() : Ticking(kRed) {}
};
class SecondScene : public Ticking {
public:
    SecondScene() : Ticking(kBlue) {}
};
class ThirdScene : public Ticking {};
class FourthScene : public Ticking {};

// A layer whose listeners write what they hear into a shared log: "<id>b", "<id>e", "<id>k".
class Ear : public Layer {
public:
    Ear(std::string& log, char id) {
        TouchListener t;
        t.onBegan = [&log, id](const Touch&) {
            log += {id, 'b'};
            return true;
        };
        t.onEnded = [&log, id](const Touch&) { log += {id, 'e'}; };
        listen(std::move(t));
        KeyListener k;
        k.onReleased = [&log, id](Key) { log += {id, 'k'}; };
        listen(std::move(k));
    }
};

// Switches input off as it starts running, as a screen with an opening animation does.
class HoldsInputOff : public Layer {
public:
    void onEnter() override {
        Layer::onEnter();
        events().setEnabled(false);
    }
};

template <class L, class... A>
std::unique_ptr<Scene> sceneOf(L** out, A&&... args) {
    auto s = Scene::create();
    L* l = s->addChild(std::make_unique<L>(std::forward<A>(args)...));
    if (out) *out = l;
    return s;
}

class Transitions : public qbtest::EngineFixture {
protected:
    /// Whether this frame's picture has a vertex of this colour.
    bool draws(Color3 c) {
        for (const Vertex& v : director().buildDrawList().vertices())
            if (v.color.r == c.r && v.color.g == c.g && v.color.b == c.b) return true;
        return false;
    }
};

TEST_F(Transitions, DuringAFadeOnlyTheIncomingSceneRunsTheOldOneIsDrawnThenDiesUnfired) {
    FirstScene* first = nullptr;
    run(sceneOf<FirstScene>(&first));
    NodeHandle<FirstScene> oldHandle = first->handle<FirstScene>();
    advance(0.5);
    SecondScene* second = nullptr;
    ASSERT_TRUE(director().replaceScene(sceneOf<SecondScene>(&second), Transition::fade(1.0f)));
    const int firstTicks = first->ticks;
    advance(0.25);
    EXPECT_TRUE(draws(kRed)) << "the first half of a fade shows the outgoing scene";
    EXPECT_FALSE(draws(kBlue));
    advance(0.25);
    EXPECT_EQ(first->ticks, firstTicks) << "nothing of the outgoing scene runs any more";
    EXPECT_GT(second->ticks, 0) << "the incoming scene runs from the start";
    advance(0.25);
    EXPECT_TRUE(draws(kBlue));
    EXPECT_FALSE(draws(kRed));
    ASSERT_TRUE(oldHandle);
    EXPECT_EQ(first->lateCalls, 0);  // due 1.5 s after its build, inside the fade
    advance(0.35);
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

TEST_F(Transitions, TheOutgoingScenesPendingCallsNeverFireOnceItsReplacementStarts) {
    // The outgoing layer holds input off for 0.5 s (a timed re-enable, an action's call-back
    // and a per-frame callback pending) and asks to leave; the incoming screen holds input off
    // for its own opening, which the old re-enable must not cut short.
    auto s = Scene::create();
    Node* old = s->addChild(Layer::create());
    run(std::move(s));
    int oldCalls = 0;
    events().setEnabled(false);
    old->scheduleOnce("Touch_Enable", 0.5f, [&] {
        ++oldCalls;
        events().setEnabled(true);
    });
    old->run(sequence(delay(0.3f), call([&] { ++oldCalls; })));
    old->scheduleUpdate([&](float) { ++oldCalls; });
    frames(1);
    oldCalls = 0;
    director().replaceScene(sceneOf<HoldsInputOff>(nullptr), Transition::fade(1.0f));
    advance(1.2);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_FALSE(events().isEnabled()) << "the incoming screen still holds input off";
}

TEST_F(Transitions, DuringAFadeInputGoesToTheIncomingSceneOnly) {
    std::string log;
    run(sceneOf<Ear>(nullptr, log, 'O'));
    down({5, 5});  // claimed by the outgoing scene, still down when the change starts
    director().replaceScene(sceneOf<Ear>(nullptr, log, 'N'), Transition::fade(1.0f));
    up({5, 5});
    advance(0.3);
    tap({5, 5});
    back();
    EXPECT_TRUE(director().inTransition());
    EXPECT_EQ(log, "ObNbNeNk") << "nothing reaches the outgoing scene, not even its own touch's end";
}

TEST_F(Transitions, StartingASceneTurnsInputOnBuildingOneDoesNot) {
    struct Case {
        const char* what;
        Transition transition;
        bool holdsOff;   // the incoming scene switches input off as it starts
        bool onAtOnce;   // input on right after the request
        bool onAfter;    // input on once the change has ended
    };
    const Case cases[] = {
        {"fade: on as the fade starts", Transition::fade(0.5f), false, true, true},
        {"no transition: on at the swap, a frame later", Transition::none(), false, false, true},
        {"the incoming scene's own onEnter wins", Transition::fade(0.5f), true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(sceneOf<Layer>(nullptr));
        events().setEnabled(false);  // the running scene left input off
        auto next = c.holdsOff ? sceneOf<HoldsInputOff>(nullptr) : sceneOf<Layer>(nullptr);
        EXPECT_FALSE(events().isEnabled()) << "building a scene changes nothing outside it";
        director().replaceScene(std::move(next), c.transition);
        EXPECT_EQ(events().isEnabled(), c.onAtOnce);
        advance(0.7);
        EXPECT_FALSE(director().inTransition());
        EXPECT_EQ(events().isEnabled(), c.onAfter) << "the end of a transition leaves the switch alone";
    }
}

TEST_F(Transitions, AReplacementDuringATransitionStartsWhenItEndsAndTheLatestRequestWins) {
    run(sceneOf<FirstScene>(nullptr));
    SecondScene* second = nullptr;
    ASSERT_TRUE(director().replaceScene(sceneOf<SecondScene>(&second), Transition::fade(1.0f)));
    advance(0.3);
    ThirdScene* third = nullptr;
    ASSERT_TRUE(director().replaceScene(sceneOf<ThirdScene>(&third), Transition::none()));
    NodeHandle<ThirdScene> thirdHandle = third->handle<ThirdScene>();
    advance(0.2);
    FourthScene* fourth = nullptr;
    ASSERT_TRUE(director().replaceScene(sceneOf<FourthScene>(&fourth), Transition::fade(0.5f)));
    EXPECT_TRUE(logged("still waiting"));
    EXPECT_EQ(director().runningScene()->rootLayer(), second) << "the running fade goes on";
    advance(0.2);
    EXPECT_EQ(thirdHandle.get(), nullptr) << "the dropped waiting scene is destroyed";
    EXPECT_EQ(fourth->ticks, 0) << "a waiting scene does not run";
    advance(0.35);  // the first fade has ended; the waiting one has started
    EXPECT_EQ(director().runningScene()->rootLayer(), fourth);
    EXPECT_TRUE(director().inTransition());
    NodeHandle<SecondScene> secondHandle = second->handle<SecondScene>();
    advance(0.6);
    EXPECT_FALSE(director().inTransition());
    EXPECT_EQ(secondHandle.get(), nullptr);
    EXPECT_GT(fourth->ticks, 0);
    std::vector<std::string> started, ended;
    for (const auto& l : traced("scene")) started.push_back(l.fields["name"]);
    for (const auto& l : traced("running")) ended.push_back(l.fields["name"]);
    EXPECT_EQ(started, (std::vector<std::string>{"FirstScene", "SecondScene", "FourthScene"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"FirstScene", "SecondScene", "FourthScene"}));
    const auto scenes = traced("scene");
    EXPECT_NEAR(scenes[2].t - scenes[1].t, 1.0, 0.05) << "traced when it starts, not when asked for";
    EXPECT_EQ(scenes[2].fields["duration"], 0.5);
}

TEST_F(Transitions, RunningASceneDropsTheChangeUnderWayAndTheOneWaiting) {
    run(sceneOf<FirstScene>(nullptr));
    SecondScene* second = nullptr;
    director().replaceScene(sceneOf<SecondScene>(&second), Transition::fade(1.0f));
    ThirdScene* third = nullptr;
    director().replaceScene(sceneOf<ThirdScene>(&third), Transition::fade(1.0f));
    advance(0.3);
    NodeHandle<SecondScene> secondHandle = second->handle<SecondScene>();
    NodeHandle<ThirdScene> thirdHandle = third->handle<ThirdScene>();
    FourthScene* fourth = nullptr;
    director().runScene(sceneOf<FourthScene>(&fourth));
    EXPECT_FALSE(director().inTransition());
    frames(1);
    EXPECT_EQ(secondHandle.get(), nullptr);
    EXPECT_EQ(thirdHandle.get(), nullptr);
    EXPECT_EQ(director().runningScene()->rootLayer(), fourth);
    advance(1.5);
    EXPECT_EQ(director().runningScene()->rootLayer(), fourth) << "nothing was left to start later";
}

TEST_F(Transitions, AZeroLengthReplacementSwapsOnTheNextFrame) {
    run(sceneOf<FirstScene>(nullptr));
    SecondScene* second = nullptr;
    director().replaceScene(sceneOf<SecondScene>(&second), Transition::fade(0));
    EXPECT_NE(director().runningScene()->rootLayer(), second);
    frames(1);
    EXPECT_EQ(director().runningScene()->rootLayer(), second);
    EXPECT_FALSE(director().inTransition());
}

// A scene showing one picture of its own.
std::unique_ptr<Scene> pictureScene(const std::string& key) {
    static const std::uint8_t px[4 * 4 * 4] = {};
    auto s = Scene::create();
    s->addChild(Sprite::create(textures().fromPixels(key, px, 4, 4)));
    return s;
}

TEST_F(Transitions, TheOldScenesPicturesAreReleasedWhenItsReplacementEnds) {
    struct Case {
        const char* how;
        void (*replace)(Director&);
        double wait;  // seconds until the replacement has ended
    };
    const Case cases[] = {
        {"run at once (--open after the loading screen)",
         [](Director& d) { d.runScene(pictureScene("new")); }, 0},
        {"replaced without a transition", [](Director& d) { d.replaceScene(pictureScene("new"), Transition::none()); },
         1.0 / 60},
        {"replaced through a zero fade", [](Director& d) { d.replaceScene(pictureScene("new"), Transition::fade(0)); },
         1.0 / 60},
        {"replaced through a fade", [](Director& d) { d.replaceScene(pictureScene("new"), Transition::fade(0.5f)); },
         0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        textures().clear();
        run(pictureScene("old"));
        ASSERT_EQ(textures().size(), 1u);
        c.replace(director());
        advance(c.wait);
        frames(1);
        EXPECT_FALSE(director().inTransition());
        EXPECT_EQ(textures().size(), 1u) << "only the new scene's picture is held";
        EXPECT_EQ(textures().fromPixels("new", nullptr, 0, 0) != nullptr, true);
    }
}

TEST_F(Transitions, TileFadesDrawTheOldSceneOffscreen) {
    for (TransitionKind kind : {TransitionKind::TilesDown, TransitionKind::TilesUp, TransitionKind::TilesDiagonal}) {
        run(sceneOf<FirstScene>(nullptr));
        director().replaceScene(sceneOf<SecondScene>(nullptr), Transition::tiles(kind));
        advance(0.5);
        int offscreen = 0;
        for (const auto& c : director().buildDrawList().commands())
            offscreen += c.kind == DrawCommand::Kind::EndOffscreen;
        EXPECT_EQ(offscreen, 1);
        EXPECT_TRUE(draws(kRed)) << "the old scene, frozen, is still drawn into the tiles";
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
    run(sceneOf<FirstScene>(nullptr));
    director().frame(0.0f);
    EXPECT_GT(director().frameTime(), 0.0f);
}

}  // namespace

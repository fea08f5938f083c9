// Who hears a touch: claiming, swallowing and the global switch. Input during a scene change
// and the switch at a scene's start are tested with the director (tests/engine/director).
#include <gtest/gtest.h>

#include <string>

#include "engine/input/dispatcher.h"
#include "engine/scene/layer.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace eng;

// A layer that logs what its listener hears into a shared string.
class Ear : public Layer {
public:
    Ear(std::string& log, char id, bool claim, bool swallow) {
        TouchListener l;
        l.swallow = swallow;
        l.onBegan = [&log, id, claim](const Touch&) {
            log += id;
            log += 'b';
            return claim;
        };
        l.onMoved = [&log, id](const Touch&) { log += id, log += 'm'; };
        l.onEnded = [&log, id](const Touch&) { log += id, log += 'e'; };
        listen(std::move(l));
    }
};

class TouchRouting : public qbtest::EngineFixture {
protected:
    std::string log;
    void build(bool topClaims, bool topSwallows) {
        auto scene = Scene::create();
        scene->addChild(std::make_unique<Ear>(log, 'B', true, false), 0);
        scene->addChild(std::make_unique<Ear>(log, 'T', topClaims, topSwallows), 1);
        run(std::move(scene));
    }
};

TEST_F(TouchRouting, ClaimingDoesNotHideTheTouchSwallowingDoes) {
    struct Case {
        bool claims, swallows;
        const char* expected;
    };
    const Case cases[] = {
        {true, false, "TbBbTmBmTeBe"},
        {true, true, "TbTmTe"},
        {false, true, "TbBbBmBe"},  // swallowing only counts for a claimed touch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        log.clear();
        build(c.claims, c.swallows);
        down({100, 100});
        move({110, 110});
        up({110, 110});
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchRouting, TheGlobalSwitchDropsInputAndQueuesNothing) {
    build(true, false);
    events().setEnabled(false);
    tap({10, 10});
    back();
    events().setEnabled(true);
    frames(2);
    EXPECT_EQ(log, "");
    tap({10, 10});
    EXPECT_EQ(log, "TbBbTeBe");
}

TEST_F(TouchRouting, OneFingerAtATime) {
    build(true, true);
    down({10, 10});
    down({20, 20});  // a second finger while the first is down
    up({10, 10});
    EXPECT_EQ(log, "TbTe");
}

class KeysAndTilt : public Layer {
public:
    std::string heard;
    KeysAndTilt() {
        KeyListener k;
        k.onReleased = [this](Key key) { heard += "key" + std::to_string(static_cast<int>(key)) + " "; };
        listen(std::move(k));
        AccelListener a;
        a.onAccel = [this](const Acceleration& acc) { heard += acc.x > 0 ? "right " : "left "; };
        listen(std::move(a));
    }
};

TEST_F(TouchRouting, BackKeyAndTiltReachTheirListenersTiltOnlyWhenSwitchedOn) {
    KeysAndTilt* layer = runLayer<KeysAndTilt>();
    back();
    tilt(0.5, 0, 0);
    events().setAccelerometerEnabled(true);
    tilt(-0.5, 0, 0);
    EXPECT_EQ(layer->heard, "key6 left ");
}

}  // namespace

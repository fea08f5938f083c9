// Push buttons: the phases of a touch, hits through transformed parents, swallowing, the
// disabled state and the pressed look.
#include <gtest/gtest.h>

#include "engine/scene/button.h"
#include "widget_fixture.h"

namespace {

using namespace eng;

// Sends touches at screen points to a button on a turned and scaled parent and checks what it
// reports, shows and lets through. build() puts a listening backdrop below the button and records
// every touch phase as one letter, so a whole gesture is compared as a short string such as "BME".
// Touches the button does not take are seen in the backdrop's own record. Cases share the recorded
// string unless they clear it, and a gesture has to end with up() before the next begins.
char letter(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return 'B';
        case TouchPhase::Moved: return 'M';
        case TouchPhase::EndedInside: return 'E';
        case TouchPhase::Cancelled: return 'C';
    }
    return '?';
}

class ButtonTest : public qbtest::WidgetFixture {
protected:
    std::string phases;
    qbtest::Backdrop* below = nullptr;

    // A backdrop listener under a button on a parent turned by 90 degrees and scaled by 2 at
    // (300, 500): the 100 x 60 picture covers x 240..360, y 400..600 on screen.
    Button* build(ButtonDef def = {}) {
        below = layer->addChild(std::make_unique<qbtest::Backdrop>());
        Node* parent = layer->addChild(Node::create());
        parent->setPosition(300, 500);
        parent->setRotation(90);
        parent->setScale(2);
        // Only the normal picture gets a default, so a test can pass a definition with just the
        // fields it cares about. The touch callback is always replaced by the recorder.
        if (def.normal.empty()) def.normal = "btn.png";
        def.onTouch = [this](Button&, TouchPhase p) { phases += letter(p); };
        return parent->addChild(Button::create(def));
    }
};

TEST_F(ButtonTest, PhasesFollowTheFingerThroughTheParentsTransform) {
    // It lies 80 above the parent's centre. Undoing the scale and the turn makes that 40 along the
    // picture's 100-wide side, within its half of 50; unturned, the box would end at y 560.
    const Vec2 inside{300, 580};   // inside only because the parent is turned
    const Vec2 outside{350, 620};  // inside the unturned box, outside the turned one
    enum Op { Down, Move, Up };
    struct Step {
        Op op;
        Vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* expected;
    };
    // A touch belongs to the button only if it began there: leaving and returning still ends in E,
    // letting go outside gives C, and a touch that slides in from outside reports nothing at all.
    const Case cases[] = {
        {"tap", {{Down, inside}, {Up, inside}}, "BE"},
        {"released outside", {{Down, inside}, {Move, outside}, {Up, outside}}, "BMC"},
        {"out and back in", {{Down, inside}, {Move, outside}, {Move, inside}, {Up, inside}}, "BMME"},
        {"began outside", {{Down, outside}, {Move, inside}, {Up, inside}}, ""},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        phases.clear();
        for (const Step& s : c.steps) {
            if (s.op == Down) down(s.at);
            if (s.op == Move) move(s.at);
            if (s.op == Up) up(s.at);
        }
        EXPECT_EQ(phases, c.expected);
    }
}

TEST_F(ButtonTest, SwallowsTheTouchesThatHitItOnly) {
    build();
    // The parent's position is the centre of the button, so this hits; (100, 100) is clear of the
    // button and reaches the backdrop.
    tap({300, 500});
    EXPECT_EQ(below->heard, "") << "the listener below must not hear a touch on the button";
    tap({100, 100});
    EXPECT_EQ(below->heard, "be");
}

TEST_F(ButtonTest, DisabledKeepsItsNormalLookAndLetsTouchesThrough) {
    ButtonDef def;
    def.pressed = "btn_down.png";
    Button* b = build(def);
    b->setEnabled(false);
    EXPECT_EQ(b->pictureName(), "btn.png");
    tap({300, 500});
    EXPECT_EQ(phases, "");
    EXPECT_EQ(below->heard, "be");
    // The same button is enabled again, which shows that being disabled leaves nothing behind: the
    // full press works and the normal picture returns on release.
    b->setEnabled(true);
    down({300, 500});
    EXPECT_EQ(b->pictureName(), "btn_down.png") << "held down, the pressed picture shows";
    up({300, 500});
    EXPECT_EQ(b->pictureName(), "btn.png");
    EXPECT_EQ(phases, "BE");
}

TEST_F(ButtonTest, ZoomOnPressGrowsTheDrawingNotTheNode) {
    struct Case {
        float zoom;
        // The picture's 60-high side runs across the screen because of the turn: 60 x 2 x 1.1 =
        // 132 with a zoom of 0.1, and 120 without.
        float drawnWidth;  // on screen, across the turned picture (60 x 2 wide unpressed)
    };
    for (const Case& c : {Case{0.1f, 132.0f}, Case{0.0f, 120.0f}}) {
        SCOPED_TRACE(c.zoom);
        layer->removeAllChildren();
        ButtonDef def;
        def.pressZoom = c.zoom;
        Button* b = build(def);
        down({300, 500});
        // Measured while the finger is still down and without running a frame, so the zoom has to
        // show at once. The middle staying at x 300 shows that it grows about the centre.
        const Rect drawn = boundsOf(verticesOf(b->texture()->id()));
        EXPECT_NEAR(drawn.size.width, c.drawnWidth, 0.01);
        EXPECT_NEAR(drawn.midX(), 300, 0.01);
        EXPECT_EQ(b->scale(), 1.0f);
        EXPECT_EQ(b->runningActionCount(), 0) << "a pressed button is not busy";
        up({300, 500});
    }
}

}  // namespace

// Scroll views: clipping and hits limited to the visible rectangle, drags that start on a
// button scroll and cancel the press, scrolling to an end, offsets in conversions, and a
// horizontal list inside a scaled, moving panel.
#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/scene/button.h"
#include "engine/scene/scroll_view.h"
#include "widget_fixture.h"

namespace {

using namespace eng;

class ScrollViewTest : public qbtest::WidgetFixture {
protected:
    qbtest::Backdrop* below = nullptr;
    ScrollView* view = nullptr;
    std::string phases;

    // A 400 x 300 view with its lower-left corner at (100, 200) over 400 x 900 of content; it
    // starts showing the top, so content point (x, y) is on screen at (100 + x, y - 400).
    void SetUp() override {
        WidgetFixture::SetUp();
        below = layer->addChild(std::make_unique<qbtest::Backdrop>());
        ScrollViewDef def;
        def.viewSize = {400, 300};
        def.innerSize = {400, 900};
        view = layer->addChild(ScrollView::create(def));
        view->setPosition(100, 200);
    }

    Button* addButton(Vec2 at, char name) {
        ButtonDef def;
        def.normal = "btn.png";
        def.pressZoom = 0;
        def.onTouch = [this, name](Button&, TouchPhase p) {
            phases += name;
            phases += p == TouchPhase::Began ? 'b' : p == TouchPhase::Moved ? 'm'
                      : p == TouchPhase::EndedInside ? 'e' : 'c';
        };
        Button* b = view->content()->addChild(Button::create(def));
        b->setPosition(at);
        return b;
    }

    const DrawCommand* findClip() {
        for (const DrawCommand& c : director().buildDrawList().commands())
            if (c.kind == DrawCommand::Kind::PushClip) return &c;
        return nullptr;
    }
};

TEST_F(ScrollViewTest, ClipsToTheViewAndHitsOnlyInsideIt) {
    // A button straddling the view's lower edge (y 200): screen y 170..230.
    addButton({200, 600}, 'A');
    frames(1);
    tap({300, 185});
    EXPECT_EQ(phases, "") << "the part outside the view cannot be hit";
    tap({300, 215});
    EXPECT_EQ(phases, "AbAe");

    const DrawCommand* clip = findClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->rect, Rect(100, 200, 400, 300));
    // Turned about its centre (300, 350), the view clips to its bounding box.
    view->setRotation(90);
    clip = findClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->rect.minX(), 150, 0.01);
    EXPECT_NEAR(clip->rect.minY(), 150, 0.01);
    EXPECT_NEAR(clip->rect.size.width, 300, 0.01);
    EXPECT_NEAR(clip->rect.size.height, 400, 0.01);
}

TEST_F(ScrollViewTest, ADragThatStartsOnAButtonScrollsAndCancelsThePress) {
    Button* b = addButton({200, 700}, 'A');  // on screen at (300, 300)
    frames(1);
    down({300, 300});
    for (int i = 1; i <= 12; ++i) move({300, 300.0f + 10.0f * i});
    EXPECT_NEAR(view->offset().y, -600 + 120, 0.01) << "the content follows the finger";
    up({300, 420});
    EXPECT_EQ(phases.substr(0, 2), "Ab");
    EXPECT_EQ(phases.back(), 'c');
    EXPECT_EQ(phases.find('e'), std::string::npos) << phases;
    EXPECT_EQ(below->heard, "") << "the view swallows the drag";

    advance(2.0);
    EXPECT_FALSE(view->isMoving());
    EXPECT_GT(view->offset().y, -480.0f) << "the flick glides on";
    EXPECT_LE(view->offset().y, 0.0f);
    view->jumpTo(ScrollEnd::Top);
    phases.clear();
    tap(b->toWorld({50, 30}));
    EXPECT_EQ(phases, "AbAe") << "the cancelled press left the button ready";
}

TEST_F(ScrollViewTest, BouncesPastAnEndOnlyWhenAskedAndSettlesBack) {
    struct Case {
        bool bounce;
        float whileDragged;  // after dragging the top 100 units further down
    };
    for (const Case& c : {Case{true, -650.0f}, Case{false, -600.0f}}) {
        SCOPED_TRACE(c.bounce);
        view->setBounce(c.bounce);
        down({300, 400});
        for (int i = 1; i <= 10; ++i) move({300, 400.0f - 10.0f * i});
        EXPECT_NEAR(view->offset().y, c.whileDragged, 0.01);
        up({300, 300});
        advance(1.0);
        EXPECT_EQ(view->offset().y, -600.0f);
        EXPECT_FALSE(view->isMoving());
    }
}

TEST_F(ScrollViewTest, AButtonAboveTheViewKeepsItsTouch) {
    // An overlay button drawn above the view, outside its content.
    ButtonDef def;
    def.normal = "btn.png";
    def.onTouch = [this](Button&, TouchPhase p) { phases += p == TouchPhase::EndedInside ? 'e' : '.'; };
    Button* overlay = layer->addChild(Button::create(def));
    overlay->setPosition(300, 350);
    frames(1);
    drag({300, 340}, {300, 365}, 0.2);
    EXPECT_EQ(view->offset().y, -600.0f);
    EXPECT_EQ(phases.back(), 'e');
}

TEST_F(ScrollViewTest, ScrollsToAnEndWithEaseOutAndConvertsWithTheOffset) {
    Button* b = addButton({200, 150}, 'A');
    view->jumpTo(ScrollEnd::Bottom);
    EXPECT_EQ(view->offset(), Vec2(0, 0));
    const Vec2 onScreen = view->content()->toWorld({200, 150});
    EXPECT_EQ(onScreen, Vec2(300, 350));
    EXPECT_EQ(view->content()->toLocal({300, 350}), Vec2(200, 150));
    EXPECT_EQ(b->convertTo(*layer, {50, 30}), Vec2(300, 350));
    tap({300, 350});
    EXPECT_EQ(phases, "AbAe");

    // Disabled, the finger does nothing, but scrolling by program still works.
    view->setEnabled(false);
    drag({300, 300}, {300, 450}, 0.2);
    EXPECT_EQ(view->offset().y, 0.0f);
    view->scrollTo(ScrollEnd::Top, 1.0f);
    advance(0.5);
    // Ease-out: three quarters of the way at half the time.
    EXPECT_NEAR(view->offset().y, -450, 6);
    advance(0.6);
    EXPECT_EQ(view->offset().y, view->minOffset());
    EXPECT_EQ(view->minOffset(), -600.0f);
    EXPECT_EQ(view->content()->toWorld({200, 150}), Vec2(300, -250));
    view->jumpTo(ScrollEnd::Left);  // across the axis: ignored
    EXPECT_EQ(view->offset().y, -600.0f);
}

TEST_F(ScrollViewTest, HorizontalListInAScaledMovingPanel) {
    Node* panel = layer->addChild(Node::create());
    panel->setPosition(100, 100);
    panel->setScale(0.5f);
    ScrollViewDef def;
    def.direction = ScrollDirection::Horizontal;
    def.viewSize = {600, 200};
    def.innerSize = {2000, 100};  // too low: grown to the view's height
    def.scrollBar = false;
    ScrollView* list = panel->addChild(ScrollView::create(def));
    EXPECT_EQ(list->innerSize(), Size(2000, 200));
    EXPECT_EQ(list->offset().x, 0.0f) << "a new horizontal list shows its left end";
    list->jumpTo(ScrollEnd::Right);
    EXPECT_EQ(list->offset().x, -1400.0f);
    list->scrollTo(ScrollEnd::Left, 1.0f);
    panel->run(moveBy(1.0f, {0, 40}));
    advance(1.1);
    EXPECT_EQ(list->offset().x, 0.0f);
    EXPECT_EQ(panel->position(), Vec2(100, 140));

    std::string heard;
    ButtonDef bd;
    bd.normal = "btn.png";
    bd.onTouch = [&heard](Button&, TouchPhase p) { heard += p == TouchPhase::EndedInside ? 'e' : p == TouchPhase::Cancelled ? 'c' : '.'; };
    Button* item = list->content()->addChild(Button::create(bd));
    item->setPosition(300, 100);
    frames(1);
    const Vec2 at = item->toWorld({50, 30});
    tap(at);
    EXPECT_EQ(heard, ".e");
    // A drag of 100 design units is 200 units of the half-size list: the finger keeps its grip.
    heard.clear();
    drag(at, at - Vec2(100, 0), 0.3);
    EXPECT_EQ(heard.back(), 'c');
    EXPECT_NEAR(list->offset().x, -200, 40) << "plus a little glide after the release";
    EXPECT_LT(list->offset().x, -199.0f);
}

}  // namespace

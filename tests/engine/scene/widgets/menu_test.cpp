// Menus: call-back on release over the pressed item, and items that cannot be hit while the
// menu, an ancestor or the item is collapsed, hidden or disabled.
#include <gtest/gtest.h>

#include <functional>

#include "engine/action/actions.h"
#include "engine/scene/menu.h"
#include "widget_fixture.h"

namespace {

using namespace eng;

class MenuTest : public qbtest::WidgetFixture {
protected:
    std::string calls;
    qbtest::Backdrop* below = nullptr;
    Node* box = nullptr;
    Menu* menu = nullptr;
    MenuItem* yes = nullptr;
    MenuItem* no = nullptr;

    // A popup box at (320, 370) holding a menu at its origin with two items, as popups do.
    void SetUp() override {
        WidgetFixture::SetUp();
        below = layer->addChild(std::make_unique<qbtest::Backdrop>());
        box = layer->addChild(Node::create());
        box->setPosition(320, 370);
        menu = box->addChild(Menu::create());
        yes = menu->addItem(MenuItem::create("btn.png", "btn_down.png", [this](MenuItem&) { calls += 'Y'; }));
        yes->setPosition(-100, 0);
        no = menu->addItem(MenuItem::create("btn.png", {}, [this](MenuItem&) { calls += 'N'; }));
        no->setPosition(100, 0);
        frames(1);
    }
};

constexpr Vec2 kYes{220, 370};
constexpr Vec2 kNo{420, 370};
constexpr Vec2 kGap{320, 370};

TEST_F(MenuTest, ReleaseOverThePressedItemCallsItBack) {
    // The item rocks as the level-select buttons do: actions run on items, hits follow.
    yes->run(forever(sequence(rotateTo(0.25f, 5), rotateTo(0.25f, -5))));
    advance(0.3);
    tap(kYes);
    EXPECT_EQ(calls, "Y");

    calls.clear();
    down(kYes);
    EXPECT_EQ(yes->pictureName(), "btn_down.png");
    move(kNo);
    EXPECT_EQ(yes->pictureName(), "btn.png") << "the finger left the item";
    up(kNo);
    EXPECT_EQ(calls, "") << "released over another item";

    down(kYes);
    move(kNo);
    move(kYes);
    up(kYes);
    EXPECT_EQ(calls, "Y");
    EXPECT_EQ(below->heard, "") << "touches on items are swallowed";

    tap(kGap);
    EXPECT_EQ(calls, "Y");
    EXPECT_EQ(below->heard, "be") << "the gap between items is not claimed";
}

TEST_F(MenuTest, ItemsCannotBeHitWhileCollapsedHiddenOrDisabled) {
    struct Case {
        const char* name;
        std::function<void(bool)> block;
    };
    const Case cases[] = {
        {"box at scale 0", [this](bool on) { box->setScale(on ? 0.0f : 1.0f); }},
        {"box squashed flat", [this](bool on) { box->setScale(1.0f, on ? 0.0f : 1.0f); }},
        {"box hidden", [this](bool on) { box->setVisible(!on); }},
        {"menu disabled", [this](bool on) { menu->setEnabled(!on); }},
        {"item disabled", [this](bool on) { no->setEnabled(!on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        below->heard.clear();
        c.block(true);
        tap(kNo);
        EXPECT_EQ(calls, "");
        EXPECT_EQ(below->heard, "be") << "a blocked item leaves the touch to what lies below";
        c.block(false);
        tap(kNo);
        EXPECT_EQ(calls, "N");
    }
}

}  // namespace

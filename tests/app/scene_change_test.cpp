// A scene change as a child makes one: a tap on a thumbnail of the level select fades into the
// activity, whose first second plays under the fade. A back key then must reach the activity:
// its exit popup opens, the box ad shows, the overlay's pending top banner (due 2 s after the
// build) is cancelled while the popup is open, and closing the popup asks for the banner 2 s
// after the close has finished. And leaving: an activity that holds input off for a moment as it
// goes home must not switch it back on in the middle of the level select's opening.
#include <gtest/gtest.h>

#include <string>

#include "activities/pop/germs_hits.h"
#include "app/activity_layer.h"
#include "app/catalogue.h"
#include "app/globals.h"
#include "app/router.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/scroll_view.h"
#include "overlay/setting_panel.h"
#include "screens/front_screens.h"
#include "screens/level_screen.h"
#include "tests/support/game_fixture.h"

namespace {

using game::LevelScreen;

/// An activity order that puts `first` in the top-left slot.
std::string Order_With_First(int first) {
    std::string text = std::to_string(first);
    for (int n = 1; n <= 20; ++n)
        if (n != first) text += "," + std::to_string(n);
    return text;
}

class Scene_Change : public qbtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game::Register_Front_Screens();
        game::Register_Activities();
    }
    void TearDown() override {
        for (int n = 0; n <= 20; ++n) game::Register_Route(n, nullptr);
        GameFixture::TearDown();
    }

    /// The level select with activity `level` top left, past its opening (input live).
    LevelScreen* Open_Level_Select(int level) {
        host.Reply("Show_Level_call", Order_With_First(level));
        run(game::Make_Level_Screen());
        advance(2.2);
        return dynamic_cast<LevelScreen*>(root());
    }
    eng::Vec2 Top_Left_Thumbnail() {
        const auto* grid = Find<eng::ScrollView>("Level_Grid");
        return root()->toLocal(grid->content()->toWorld(LevelScreen::Slot_Position(1)));
    }
};

TEST_F(Scene_Change, ABackKeyInTheActivitysFadeOpensItsExitPopupAndHoldsTheTopBanner) {
    for (int level : {1, 3, 6, 9, 10, 17, 19}) {
        SCOPED_TRACE(testing::Message() << "activity " << level);
        LevelScreen* screen = Open_Level_Select(level);
        ASSERT_NE(screen, nullptr);
        host.Clear();
        tap(Top_Left_Thumbnail());
        ASSERT_EQ(game::Selected_Level, level);
        advance(0.8);
        auto* activity = dynamic_cast<game::Activity_Layer*>(root());
        ASSERT_NE(activity, nullptr) << "the activity runs under the fade";
        ASSERT_TRUE(director().inTransition()) << "the back key comes during the fade";
        game::Setting_Panel* panel = activity->Overlay();

        back();
        EXPECT_TRUE(panel->Exit_Open());
        EXPECT_TRUE(game::PopupOpen);
        EXPECT_EQ(host.Count("showRectangleBanner"), 1) << "the box ad of the open popup";
        advance(3.0);  // past the banner request due 2 s after the overlay's build
        EXPECT_TRUE(panel->Exit_Open());
        EXPECT_EQ(host.Count("bannerAdTop"), 0) << "the pending request was cancelled";

        back();  // closes the popup; the close takes 0.5 s
        EXPECT_FALSE(panel->Exit_Open());
        advance(2.4);
        EXPECT_EQ(host.Count("bannerAdTop"), 0);
        advance(0.25);
        EXPECT_EQ(host.Count("bannerAdTop"), 1) << "2 s after the close finished";
    }
}

TEST_F(Scene_Change, GoingHomeWhileInputRestsLeavesTheLevelSelectsOpeningAlone) {
    // The germ stage's home button holds input off for 0.5 s (its own timed re-enable) and
    // fades to the level select, which keeps input off for its first two seconds.
    game::GERMS_LEVEL_NO = 1;
    run(game::Create_Scene<game::Germs_Hits>());
    auto* g = dynamic_cast<game::Germs_Hits*>(root());
    ASSERT_NE(g, nullptr);
    advance(0.2);
    const eng::Node* germ = g->Germ(1);
    tap(root()->toLocal(germ->parent()->toWorld(germ->boundingBox().centre())));  // the tutorial
    advance(0.35);
    g->unschedule("TimerCall");
    g->Time_Over();
    advance(0.6);
    ASSERT_TRUE(g->Time_Out_Open());
    const eng::Node* home = Find<eng::Node>(Find<eng::Node>(g, "Time_Out_Panel"), "Home_Btn");
    clearTrace();
    tap(root()->toLocal(home->parent()->toWorld(home->boundingBox().centre())));
    ASSERT_EQ(root()->className(), "LevelScreen");
    advance(1.3);  // past the old scene's re-enable and past the fade
    EXPECT_FALSE(eng::events().isEnabled()) << "the level select is still coming in";
    back();
    advance(0.9);
    EXPECT_EQ(traced("scene").size(), 1u) << "the back key waits for the opening";
    EXPECT_TRUE(eng::events().isEnabled());
}

}  // namespace

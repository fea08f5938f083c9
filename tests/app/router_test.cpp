/*
 * Checks that a level change starts a scene only for a number with a registered route, and that a
 * scene whose layer fails to build still comes back, but empty.
 */
#include <gtest/gtest.h>

#include "app/catalogue.h"
#include "app/globals.h"
#include "app/router.h"
#include "app/scene_factory.h"
#include "tests/support/game_fixture.h"

namespace {

class Routed_Screen : public game::Game_Layer {
public:
    bool Build() override { return true; }
};

class Failing_Screen : public game::Game_Layer {
public:
    bool Build() override { return false; }
};

class Router : public qbtest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Replacing needs a running scene; the trace is cleared after it so that only the test's
        // own changes count.
        run(game::Create_Scene<Routed_Screen>());
        clearTrace();
    }
};

TEST_F(Router, OnlyZeroToTwentyRouteAndUnknownNumbersDoNothing) {
    game::Register_Route(20, game::Create_Scene<Routed_Screen>);
    game::Register_Route(7, nullptr);  // as if activity 7 were not built
    // 7 is within the range but has a null maker; the others lie outside 0 to 20.
    for (int n : {-1, 21, 101, 102, 7}) {
        SCOPED_TRACE(n);
        game::Selected_Level = n;
        game::Common_Replace_Level();
        // Longer than the 1.0 s fade, so a late change would show too.
        advance(1.2);
        EXPECT_TRUE(traced("scene").empty());
    }
    game::Selected_Level = 20;
    game::Common_Replace_Level();
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].fields["transition"], "fade");
    EXPECT_EQ(scenes[0].fields["duration"], 1.0);
    game::Register_Route(20, nullptr);
    game::Register_Activities();  // the catalogue's routes back
}

TEST_F(Router, AFailedBuildGivesAnEmptySceneNotACrash) {
    auto scene = game::Create_Scene<Failing_Screen>();
    frames(1);  // the dropped instance is destroyed at the end of a frame
    EXPECT_EQ(scene->childCount(), 0u);
}

}  // namespace

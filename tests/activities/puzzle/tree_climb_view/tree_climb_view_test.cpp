// The monkey's climb: the branch layouts, a whole climb won in each layout with its coins and
// the level-complete popup, climbs lost on a missing and on a weak branch with the game-over
// popup, restart and next with the ad check, the edge cases of the jumps, and a win on a weak
// top branch that no longer turns into a fall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/puzzle/tree_climb_view.h"
#include "app/catalogue.h"
#include "app/globals.h"
#include "engine/core/random.h"
#include "engine/fx/emitter.h"
#include "engine/fx/skeleton_node.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "overlay/result_panel.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Tree_Climb_View;
using Kind = Tree_Climb_View::Branch_Kind;

constexpr Vec2 Left_Tap{100, 500};
constexpr Vec2 Right_Tap{540, 500};
constexpr double Step = 0.35;  // the check comes 0.3 s after a tap; a weak branch drops 0.3 s later

class Climb : public qbtest::ActivityFixture {
protected:
    Tree_Climb_View* view = nullptr;

    void SetUp() override {
        ActivityFixture::SetUp();
        game::Register_Activities();  // the overlay's restart and next rebuild route 15
    }
    /// The scene with layout `layout` (the layout is drawn at creation: seeds are tried).
    void Build(int layout) {
        for (std::uint64_t seed = 1; seed < 100; ++seed) {
            seedRandom(seed);
            view = Open<Tree_Climb_View>();
            if (view->Layout() == layout) break;
        }
        ASSERT_EQ(view->Layout(), layout);
        audio().clear();
        host.Clear();
        clearTrace();
    }
    Sprite* Branch(int n) const { return qbtest::Expect_Node<Sprite>(Find<Node>("World")->childByTag(n), "branch"); }
    Sprite* Coin(int n) const { return Find(Branch(n), "Coin"); }
    game::Result_Panel* Popup(const char* name) const { return Find<game::Result_Panel>(name); }
    /// The side to jump to in row `row` (1..36): the sound branch, or the weak one when that is
    /// all there is; `left_first` breaks a tie.
    static bool Go_Left(int layout, int row, bool left_first = true) {
        const Kind l = Tree_Climb_View::Kind_Of(layout, 2 * row - 1);
        const Kind r = Tree_Climb_View::Kind_Of(layout, 2 * row);
        if (l == Kind::Missing) return false;
        if (r == Kind::Missing) return true;
        if (l == r) return left_first;
        return l == Kind::Sound;
    }
    /// Climbs the 36 rows on branches that hold (onto `top_branch` in the last row, when
    /// given); returns the coins that lay on the way.
    int Climb_Rows(int layout, int top_branch = 0) {
        int coins = 0;
        for (int row = 1; row <= Tree_Climb_View::Climb_Jumps; ++row) {
            const bool last = row == Tree_Climb_View::Climb_Jumps;
            const bool left = last && top_branch ? top_branch % 2 == 1 : Go_Left(layout, row);
            const int n = left ? 2 * row - 1 : 2 * row;
            coins += n % 3 == 0 ? 1 : 0;
            tap(left ? Left_Tap : Right_Tap);
            advance(Step);
            EXPECT_TRUE(view->Landed()) << "row " << row << ", branch " << n;
            if (view->Falling()) {
                ADD_FAILURE() << "fell at row " << row;
                break;
            }
        }
        return coins;
    }
};

TEST_F(Climb, BranchesFollowTheirRowsSidesAndLayout) {
    struct Case {
        int n;
        Kind kind;
        Vec2 at;
    };
    const Case cases[] = {{1, Kind::Sound, {172, 440}}, {2, Kind::Missing, {482, 440}}, {5, Kind::Weak, {172, 860}},
                          {6, Kind::Sound, {482, 880}}, {71, Kind::Sound, {172, 8140}}, {72, Kind::Missing, {482, 8140}}};
    Build(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Tree_Climb_View::Kind_Of(1, c.n), c.kind);
        Sprite* b = Branch(c.n);
        EXPECT_EQ(b->position(), c.at);
        EXPECT_EQ(b->isVisible(), c.kind != Kind::Missing);
        EXPECT_EQ(b->name(), c.kind == Kind::Weak ? "TCV_Branch_2" : "TCV_Branch_1");
        EXPECT_EQ(b->pictureName(), c.kind == Kind::Weak ? "TCV_Branch_2.png" : "TCV_Branch_1.png");
        EXPECT_FLOAT_EQ(b->scaleX(), c.n % 2 == 1 ? -0.6f : 0.6f) << "left branches are mirrored";
        EXPECT_EQ(Coin(c.n)->isVisible(), c.n % 3 == 0);
    }
    EXPECT_EQ(Tree_Climb_View::Kind_Of(2, 1), Kind::Missing);
    EXPECT_EQ(Tree_Climb_View::Kind_Of(2, 4), Kind::Weak);
    EXPECT_EQ(Tree_Climb_View::Kind_Of(3, 71), Kind::Weak);
    EXPECT_EQ(Tree_Climb_View::Kind_Of(3, 72), Kind::Sound);
    int coins = 0;
    for (int n = 1; n <= Tree_Climb_View::Branch_Count; ++n) coins += Coin(n)->isVisible() ? 1 : 0;
    EXPECT_EQ(coins, 24) << "every third branch, missing ones included";
}

TEST_F(Climb, AWholeClimbInEachLayoutEndsInTheLevelCompletePopupWithTheCoins) {
    for (int layout = 1; layout <= Tree_Climb_View::Layout_Count; ++layout) {
        SCOPED_TRACE(layout);
        Build(layout);
        const int coins = Climb_Rows(layout);
        EXPECT_EQ(view->Moves(), 36);
        EXPECT_EQ(view->Scrolls(), 36);
        EXPECT_EQ(view->Coins(), coins);
        EXPECT_EQ(game::Tree_Final_Score, coins);
        EXPECT_EQ(audio().countPlayed("TCV_Pickup_Coin_SFX.mp3"), coins);

        tap(Left_Tap);  // the 37th: the top, whatever the side
        EXPECT_TRUE(view->Top_Reached());
        EXPECT_EQ(view->Scrolls(), 36) << "no scroll after the 36th";
        EXPECT_TRUE(Find<Emitter>("Trophy_Shower")->isActive());
        tap(Right_Tap);  // taps at the top do nothing
        EXPECT_EQ(view->Moves(), 37);
        advance(0.5);
        EXPECT_EQ(Find<Node>("Monkey")->position(), Vec2(370, 506));
        EXPECT_EQ(Find<Node>("Monkey")->scaleX(), 0.5f) << "facing right";

        advance(0.6);  // 1 s after the top: the big burst, and the popup 2 s later
        EXPECT_GE(host.Count("showIconAd"), 1) << "the ad icon hidden";
        advance(0.3);
        EXPECT_EQ(audio().countPlayed("Phase_complete.mp3"), 1);
        EXPECT_FALSE(Popup("Complete_Popup")->Is_Open());
        advance(2.0);
        EXPECT_TRUE(Popup("Complete_Popup")->Is_Open());
        EXPECT_FALSE(Popup("Over_Popup")->Is_Open());
        EXPECT_EQ(Popup("Complete_Popup")->Score()->string(), std::to_string(coins));
        EXPECT_EQ(Find<Label>("Score_Label")->string(), std::to_string(coins));
        EXPECT_TRUE(game::PopupOpen);
        EXPECT_FALSE(view->Falling());
    }
}

// Layout 3's top row has a weak branch on the left (71). Landing there and tapping on at once
// reaches the top; the top jump checks the row it leaves and used to drop the monkey from it.
TEST_F(Climb, AWinFromAWeakTopBranchStaysAWin) {
    Build(3);
    ASSERT_EQ(Tree_Climb_View::Kind_Of(3, 71), Kind::Weak);
    Climb_Rows(3, 71);
    ASSERT_TRUE(view->Landed());
    tap(Right_Tap);  // within 0.3 s of landing on 71
    ASSERT_TRUE(view->Top_Reached());
    advance(4.0);
    EXPECT_FALSE(view->Falling());
    EXPECT_EQ(audio().countPlayed("TCV_Fly_Out_SFX.mp3"), 0);
    EXPECT_TRUE(Popup("Complete_Popup")->Is_Open());
    EXPECT_FALSE(Popup("Over_Popup")->Is_Open());

    // Next climbs again in a new scene; no full-screen ad, as none is due yet.
    advance(1.0);  // the buttons have grown in
    game::AD_COUNTER = 60;
    game::Second_CNT = 10;
    host.Clear();
    clearTrace();
    Tap_On(Popup("Complete_Popup")->Next());
    advance(0.5);
    EXPECT_EQ(host.Count("interstitialAd"), 0);
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].fields.value("name", ""), "Tree_Climb_View");
    EXPECT_EQ(qbtest::Expect_Node<Tree_Climb_View>(root(), "Tree_Climb_View")->Moves(), 0);
}

TEST_F(Climb, AMissingBranchDropsTheMonkeyAndTheGameOverPopupRestarts) {
    game::Tree_Final_Score = 17;  // from an earlier climb: kept while no coin is taken
    game::AD_COUNTER = 0;
    Build(2);  // branch 1 is missing
    tap(Left_Tap);
    advance(0.32);
    EXPECT_FALSE(view->Landed());
    EXPECT_TRUE(view->Falling());
    EXPECT_EQ(audio().countPlayed("TCV_Fly_Out_SFX.mp3"), 1);
    EXPECT_EQ(Find<SkeletonNode>("Monkey")->currentAnimation(), "Drop");
    tap(Right_Tap);  // falling: ignored
    EXPECT_EQ(view->Moves(), 1);

    advance(2.0);  // the tree back on the ground, then the popup at once
    EXPECT_EQ(Find<Node>("World")->position(), Vec2(0, 0));
    EXPECT_EQ(Find<SkeletonNode>("Monkey")->currentAnimation(), "Normal");
    game::Result_Panel* over = Popup("Over_Popup");
    EXPECT_TRUE(over->Is_Open());
    EXPECT_EQ(over->Score()->string(), "17");
    EXPECT_FALSE(Popup("Complete_Popup")->Is_Open());

    advance(0.6);
    host.Clear();
    clearTrace();
    Tap_On(over->Next());  // restart
    advance(0.5);
    EXPECT_EQ(host.Count("interstitialAd"), 1) << "the ad check: due with AD_COUNTER 0";
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].fields.value("name", ""), "Tree_Climb_View");
    auto* again = qbtest::Expect_Node<Tree_Climb_View>(root(), "Tree_Climb_View");
    EXPECT_NE(again, view);
    EXPECT_EQ(again->Moves(), 0);
    EXPECT_EQ(game::Tree_Final_Score, 17) << "not reset by the new climb";
}

TEST_F(Climb, AWeakBranchHoldsOnlyATapLong) {
    Build(1);  // rows: 1 left, 3 left, then 5 (weak) left or 6 right
    tap(Left_Tap);
    advance(Step);
    tap(Left_Tap);
    advance(Step);
    tap(Left_Tap);  // onto weak branch 5
    advance(Step);
    ASSERT_TRUE(view->Landed());
    EXPECT_FALSE(view->Falling());
    tap(Left_Tap);  // on at once: branch 7 carries it on
    advance(Step + 0.3);
    EXPECT_FALSE(view->Falling());
    EXPECT_EQ(view->Moves(), 4);

    Build(1);
    for (int i = 0; i < 3; ++i) {
        tap(Left_Tap);
        advance(Step);
    }
    advance(0.3);  // waiting on the weak branch lets it drop
    EXPECT_TRUE(view->Falling());
    advance(2.1);
    EXPECT_TRUE(Popup("Over_Popup")->Is_Open());
    advance(0.6);  // its buttons answer once its dimmer is done
    Tap_On(Popup("Over_Popup")->Home());
    advance(1.5);
    EXPECT_EQ(root()->className(), "LevelScreen");
}

TEST_F(Climb, JumpsGoLeftUpTo320AndTapsWaitForTheScroll) {
    Build(1);  // branch 1 (left) holds, branch 2 (right) is missing
    tap({320, 700});
    EXPECT_EQ(view->Scrolls(), 1);
    tap({500, 700});  // during the 0.3 s scroll: ignored
    tap({500, 700});
    EXPECT_EQ(view->Moves(), 1);
    advance(Step);
    EXPECT_TRUE(view->Landed()) << "x = 320 jumped left, onto branch 1";
    EXPECT_FALSE(view->Falling());
    EXPECT_EQ(Find<Node>("World")->position(), Vec2(0, -220));
    EXPECT_EQ(Find<Node>("Monkey")->scaleX(), -0.5f) << "facing left";

    // After the scroll, with the monkey still in the air: it jumps on from where it is.
    tap(Left_Tap);
    advance(0.32);
    const Vec2 mid_air = Find<Node>("Monkey")->position();
    tap(Left_Tap);
    EXPECT_EQ(view->Moves(), 3);
    EXPECT_NE(Find<Node>("Monkey")->position(), Vec2(192, 220)) << "it had not landed";
    EXPECT_NEAR(Find<Node>("Monkey")->position().y, mid_air.y, 30);
}

TEST_F(Climb, ACoinIsTakenOnlyWhereTheMonkeyLandsAndFliesToThePanel) {
    Build(1);  // branch 3 (left, row 2) carries a coin; branch 9 (missing) one that can never be taken
    EXPECT_TRUE(Coin(9)->isVisible());
    EXPECT_FALSE(Branch(9)->isVisible());
    tap(Left_Tap);  // branch 1: no coin
    advance(Step);
    EXPECT_EQ(view->Coins(), 0);
    tap(Left_Tap);  // branch 3
    advance(Step);
    EXPECT_EQ(view->Coins(), 1);
    EXPECT_FALSE(Coin(3)->isVisible());
    EXPECT_EQ(game::Tree_Final_Score, 1);
    EXPECT_TRUE(Find("Flying_Coin")->isVisible());
    EXPECT_EQ(Find<Label>("Score_Label")->string(), "00") << "the count shows when the coin arrives";
    advance(0.5);
    EXPECT_EQ(Find<Label>("Score_Label")->string(), "1");
    EXPECT_FALSE(Find("Flying_Coin")->isVisible());
    EXPECT_EQ(audio().countPlayed("TCV_Pickup_Coin_SFX.mp3"), 1);
}

TEST_F(Climb, CoinsTakenInQuickSuccessionAllCount) {
    Build(1);  // 1 left, 3 left (coin), 6 right (coin): the second lands while the first still flies
    tap(Left_Tap);
    advance(Step);
    tap(Left_Tap);
    advance(Step);
    EXPECT_TRUE(Find("Flying_Coin")->isVisible());
    tap(Right_Tap);
    advance(Step);
    EXPECT_EQ(view->Coins(), 2);
    EXPECT_EQ(Find<Label>("Score_Label")->string(), "1") << "the first coin is in as the second flies";
    advance(0.5);
    EXPECT_EQ(Find<Label>("Score_Label")->string(), "2");
}

}  // namespace

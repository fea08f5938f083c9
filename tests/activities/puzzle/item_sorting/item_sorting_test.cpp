// Sorting items into baskets: all fifteen sorted from pages all over the strip until the panel
// leaves and the burst follows, the pages and their arrows, a wrong basket and the put-back, a
// drop that lands while the finger goes on, touches during a flight or a page's pulse, and the
// baskets' places.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "activities/puzzle/item_sorting.h"
#include "app/globals.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Item_Sorting;

class Sorting : public qbtest::ActivityFixture {
protected:
    Item_Sorting* is = nullptr;

    /// Opens the activity and waits until the panel has slid in and its first page is still.
    void Build() {
        is = Open<Item_Sorting>();
        advance(1.1);
    }
    Sprite* Thumb(int k) const { return Find("Thumb_" + std::to_string(k)); }
    Sprite* Circle(int k) const { return static_cast<Sprite*>(Thumb(k)->parent()); }
    Sprite* Basket(int i) const { return Find(Item_Sorting::Basket_Name(i)); }
    Sprite* Item(int k) const { return Find(Basket(Item_Sorting::Basket_Of(k)), "Item_" + std::to_string(k)); }
    Sprite* Held() const { return Find("Held_Tool"); }
    /// Where the dragged thumbnail's middle meets basket i's mouth.
    Vec2 Mouth(int i) const { return Basket(i)->position() + Vec2{0, 35}; }
    bool Pickable(int k) const { return Circle(k)->isVisible() && Thumb(k)->isVisible() && Circle(k)->opacity() == 255; }
    /// The items whose thumbnails the current page shows, in slot order.
    std::vector<int> On_Page() const {
        std::vector<int> out;
        for (int s = 3 * is->Page() - 2; s <= 3 * is->Page(); ++s)
            for (int k = 1; k <= Item_Sorting::Item_Count; ++k)
                if (Pickable(k) && Circle(k)->tag() == s) out.push_back(k);
        return out;
    }
    void Press(const char* arrow) {
        Tap_On(Find(arrow));
        advance(0.65);  // the arrow's and the new page's pulses
    }
    void Go_To_Page(int page) {
        while (is->Page() < page) Press("Next_Arrow");
        while (is->Page() > page) Press("Prev_Arrow");
    }
    /// Drags item k's thumbnail into basket `into` and lets go.
    void Drop(int k, int into) {
        down(At(Thumb(k)));
        move((At(Thumb(k)) + Mouth(into)) * 0.5f);
        move(Mouth(into));
        up(Mouth(into));
    }
};

TEST_F(Sorting, AllFifteenSortedFromAcrossTheStripThenThePanelLeavesAndTheBurstFollows) {
    Build();
    for (int n = 1; n <= Item_Sorting::Item_Count; ++n) {
        SCOPED_TRACE("sort " + std::to_string(n));
        Go_To_Page((n - 1) % is->Page_Count() + 1);
        const std::vector<int> here = On_Page();
        ASSERT_FALSE(here.empty());
        const int k = here.back();
        audio().clear();

        Drop(k, Item_Sorting::Basket_Of(k));
        EXPECT_EQ(audio().countPlayed("Tool_Exit.mp3"), 1);
        EXPECT_EQ(audio().countPlayed("Ch_uhoh1.mp3"), 0);
        advance(0.85);  // the flight, the item's drop, the basket's bounce and the page's pulse
        EXPECT_EQ(is->Placed(), n);
        EXPECT_TRUE(Item(k)->isVisible());
        EXPECT_EQ(Item(k)->position(), Item_Sorting::Item_Spot(k));
        EXPECT_FALSE(Thumb(k)->isVisible());
        EXPECT_EQ(Circle(k)->opacity(), 0);
        EXPECT_EQ(audio().countPlayed("tool_particle.mp3"), 1);

        // The strip closes the gap: the items left fill slots 1 .. 15 - n, each once.
        std::set<int> slots;
        for (int j = 1; j <= Item_Sorting::Item_Count; ++j) {
            if (!Thumb(j)->isVisible()) continue;
            slots.insert(Circle(j)->tag());
            EXPECT_EQ(Circle(j)->position(), Item_Sorting::Slot_Place(Circle(j)->tag())) << "item " << j;
        }
        EXPECT_EQ(slots.size(), static_cast<std::size_t>(15 - n));
        if (!slots.empty()) {
            EXPECT_EQ(*slots.begin(), 1);
            EXPECT_EQ(*slots.rbegin(), 15 - n);
        }
        if (n < 15 && n % 3 == 0) {
            EXPECT_EQ(is->Page(), 1) << "every third sort turns back to page 1";
        }
        EXPECT_EQ(is->Page_Count(), n < 15 ? 5 - n / 3 : 1);
    }
    EXPECT_EQ(audio().countPlayed("PanelOut.mp3"), 1);
    EXPECT_FALSE(Find("Panel")->isVisible());
    advance(1.2);
    EXPECT_EQ(audio().countPlayed("Phase_complete.mp3"), 0);
    advance(0.5);  // View_Done 2 s after the last drop's flight
    EXPECT_EQ(audio().countPlayed("Phase_complete.mp3"), 1);
    EXPECT_EQ(host.Count("showIconAd"), 1);
}

TEST_F(Sorting, EachPageShowsItsThreeSlotsAndTheArrowsStopAtBothEnds) {
    Build();
    struct Case {
        int page;
        bool prev, next;
    };
    const Case cases[] = {{1, false, true}, {2, true, true}, {3, true, true}, {4, true, true}, {5, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        Go_To_Page(c.page);
        EXPECT_EQ(is->Page(), c.page);
        EXPECT_EQ(Find("Prev_Arrow")->isVisible(), c.prev);
        EXPECT_EQ(Find("Next_Arrow")->isVisible(), c.next);
        std::set<int> shown;
        for (int k = 1; k <= Item_Sorting::Item_Count; ++k)
            if (Circle(k)->isVisible()) shown.insert(Circle(k)->tag());
        EXPECT_EQ(shown, (std::set<int>{3 * c.page - 2, 3 * c.page - 1, 3 * c.page}));
    }
    Tap_On(Find("Next_Arrow"));  // hidden on the last page
    EXPECT_EQ(is->Page(), 5);
    Go_To_Page(1);
    Tap_On(Find("Prev_Arrow"));
    EXPECT_EQ(is->Page(), 1);
}

TEST_F(Sorting, AfterTheThirdSortTheStripIsBackOnPageOneWithOnePageFewer) {
    Build();
    Go_To_Page(2);
    for (int n = 1; n <= 3; ++n) {
        const int k = On_Page().front();
        Drop(k, Item_Sorting::Basket_Of(k));
        advance(0.85);
        EXPECT_EQ(is->Page(), n < 3 ? 2 : 1);
    }
    EXPECT_EQ(is->Page_Count(), 4);
    EXPECT_FALSE(Find("Prev_Arrow")->isVisible());
    EXPECT_TRUE(Find("Next_Arrow")->isVisible());
    Go_To_Page(4);
    EXPECT_FALSE(Find("Next_Arrow")->isVisible()) << "page 4 is the last now";
    EXPECT_EQ(On_Page().size(), 3u);
}

TEST_F(Sorting, AWrongBasketTakesNothingAndLettingGoSendsTheThumbnailBack) {
    Build();
    const int k = On_Page().front();
    const int wrong = Item_Sorting::Basket_Of(k) % 3 + 1;
    const Vec2 home = At(Thumb(k));
    down(home);
    move(Mouth(wrong));
    EXPECT_TRUE(is->Dragging());
    EXPECT_FALSE(Thumb(k)->isVisible());
    EXPECT_FALSE(Find("Setting_Btn")->isVisible());
    EXPECT_EQ(Held()->pictureName(), "IS_Thumb_" + std::to_string(k) + ".png");
    audio().clear();

    up(Mouth(wrong));
    EXPECT_FALSE(is->Dragging());
    EXPECT_EQ(audio().countPlayed("Ch_uhoh1.mp3"), 1);
    EXPECT_TRUE(Find("Setting_Btn")->isVisible());
    EXPECT_FALSE(Thumb(k)->isVisible()) << "still flying back";
    advance(0.25);
    EXPECT_TRUE(Thumb(k)->isVisible());
    EXPECT_FALSE(Held()->isVisible());
    EXPECT_EQ(At(Held()), home);
    EXPECT_EQ(is->Placed(), 0);
    EXPECT_FALSE(Item(k)->isVisible());
}

TEST_F(Sorting, ADropLandsWhileTheFingerGoesOnAndTouchesWaitForItsFlight) {
    Build();
    const std::vector<int> here = On_Page();
    ASSERT_GE(here.size(), 2u);
    const int k = here[0];
    down(At(Thumb(k)));
    move(Mouth(Item_Sorting::Basket_Of(k)));
    EXPECT_FALSE(is->Dragging()) << "taken at once";
    move({320, 700});  // the finger goes on: the thumbnail does not follow
    up({320, 700});
    EXPECT_EQ(audio().countPlayed("Ch_uhoh1.mp3"), 0);
    down(At(Thumb(here[1])));  // during the flight
    EXPECT_FALSE(is->Dragging());
    up(At(Thumb(here[1])));
    advance(0.7);
    EXPECT_EQ(is->Placed(), 1);
    EXPECT_TRUE(Item(k)->isVisible());
}

TEST_F(Sorting, ACircleStillPulsingAfterAPageTurnIsNotPicked) {
    Build();
    Tap_On(Find("Next_Arrow"));
    advance(0.3);
    const int k = On_Page().front();
    down(At(Thumb(k)));
    EXPECT_FALSE(is->Dragging());
    up(At(Thumb(k)));
    advance(0.4);
    down(At(Thumb(k)));
    EXPECT_TRUE(is->Dragging());
}

TEST_F(Sorting, TheBasketsStandOnTheThreePlacesEachOnce) {
    for (int build = 0; build < 4; ++build) {
        Build();
        std::set<std::pair<float, float>> places;
        for (int i = 1; i <= 3; ++i) places.insert({Basket(i)->positionX(), Basket(i)->positionY()});
        std::set<std::pair<float, float>> expected;
        for (int p = 1; p <= 3; ++p)
            expected.insert({Item_Sorting::Basket_Place(p).x, Item_Sorting::Basket_Place(p).y});
        EXPECT_EQ(places, expected);
    }
}

}  // namespace

// Shadow match: every set matched picture by picture and the next set after it, a picture
// dropped on another's silhouette and sent back, touches while nothing is on offer (before the
// first picture and after the fourth match), a picture still popping up, and the shuffles.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "activities/puzzle/shadow_match.h"
#include "app/globals.h"
#include "engine/core/random.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Shadow_Match;

std::string Use_Picture(int set, int k) {
    return "SM_Use_" + std::to_string(set) + "_" + std::to_string(k) + ".png";
}

class Shadows : public qbtest::ActivityFixture {
protected:
    Shadow_Match* sm = nullptr;

    /// Opens set `set` and waits until the first picture has popped up.
    void Build(int set) {
        game::Shadow_Match_Type = set;
        sm = Open<Shadow_Match>();
        advance(0.8);
    }
    Sprite* Shadow(int k) const { return Find("Shadow_" + std::to_string(k)); }
    Sprite* Picture(int k) const { return Find("Picture_" + std::to_string(k)); }
    Sprite* Held() const { return Find("Held_Tool"); }
    /// Picks the offered picture up and moves it so that its middle lies on `target`.
    void Pick_And_Move_To(Vec2 target) {
        down(Shadow_Match::Offer_Point);
        const Rect box = Held()->boundingBox();
        const Vec2 grip = box.centre() - Held()->position();  // the picture hangs above the finger
        move((Shadow_Match::Offer_Point + target) * 0.5f - grip);
        move(target - grip);
    }
    /// Drags the offered picture onto its own silhouette and lets go.
    int Match_Offered() {
        const int k = sm->Current_Picture();
        Pick_And_Move_To(Shadow(k)->position());
        up(Shadow(k)->position());
        advance(0.8);  // the next picture is offered 0.24 s later and pops up in 0.5 s
        return k;
    }
};

TEST_F(Shadows, EachSetIsMatchedPictureByPictureAndTheNextSetFollows) {
    struct Case {
        int set, next;
    };
    for (const Case c : {Case{1, 2}, Case{2, 3}, Case{3, 1}}) {
        SCOPED_TRACE("set " + std::to_string(c.set));
        Build(c.set);
        EXPECT_EQ(sm->Set(), c.set);
        std::set<std::pair<float, float>> places;
        for (int k = 1; k <= 4; ++k) places.insert({Shadow(k)->positionX(), Shadow(k)->positionY()});
        EXPECT_EQ(places.size(), 4u) << "one silhouette on each slot";

        std::vector<int> offered;
        for (int round = 1; round <= 4; ++round) {
            ASSERT_EQ(sm->Offered(), round);
            const int k = sm->Current_Picture();
            EXPECT_TRUE(Picture(k)->isVisible());
            EXPECT_FLOAT_EQ(Picture(k)->scale(), game::Item_Scale);
            audio().clear();
            offered.push_back(Match_Offered());
            EXPECT_EQ(Shadow(k)->pictureName(), Use_Picture(c.set, k));
            EXPECT_FALSE(Picture(k)->isVisible());
            EXPECT_FALSE(Held()->isVisible());
            EXPECT_EQ(audio().countPlayed("Tool_Exit.mp3"), 1);
            EXPECT_EQ(audio().countPlayed("tool_particle.mp3"), 1);
        }
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(sm->Offered(), 5);
        EXPECT_EQ(game::Shadow_Match_Type, c.next);
        EXPECT_EQ(host.Count("showIconAd"), 1);

        clearTrace();
        advance(0.5);
        const auto scenes = traced("scene");
        ASSERT_EQ(scenes.size(), 1u);
        EXPECT_EQ(scenes[0].fields["name"], "Shadow_Match");
        EXPECT_EQ(scenes[0].fields["transition"], "tiles");
        advance(1.0);
        EXPECT_EQ(qbtest::Expect_Node<Shadow_Match>(root(), "Shadow_Match")->Set(), c.next);
        host.Clear();
    }
}

TEST_F(Shadows, APictureOnAnotherSilhouetteIsRefusedAndFliesBackWhenLetGo) {
    Build(2);
    const int k = sm->Current_Picture();
    const int other = k % 4 + 1;
    const std::string before = Shadow(other)->pictureName();
    Pick_And_Move_To(Shadow(other)->position());
    EXPECT_TRUE(Held()->isVisible());
    EXPECT_FALSE(Picture(k)->isVisible());
    EXPECT_FALSE(Find("Setting_Btn")->isVisible()) << "the overlay's buttons hide during a drag";
    EXPECT_EQ(Shadow(other)->pictureName(), before);
    audio().clear();

    up(Shadow(other)->position());
    EXPECT_EQ(audio().countPlayed("Tool_Exit.mp3"), 1);
    EXPECT_TRUE(Find("Setting_Btn")->isVisible());
    down(Shadow_Match::Offer_Point);  // the picture is still on its way back
    EXPECT_FALSE(Picture(k)->isVisible());
    up(Shadow_Match::Offer_Point);
    advance(0.25);
    EXPECT_TRUE(Picture(k)->isVisible());
    EXPECT_FALSE(Held()->isVisible());
    EXPECT_EQ(Held()->position(), Shadow_Match::Offer_Point);
    EXPECT_EQ(sm->Offered(), 1);

    EXPECT_EQ(Match_Offered(), k) << "the same picture can be matched after all";
    EXPECT_EQ(Shadow(k)->pictureName(), Use_Picture(2, k));
}

TEST_F(Shadows, NothingIsPickedWhileNoPictureIsOnOffer) {
    game::Shadow_Match_Type = 1;
    sm = Open<Shadow_Match>();
    ASSERT_EQ(sm->Offered(), 0);
    tap(Shadow_Match::Offer_Point);  // before the first picture
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 0);
    advance(0.8);
    for (int round = 1; round <= 4; ++round) Match_Offered();
    ASSERT_EQ(sm->Offered(), 5);
    audio().clear();
    for (Vec2 p : {Shadow_Match::Offer_Point, Shadow(1)->position(), Vec2{320, 568}}) {  // after the fourth
        down(p);
        move(p + Vec2{0, 40});
        up(p + Vec2{0, 40});
    }
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 0);
    EXPECT_FALSE(Held()->isVisible());
}

TEST_F(Shadows, APictureStillPoppingUpIsNotPicked) {
    game::Shadow_Match_Type = 3;
    sm = Open<Shadow_Match>();
    advance(0.45);  // offered at 0.2 s, growing until 0.7 s
    ASSERT_EQ(sm->Offered(), 1);
    tap(Shadow_Match::Offer_Point);
    EXPECT_FALSE(Held()->isVisible());
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 0);
    advance(0.3);
    down(Shadow_Match::Offer_Point);
    EXPECT_TRUE(Held()->isVisible());
    EXPECT_EQ(Held()->pictureName(), Use_Picture(3, sm->Current_Picture()));
}

TEST_F(Shadows, SlotsAndOfferOrderAreShuffledApart) {
    // Over a few builds both orders take more than one arrangement, and not the same one.
    std::set<std::vector<int>> slot_orders, offer_orders;
    bool differ = false;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        seedRandom(seed);
        Build(1);
        std::vector<int> slot_of(4), offer;
        for (int k = 1; k <= 4; ++k)
            for (int s = 1; s <= 4; ++s)
                if (Shadow(k)->position() == Shadow_Match::Slot(s)) slot_of[static_cast<std::size_t>(k - 1)] = s;
        for (int round = 1; round <= 4; ++round) offer.push_back(Match_Offered());
        differ = differ || slot_of != offer;
        slot_orders.insert(slot_of);
        offer_orders.insert(offer);
    }
    EXPECT_GT(slot_orders.size(), 1u);
    EXPECT_GT(offer_orders.size(), 1u);
    EXPECT_TRUE(differ);
}

}  // namespace

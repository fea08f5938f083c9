// Knock on the windows: the house as built, the opening half second, every window knocked,
// one window cycling through all eight characters, and a character that is out elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "activities/pop/knock_window_view.h"
#include "app/globals.h"
#include "engine/fx/skeleton_node.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Item_Scale;
using game::KnockWindow_View;

constexpr int N = KnockWindow_View::Window_Count;

class Windows : public qbtest::ActivityFixture {
protected:
    KnockWindow_View* view = nullptr;

    void SetUp() override {
        ActivityFixture::SetUp();
        view = Open<KnockWindow_View>();
    }

    Sprite* Window_Frame(int w) const { return Find("Window_Frame_" + std::to_string(w)); }
    /// The shutter is drawn right after its frame (its name is its state: "CLOSE" or "OPEN").
    Sprite* Shutter(int w) const {
        const Node* frame = Window_Frame(w);
        const Node* parent = frame->parent();
        for (std::size_t i = 0; i + 1 < parent->childCount(); ++i)
            if (parent->childAt(i) == frame) return qbtest::Expect_Node<Sprite>(parent->childAt(i + 1), "shutter");
        return qbtest::Expect_Node<Sprite>(nullptr, "shutter " + std::to_string(w));
    }
    SkeletonNode* Character(int w, int c) const {
        return Find<SkeletonNode>("Character_" + std::to_string(w) + "_" + std::to_string(c));
    }
    void Knock(int w) { tap(At(Shutter(w))); }
    /// Past the opening half second, with what it played forgotten.
    void Ready_Up() {
        advance(0.6);
        ASSERT_EQ(view->Ready(), 0);
        audio().clear();
        host.Clear();
    }
    int Shown_In(int w) {
        int shown = 0, count = 0;
        for (int c = 1; c <= N; ++c)
            if (Character(w, c)->isVisible()) shown = c, ++count;
        return count == 1 ? shown : count == 0 ? 0 : -1;
    }
    std::string Happy(int c) { return "KWV_Animal_Happy_" + std::to_string(c) + "_SFX.mp3"; }
    int Window_With_Next(int c) {
        for (int w = 1; w <= N; ++w)
            if (view->Next_Character(w) == c) return w;
        return 0;
    }
    static int After(int c) { return c % N + 1; }
};

TEST_F(Windows, TheHouseStandsAsBuilt) {
    EXPECT_EQ(view->Ready(), -1);

    std::set<int> start;
    for (int w = 1; w <= N; ++w) start.insert(view->Next_Character(w));
    EXPECT_EQ(start, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "a permutation";

    // Draw order: the 64 characters lie between the room and the house front.
    int skeletons_behind_house = 0, skeletons = 0;
    bool house_seen = false;
    for (std::size_t i = 0; i < view->childCount(); ++i) {
        const Node* n = view->childAt(i);
        if (n->pictureName() == "KWV_BG3.png") house_seen = true;
        if (dynamic_cast<const SkeletonNode*>(n)) {
            ++skeletons;
            skeletons_behind_house += !house_seen;
        }
    }
    EXPECT_TRUE(house_seen);
    EXPECT_EQ(skeletons, N * N);
    EXPECT_EQ(skeletons_behind_house, N * N);
    for (int w = 1; w <= N; ++w) {
        SCOPED_TRACE(w);
        Sprite* shutter = Shutter(w);
        EXPECT_EQ(shutter->name(), "CLOSE");
        EXPECT_EQ(shutter->pictureName(), "KWV_Window_Close.png");
        EXPECT_EQ(shutter->position(), KnockWindow_View::Window_Point(w));
        EXPECT_EQ(shutter->z(), 1);
        EXPECT_FLOAT_EQ(shutter->scale(), Item_Scale);
        EXPECT_EQ(Window_Frame(w)->pictureName(), "KWV_Window_Up.png");
        EXPECT_EQ(Shown_In(w), view->Next_Character(w)) << "the first character waits behind the shutter";
        for (int c = 1; c <= N; ++c) {
            SkeletonNode* s = Character(w, c);
            ASSERT_NE(s->data(), nullptr) << "skeleton " << c << " loads";
            EXPECT_EQ(s->data(), Character(1, c)->data()) << "one parsed skeleton for all its windows";
            EXPECT_EQ(s->position(), KnockWindow_View::Character_Point(w));
            EXPECT_FLOAT_EQ(s->scale(), Item_Scale - 0.1f);
        }
    }
}

TEST_F(Windows, KnocksCountFromHalfASecondAndTheHandPointsAtTheFirstWindow) {
    advance(0.1);
    Knock(1);
    EXPECT_EQ(Shutter(1)->name(), "CLOSE");
    EXPECT_EQ(audio().countPlayed("KWV_Door_Opne_Door_SFX.mp3"), 0);
    EXPECT_TRUE(audio().preloadedEffects().empty());

    advance(0.3);  // 0.4 s: the sounds are preloaded
    const auto& preloaded = audio().preloadedEffects();
    EXPECT_EQ(preloaded.size(), 10u);
    for (int c = 1; c <= N; ++c)
        EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), Happy(c)), preloaded.end()) << c;
    EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), "KWV_Door_Close_Door_SFX.mp3"), preloaded.end());
    EXPECT_EQ(view->Ready(), -1);

    advance(0.2);
    EXPECT_EQ(view->Ready(), 0);
    Sprite* hand = Find("Hint_Hand");
    EXPECT_EQ(hand->position(), KnockWindow_View::Window_Point(1));
    EXPECT_EQ(hand->opacity(), 255);
    EXPECT_FLOAT_EQ(hand->rotation(), -180.0f);
    Knock(3);
    EXPECT_EQ(Shutter(3)->name(), "OPEN");
    EXPECT_EQ(hand->opacity(), 0) << "a knock hides the hand";
}

// The main path: all eight windows knocked at once. Each opens with the door sound and a
// vibration, greets with its character's sound and animation, switches to the character's
// loop when the greeting is over, and closes 3 s after its knock, one character further on.
TEST_F(Windows, EveryWindowKnockedGreetsAndClosesThreeSecondsLater) {
    Ready_Up();
    int shown[N + 1] = {};
    for (int w = 1; w <= N; ++w) {
        SCOPED_TRACE(w);
        const int c = view->Next_Character(w);
        shown[w] = c;
        Knock(w);
        Sprite* shutter = Shutter(w);
        EXPECT_EQ(shutter->name(), "OPEN");
        EXPECT_EQ(shutter->pictureName(), "KWV_Window_Open.png");
        EXPECT_TRUE(view->Character_Out(c));
        EXPECT_EQ(Shown_In(w), c);
        EXPECT_EQ(Character(w, c)->currentAnimation(), KnockWindow_View::Greeting(c));
        EXPECT_FALSE(Character(w, c)->isLooping());
        ASSERT_NE(audio().lastEffect(), nullptr);
        EXPECT_EQ(audio().lastEffect()->file, Happy(c));
    }
    EXPECT_EQ(audio().countPlayed("KWV_Door_Opne_Door_SFX.mp3"), N);
    EXPECT_EQ(host.Count("vibrate"), N);
    for (const auto& call : host.Calls()) {
        if (call.Method == "vibrate") {
            EXPECT_EQ(call.Args.at(0), game::Host_Arg(40));
        }
    }

    float longest = 0;
    for (int w = 1; w <= N; ++w)
        longest = std::max(longest, Character(w, shown[w])->duration(KnockWindow_View::Greeting(shown[w])));
    ASSERT_LT(longest, 2.5f) << "the greetings must end before the shutters close";
    advance(longest + 0.1);
    for (int w = 1; w <= N; ++w) {
        SCOPED_TRACE(w);
        SkeletonNode* s = Character(w, shown[w]);
        EXPECT_EQ(s->currentAnimation(), KnockWindow_View::Then_Loop(shown[w]));
        EXPECT_TRUE(s->isLooping());
        EXPECT_EQ(Shutter(w)->name(), "OPEN");
    }
    EXPECT_EQ(audio().countPlayed("KWV_Door_Close_Door_SFX.mp3"), 0);

    advance(3.1 - (longest + 0.1));
    for (int w = 1; w <= N; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(Shutter(w)->name(), "CLOSE");
        EXPECT_EQ(Shutter(w)->pictureName(), "KWV_Window_Close.png");
        EXPECT_EQ(Shown_In(w), 0) << "a closed window hides its characters";
        EXPECT_EQ(view->Next_Character(w), After(shown[w]));
        EXPECT_FALSE(view->Character_Out(shown[w]));
    }
    EXPECT_EQ(audio().countPlayed("KWV_Door_Close_Door_SFX.mp3"), N);
}

TEST_F(Windows, AnOpenWindowIgnoresKnocks) {
    Ready_Up();
    const int c = view->Next_Character(6);
    Knock(6);
    const float greeting = Character(6, c)->duration(KnockWindow_View::Greeting(c));
    advance(greeting + 0.1);
    Knock(6);
    EXPECT_EQ(audio().countPlayed("KWV_Door_Opne_Door_SFX.mp3"), 1);
    EXPECT_EQ(audio().countPlayed(Happy(c)), 1);
    EXPECT_EQ(Character(6, c)->currentAnimation(), KnockWindow_View::Then_Loop(c)) << "not restarted";
    advance(3.1 - (greeting + 0.1));
    EXPECT_EQ(Shutter(6)->name(), "CLOSE");
    Knock(6);
    EXPECT_EQ(Shown_In(6), After(c));
}

TEST_F(Windows, OneWindowOpenedEightTimesShowsEveryCharacterInTurn) {
    Ready_Up();
    std::set<int> seen;
    int c = view->Next_Character(5);
    for (int i = 0; i < N; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(view->Next_Character(5), c);
        Knock(5);
        EXPECT_EQ(Shown_In(5), c);
        EXPECT_EQ(audio().lastEffect()->file, Happy(c));
        seen.insert(c);
        advance(3.1);
        c = After(c);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(N));
}

// Window A, one character behind window B, catches up with it; B shows that character, and A,
// knocked while it is out, opens on an empty room for 1 s. A's closing marks the character as
// not out although B still shows it.
TEST_F(Windows, AWindowWhoseCharacterIsOutOpensEmptyForOneSecond) {
    Ready_Up();
    const int a = 2;
    const int c = After(view->Next_Character(a));
    const int b = Window_With_Next(c);
    Knock(a);
    advance(3.1);
    ASSERT_EQ(view->Next_Character(a), c);

    Knock(b);
    EXPECT_TRUE(view->Character_Out(c));
    audio().clear();
    Knock(a);
    EXPECT_EQ(Shutter(a)->name(), "OPEN");
    EXPECT_EQ(Shown_In(a), 0) << "an empty room";
    EXPECT_EQ(audio().countPlayed("KWV_Door_Opne_Door_SFX.mp3"), 1);
    EXPECT_EQ(audio().countPlayed(Happy(c)), 0);
    advance(0.9);
    EXPECT_EQ(Shutter(a)->name(), "OPEN");
    advance(0.2);
    EXPECT_EQ(Shutter(a)->name(), "CLOSE");
    EXPECT_EQ(audio().countPlayed("KWV_Door_Close_Door_SFX.mp3"), 1);
    EXPECT_EQ(view->Next_Character(a), After(c));
    EXPECT_FALSE(view->Character_Out(c)) << "cleared by any closing window";
    EXPECT_EQ(Shown_In(b), c) << "though window B still shows it";
    EXPECT_EQ(Shutter(b)->name(), "OPEN");
}

// The same on a window's first opening: the character that waited behind its shutter since the
// build is out elsewhere, and the room stays empty all the same.
TEST_F(Windows, AWindowsFirstCharacterOutElsewhereLeavesItEmptyOnItsFirstOpening) {
    Ready_Up();
    const int a = 2;
    const int c = view->Next_Character(a);
    const int b = Window_With_Next(c == 1 ? N : c - 1);
    Knock(b);
    advance(3.1);
    ASSERT_EQ(view->Next_Character(b), c);
    Knock(b);
    ASSERT_EQ(Shown_In(b), c);
    Knock(a);
    EXPECT_EQ(Shutter(a)->name(), "OPEN");
    EXPECT_EQ(Shown_In(a), 0) << "an empty room, not the character frozen from the build";
    advance(1.1);
    EXPECT_EQ(Shutter(a)->name(), "CLOSE");
    EXPECT_EQ(Shown_In(a), 0);
    EXPECT_EQ(Shown_In(b), c);
}

}  // namespace

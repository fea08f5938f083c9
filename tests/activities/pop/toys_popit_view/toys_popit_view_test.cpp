// The pop-it toys: bubbles pop one per touch or move, sides turn over and back, the carousel
// swaps and resets; and the guards: no pops under the exit popup even mid-drag, spent bursts
// removed, a turn started during a carousel move stopped by the carousel's reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "activities/pop/toys_popit_view.h"
#include "app/globals.h"
#include "engine/fx/emitter.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Item_Scale;
using game::ToysPopit_View;

class Toys : public qbtest::ActivityFixture {
protected:
    ToysPopit_View* view = nullptr;

    void SetUp() override {
        ActivityFixture::SetUp();
        view = Open<ToysPopit_View>();
    }

    Sprite* Main_Toy(int k) const { return Find("Toy_" + std::to_string(k)); }
    Sprite* Panel_Toy(int k) const { return Find("Panel_Toy_" + std::to_string(k)); }
    /// The bubble standing up (visible while unpopped), and the popped one beneath it.
    Sprite* Press_Btn(int k, int i) const { return Find(Main_Toy(k), "Bubble_" + std::to_string(i)); }
    Sprite* UnPress_Btn(int k, int i) const { return Find(Main_Toy(k), "Popped_Bubble_" + std::to_string(i)); }
    Sprite* Next_Arrow() const { return Find("Next_Arrow"); }
    Sprite* Prev_Arrow() const { return Find("Prev_Arrow"); }

    /// A point of toy k's own picture space, in the root layer's units.
    Vec2 On_Toy(int k, Vec2 local) { return root()->toLocal(Main_Toy(k)->toWorld(local)); }
    Vec2 Bubble(int k, int i) { return At(Press_Btn(k, i)); }

    /// Steps the carousel forward until toy k is on show, then clears what that played.
    void Show(int k) {
        for (int guard = 0; view->Current_Toy() != k && guard < 4; ++guard) {
            tap(At(Next_Arrow()));
            advance(1.1);
        }
        ASSERT_EQ(view->Current_Toy(), k);
        audio().clear();
        host.Clear();
    }
    /// Taps bubble i of toy k and waits out the wiggle (taps are ignored while a toy moves).
    void Pop(int k, int i) {
        tap(Bubble(k, i));
        advance(0.15);
    }
    int Raised(int k) {
        int n = 0;
        for (int i = 1; i <= ToysPopit_View::Bubble_Count(k); ++i) n += Press_Btn(k, i)->isVisible();
        return n;
    }
    int Praises() {
        int n = 0;
        for (const auto& e : audio().effects()) n += e.file.rfind("Appriciation_", 0) == 0;
        return n;
    }
    int Vibrations(int ms) {
        int n = 0;
        for (const auto& c : host.Calls())
            n += c.Method == "vibrate" && c.Args.size() == 1 && c.Args[0] == game::Host_Arg(ms);
        return n;
    }
};

TEST_F(Toys, TheSceneStandsAsBuilt) {
    const int shown = view->Current_Toy();
    const int bubbles[] = {26, 13, 19, 21};
    for (int k = 1; k <= ToysPopit_View::Toy_Count; ++k) {
        SCOPED_TRACE(k);
        Sprite* toy = Main_Toy(k);
        EXPECT_EQ(toy->position(), k == shown ? ToysPopit_View::Toy_Point : ToysPopit_View::Toy_Right_Point);
        EXPECT_FLOAT_EQ(toy->scale(), Item_Scale);
        EXPECT_EQ(Panel_Toy(k)->position(), Vec2(k == shown ? 320.0f : 1320.0f, 123));
        ASSERT_EQ(ToysPopit_View::Bubble_Count(k), bubbles[k - 1]);
        ASSERT_EQ(toy->childCount(), 2u * bubbles[k - 1]);
        for (int i = 1; i <= bubbles[k - 1]; ++i) {
            // The popped bubble lies under the raised one, at the same spot.
            Sprite* popped = UnPress_Btn(k, i);
            Sprite* raised = Press_Btn(k, i);
            EXPECT_EQ(toy->childAt(2 * (i - 1)), popped);
            EXPECT_EQ(toy->childAt(2 * (i - 1) + 1), raised);
            EXPECT_EQ(popped->position(), raised->position());
            EXPECT_TRUE(raised->isVisible());
            EXPECT_FLOAT_EQ(raised->scale(), k == 1 && (i == 9 || i == 10) ? 0.85f : 1.0f);
        }
    }
    EXPECT_EQ(Press_Btn(2, 1)->pictureName(), "TPV_Press_Btn_7.png");
    EXPECT_EQ(UnPress_Btn(4, 21)->pictureName(), "TPV_UnPress_Btn_19.png");
    EXPECT_EQ(Next_Arrow()->position(), Vec2(593, 116));
    EXPECT_EQ(Prev_Arrow()->position(), Vec2(57, 116));
}

// Each toy: the front popped bubble by bubble turns it over with its bubbles up again and
// input resting 0.7 s; the back popped turns it back and resets it. Every pop sounds and
// vibrates; praise comes at every tenth pop.
class Toys_Each : public Toys, public ::testing::WithParamInterface<int> {};

TEST_P(Toys_Each, TheFrontTurnsTheToyOverAndTheBackTurnsItBackWithAReset) {
    const int k = GetParam();
    Show(k);
    const int n = ToysPopit_View::Bubble_Count(k);
    Sprite* toy = Main_Toy(k);

    for (int i = 1; i <= n; ++i) {
        Pop(k, i);
        if (i < n) {
            ASSERT_EQ(view->Pop_Counter(k), i);
            EXPECT_FALSE(Press_Btn(k, i)->isVisible());
        }
        EXPECT_EQ(Praises(), i / 10);
    }
    EXPECT_FALSE(events().isEnabled()) << "input rests while the toy turns";
    tap(Bubble(k, 1));  // not delivered
    advance(0.2);
    EXPECT_FALSE(events().isEnabled());
    advance(0.5);
    EXPECT_TRUE(events().isEnabled());
    EXPECT_FLOAT_EQ(toy->scaleX(), -Item_Scale);
    EXPECT_FLOAT_EQ(toy->scaleY(), Item_Scale);
    EXPECT_EQ(view->Pop_Counter(k), n) << "the back counts on";
    EXPECT_EQ(Raised(k), n);
    EXPECT_EQ(audio().countPlayed("tool_particle.mp3"), 1);

    // The back, on the mirrored toy.
    for (int i = 1; i <= n; ++i) {
        Pop(k, i);
        if (i < n) {
            ASSERT_EQ(view->Pop_Counter(k), n + i);
        }
        EXPECT_EQ(Praises(), (n + i) / 10);
    }
    EXPECT_FALSE(events().isEnabled());
    advance(0.8);
    EXPECT_TRUE(events().isEnabled());
    EXPECT_FLOAT_EQ(toy->scaleX(), Item_Scale);
    EXPECT_EQ(view->Pop_Counter(k), 0);
    EXPECT_EQ(Raised(k), n);
    EXPECT_EQ(toy->position(), ToysPopit_View::Toy_Point);

    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 2 * n);
    EXPECT_EQ(Vibrations(35), 2 * n);
    EXPECT_EQ(audio().countPlayed("tool_particle.mp3"), 2);
    EXPECT_EQ(Praises(), 2 * n / 10);
    Pop(k, 1);
    EXPECT_EQ(view->Pop_Counter(k), 1) << "a fresh front";
}

INSTANTIATE_TEST_SUITE_P(Toy, Toys_Each, ::testing::Values(1, 2, 3, 4));

TEST_F(Toys, OneTouchPopsOnlyTheFirstOfTwoBubblesUnderIt) {
    // Find two raised bubbles whose boxes overlap, and touch where they do.
    for (int k = 1; k <= ToysPopit_View::Toy_Count; ++k) {
        const int n = ToysPopit_View::Bubble_Count(k);
        for (int a = 1; a <= n; ++a) {
            for (int b = a + 1; b <= n; ++b) {
                const Rect ra = Press_Btn(k, a)->boundingBox();
                const Rect rb = Press_Btn(k, b)->boundingBox();
                if (!ra.intersects(rb)) continue;
                const Vec2 both{(std::max(ra.minX(), rb.minX()) + std::min(ra.maxX(), rb.maxX())) / 2,
                                (std::max(ra.minY(), rb.minY()) + std::min(ra.maxY(), rb.maxY())) / 2};
                Show(k);
                tap(On_Toy(k, both));
                advance(0.15);
                EXPECT_FALSE(Press_Btn(k, a)->isVisible());
                EXPECT_TRUE(Press_Btn(k, b)->isVisible());
                EXPECT_EQ(view->Pop_Counter(k), 1);
                tap(On_Toy(k, both));
                advance(0.15);
                EXPECT_FALSE(Press_Btn(k, b)->isVisible()) << "the next touch pops the one beneath";
                EXPECT_EQ(view->Pop_Counter(k), 2);
                return;
            }
        }
    }
    GTEST_SKIP() << "no two bubbles overlap in this asset pack";
}

TEST_F(Toys, APoppedBubbleOrTheToyBetweenBubblesDoesNothing) {
    const int k = view->Current_Toy();
    audio().clear();
    Pop(k, 3);
    Pop(k, 3);
    tap(On_Toy(k, {20, 20}));  // the toy's corner, clear of every bubble
    advance(0.15);
    EXPECT_EQ(view->Pop_Counter(k), 1);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 1);
    EXPECT_EQ(Main_Toy(k)->runningActionCount(), 0) << "no wiggle without a pop";
}

TEST_F(Toys, ADragPopsOneBubblePerMoveAndTapsWaitForTheWiggle) {
    Show(3);
    down(On_Toy(3, {20, 20}));
    move(Bubble(3, 8));
    move(Bubble(3, 8));  // already popped
    move(Bubble(3, 9));
    move(Bubble(3, 10));
    up(Bubble(3, 10));
    EXPECT_EQ(view->Pop_Counter(3), 3);
    for (int i : {8, 9, 10}) EXPECT_FALSE(Press_Btn(3, i)->isVisible());

    tap(Bubble(3, 1));  // the toy still wiggles: ignored
    EXPECT_EQ(view->Pop_Counter(3), 3);
    advance(0.15);
    tap(Bubble(3, 1));
    EXPECT_EQ(view->Pop_Counter(3), 4);
}

// The carousel: next and previous wrap around, a swap discards every toy's progress (a turned
// toy included), a second press during the 0.2 s press animation and taps during the move
// are ignored.
struct Swap_Case {
    int from;
    bool next;
    int to;
};

class Toys_Swap : public Toys, public ::testing::WithParamInterface<Swap_Case> {};

TEST_P(Toys_Swap, TheCarouselWrapsAndDiscardsAllProgress) {
    const Swap_Case c = GetParam();
    // The leaving toy turned over, with one pop on its back.
    Show(c.from);
    const int n = ToysPopit_View::Bubble_Count(c.from);
    for (int i = 1; i <= n; ++i) Pop(c.from, i);
    advance(0.8);
    Pop(c.from, 1);
    ASSERT_FLOAT_EQ(Main_Toy(c.from)->scaleX(), -Item_Scale);

    Sprite* arrow = c.next ? Next_Arrow() : Prev_Arrow();
    tap(At(arrow));
    tap(At(arrow));  // still pressing: ignored
    EXPECT_EQ(view->Current_Toy(), c.to);
    advance(0.05);
    EXPECT_LT(arrow->scale(), 0.0f) << "the press shrinks the arrow through zero";
    advance(0.45);
    tap(At(arrow));  // the toys still slide: ignored
    EXPECT_EQ(view->Current_Toy(), c.to);
    EXPECT_FLOAT_EQ(Main_Toy(c.from)->scaleX(), -Item_Scale) << "the leaving toy keeps its turn for now";
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), n + 2) << "the pops and one swap";
    advance(0.8);

    EXPECT_EQ(Main_Toy(c.to)->position(), ToysPopit_View::Toy_Point);
    EXPECT_EQ(Panel_Toy(c.to)->position(), Vec2(320, 123));
    const float gone = c.next ? -677.0f : 1323.0f;
    EXPECT_FLOAT_EQ(Main_Toy(c.from)->positionX(), gone);
    EXPECT_FLOAT_EQ(Panel_Toy(c.from)->positionX(), gone - 3);
    EXPECT_FLOAT_EQ(arrow->scale(), Item_Scale);
    for (int k = 1; k <= ToysPopit_View::Toy_Count; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(view->Pop_Counter(k), 0);
        EXPECT_EQ(Raised(k), ToysPopit_View::Bubble_Count(k));
        EXPECT_FLOAT_EQ(Main_Toy(k)->scaleX(), Item_Scale);
        EXPECT_FLOAT_EQ(Main_Toy(k)->rotation(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Swap, Toys_Swap,
                         ::testing::Values(Swap_Case{4, true, 1}, Swap_Case{1, false, 4}, Swap_Case{2, true, 3},
                                           Swap_Case{3, false, 2}));

// ---- guards --------------------------------------------------------------------------------

TEST_F(Toys, NoBubblePopsUnderTheExitPopupEvenWhenItOpensMidDrag) {
    const int k = view->Current_Toy();
    down(On_Toy(k, {20, 20}));
    back();  // the exit popup opens while the finger is down
    advance(0.6);
    ASSERT_TRUE(game::PopupOpen);
    for (int i = 1; i <= 4; ++i) move(Bubble(k, i));
    up(Bubble(k, 4));
    advance(0.2);
    EXPECT_EQ(view->Pop_Counter(k), 0);
    EXPECT_EQ(Raised(k), ToysPopit_View::Bubble_Count(k));
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 0);
}

TEST_F(Toys, ATapBurstIsRemovedOnceSpent) {
    const int k = view->Current_Toy();
    Sprite* toy = Main_Toy(k);
    const std::size_t bubbles = toy->childCount();
    Pop(k, 2);
    ASSERT_EQ(toy->childCount(), bubbles + 1);
    auto* burst = dynamic_cast<Emitter*>(toy->childAt(toy->childCount() - 1));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->fileName(), "TPV_Tap_Particls.plist");
    EXPECT_EQ(burst->position(), Press_Btn(k, 2)->position());
    EXPECT_FLOAT_EQ(burst->scale(), 1.0f / Item_Scale);
    NodeHandle<Emitter> h = burst->handle<Emitter>();
    const auto& life = burst->settings().life;
    advance(burst->duration() + life.base + life.variance + 0.2);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(toy->childCount(), bubbles);
}

// A finger that drags over the incoming toy during the last half second of a carousel move and
// finishes its front starts a turn that would outlast the carousel's reset. The reset stops
// it: the toy stands unturned with its counter at 0, and input comes back.
TEST_F(Toys, ATurnStartedDuringACarouselMoveIsStoppedByItsReset) {
    Show(1);
    tap(At(Next_Arrow()));
    ASSERT_EQ(view->Current_Toy(), 2);
    advance(0.6);
    down({320, 900});
    const int n = ToysPopit_View::Bubble_Count(2);
    for (int i = 1; i <= n; ++i) move(Bubble(2, i));  // the toy still slides: moves still pop
    ASSERT_FALSE(events().isEnabled()) << "the front is done: the turn has begun";
    up({320, 900});
    advance(1.5);

    Sprite* toy = Main_Toy(2);
    EXPECT_TRUE(events().isEnabled());
    EXPECT_FLOAT_EQ(toy->scaleX(), Item_Scale);
    EXPECT_EQ(view->Pop_Counter(2), 0);
    EXPECT_EQ(Raised(2), n);
    EXPECT_EQ(toy->position(), ToysPopit_View::Toy_Point);
    Pop(2, 1);
    EXPECT_EQ(view->Pop_Counter(2), 1);
    EXPECT_EQ(toy->scaleX(), Item_Scale);
}

}  // namespace

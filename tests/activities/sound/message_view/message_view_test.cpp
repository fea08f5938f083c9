// The pretend messenger: the friend speaks first; every tap sends its own emoji and a burst of
// taps gets one answer; the pages and their arrows; the emoji that set something off; a long
// chat that keeps only what can be seen; input on when the level select opens it.
#include <gtest/gtest.h>

#include <string>

#include "activities/sound/message_view.h"
#include "app/catalogue.h"
#include "app/globals.h"
#include "engine/fx/emitter.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "screens/front_screens.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Message_View;

// Opens the view in SetUp, so each test starts at the scene's time zero with the friend's opening
// message still to come; tests that want it out of the way advance a second first.
class Messenger : public qbtest::ActivityFixture {
protected:
    Message_View* view = nullptr;

    void SetUp() override {
        ActivityFixture::SetUp();
        view = Open<Message_View>();
    }

    Sprite* Emoji(int e) const { return Find("Emoji_Btn_" + std::to_string(e)); }
    // Searches inside the given bubble, because each bubble has a child of this same name and a
    // search of the whole scene could return another bubble's emoji.
    std::string Emoji_Of(const Sprite* bubble) const { return Find(bubble, "Bubble_Emoji")->pictureName(); }
    static std::string Picture(int e) { return "Message_Emoji_" + std::to_string(e) + ".png"; }
    // Counts direct children of the view by name, each comparison adding 0 or 1.
    int Bursts() const {
        int n = 0;
        view->forEachChild([&](const Node& c) { n += c.name() == "Emoji_Burst"; });
        return n;
    }
};

TEST_F(Messenger, TheFriendSpeaksFirstHalfASecondIn) {
    advance(0.4);
    EXPECT_TRUE(view->Bubbles().empty());
    advance(0.2);
    ASSERT_EQ(view->Bubbles().size(), 1u);
    const Sprite* bubble = view->Bubbles().front();
    EXPECT_EQ(bubble->pictureName(), "Message_Ch_1.png");
    EXPECT_EQ(bubble->position(), (Vec2{210, 500}));
    EXPECT_EQ(bubble->tag(), 1);
    EXPECT_EQ(Find(bubble, "Bubble_Emoji")->position(), (Vec2{480, 263}));
    EXPECT_EQ(audio().countPlayed("Notification_4.wav"), 1);
    EXPECT_GT(Find(bubble, "Bubble_Emoji")->runningActionCount(), 0) << "its emoji pulses";
}

// Three emoji tapped quickly: each gives the child's bubble with its own emoji 0.25 s after its
// tap (older bubbles moving up 200 each time), and one answer comes 2 s after the first tap.
TEST_F(Messenger, EveryTapSendsItsEmojiAndABurstGetsOneAnswer) {
    // The greeting is over before the sounds are cleared, so Notification_4 below counts answers
    // only. Its bubble stays in the list, though, which is why three taps give four bubbles.
    advance(1.0);
    audio().clear();
    const int tapped[] = {2, 5, 3};
    for (const int e : tapped) {
        Tap_On(Emoji(e));
        advance(0.1);
    }
    advance(0.3);
    ASSERT_EQ(view->Bubbles().size(), 4u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Index 0 is the friend's greeting, so the child's bubbles start at 1, in tap order.
        const Sprite* bubble = view->Bubbles()[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(bubble->pictureName(), "Message_Ch_2.png");
        EXPECT_EQ(Emoji_Of(bubble), Picture(tapped[i]));
        // The newest bubble sits at 500 and each later one has lifted it by 200: the first tap's
        // is at 900, the second's at 700, the third's at 500.
        EXPECT_EQ(bubble->position(), (Vec2{440, 500.0f + 200.0f * static_cast<float>(2 - i)}));
        EXPECT_EQ(Find(bubble, "Bubble_Emoji")->position(), (Vec2{189, 254}));
    }
    // The greeting was lifted by all three taps: 500 + 3 * 200.
    EXPECT_EQ(view->Bubbles().front()->positionY(), 1100);
    EXPECT_EQ(audio().countPlayed("Notification_3.wav"), 3);
    EXPECT_TRUE(view->Reply_Pending());

    advance(1.2);  // 1.9 s after the first tap
    EXPECT_EQ(audio().countPlayed("Notification_4.wav"), 0);
    advance(0.2);
    EXPECT_EQ(audio().countPlayed("Notification_4.wav"), 1);
    EXPECT_FALSE(view->Reply_Pending());
    // Long enough for answers to the second and third taps to show up, had each tap started its
    // own.
    advance(3);
    EXPECT_EQ(audio().countPlayed("Notification_4.wav"), 1) << "one answer for the burst";

    Tap_On(Emoji(2));
    advance(0.3);
    EXPECT_EQ(audio().countPlayed("Notification_3.wav"), 4);
    Tap_On(Emoji(2));
    advance(0.3);
    EXPECT_EQ(audio().countPlayed("Notification_3.wav"), 4) << "a pulsing button takes no tap";
}

TEST_F(Messenger, ThePagesTurnByTheirStepAndTheArrowsHideAtTheEnds) {
    Sprite* next = Find("Next_Arrow");
    Sprite* prev = Find("Prev_Arrow");
    EXPECT_TRUE(next->flippedX());
    EXPECT_FALSE(prev->isVisible());
    Tap_On(prev);
    // Waits longer than a page turn takes, so a turn wrongly started by the hidden arrow would
    // show.
    advance(1.2);
    EXPECT_EQ(view->Page(), 1) << "the hidden previous arrow is ignored";
    EXPECT_EQ(Emoji(1)->position(), Message_View::Emoji_Point(1));

    struct Case {
        int page, emoji;
        float x;
        bool next_shown, prev_shown;
    };
    // The rows build on each other: the first turns page 1 to 2, the second 2 to 3, so their order
    // matters.
    const Case cases[] = {{2, 7, 138.44f, true, true}, {3, 13, 200.88f, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Tap_On(next);
        // Sounds are not cleared between turns, so the count is 1 on page 2 and 2 on page 3. It
        // also proves that the earlier tap on the hidden arrow made no press sound.
        EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), c.page - 1);
        advance(1.1);
        EXPECT_EQ(view->Page(), c.page);
        EXPECT_NEAR(Emoji(c.emoji)->positionX(), c.x, 0.01f);
        EXPECT_EQ(next->isVisible(), c.next_shown);
        EXPECT_EQ(prev->isVisible(), c.prev_shown);
    }
    Tap_On(next);
    advance(1.1);
    EXPECT_EQ(view->Page(), 3) << "the hidden next arrow is ignored";
    Tap_On(prev);
    advance(1.1);
    EXPECT_EQ(view->Page(), 2);
    // The same x as when page 2 was reached going forward, so a step back undoes a step on.
    EXPECT_NEAR(Emoji(7)->positionX(), 138.44f, 0.01f);
}

TEST_F(Messenger, SomeEmojiSetOffASoundAndABurstWhoeverSendsThem) {
    // A null sound means that no effect at all may play; the position is read only when a burst is
    // expected.
    struct Case {
        int emoji;
        const char* sound;
        bool burst;
        Vec2 at;
    };
    const Case cases[] = {
        {9, nullptr, true, {320, -game::Max_Gap_HEIGHT}},
        {13, "MV_Kiss.mp3", true, {320, 568}},
        {14, "MV_Clap.mp3", false, {}},
        {16, "MV_Heartbeat.mp3", true, {320, -game::Max_Gap_HEIGHT}},
        {1, nullptr, false, {}},
    };
    // Lets the greeting come first, so that its sound and any burst of its own fall before the
    // first case's clear and count.
    advance(1.0);
    for (const bool friend_sends : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.emoji) + (friend_sends ? " from the friend" : " from the child"));
            audio().clear();
            // No time passes between cases, so bursts of earlier ones are still alive and only the
            // difference counts.
            const int before = Bursts();
            // Called directly to fix both emoji and sender; the picture tells whose bubble it is.
            // The results are checked with no advance, so sound and burst must start within the
            // call.
            view->Common_Message_Code(friend_sends ? "Message_Ch_1.png" : "Message_Ch_2.png", c.emoji,
                                      friend_sends ? 210.0f : 440.0f, {300, 250});
            if (c.sound) {
                EXPECT_EQ(audio().countPlayed(c.sound), 1);
            } else {
                // Holds for both senders, so the notification sounds must not come from this call.
                EXPECT_TRUE(audio().effects().empty());
            }
            ASSERT_EQ(Bursts(), before + (c.burst ? 1 : 0));
            if (c.burst) {
                const Emitter* e = nullptr;
                // The walk does not stop at a match, so the last burst visited is kept; the checks
                // below need that to be the newest.
                view->forEachChild([&](const Node& n) {
                    if (n.name() == "Emoji_Burst") e = dynamic_cast<const Emitter*>(&n);
                });
                ASSERT_NE(e, nullptr);
                EXPECT_EQ(e->position(), c.at);
                EXPECT_EQ(e->z(), 2);
                EXPECT_FLOAT_EQ(e->scale(), game::Item_Scale);
            }
        }
    }
    advance(6);
    EXPECT_EQ(Bursts(), 0) << "finished bursts are gone";
}

// 500 messages: the bubbles above the screen are gone (their emoji with them), what is still
// on screen stays, and the scene holds as many nodes as after the first few.
TEST_F(Messenger, ALongChatKeepsOnlyWhatCanBeSeen) {
    advance(1.0);
    // A bubble is out of view once its lower edge, its centre less half its scaled height, is
    // above this line.
    const float top = 1136 + game::Max_Gap_HEIGHT;
    std::size_t nodes_after_5 = 0;
    for (int i = 1; i <= 500; ++i) {
        view->Boy_Message();
        // With the greeting, six messages have been made by now and at most five bubbles are kept,
        // so the baseline is taken after dropping has begun.
        if (i == 5) nodes_after_5 = liveNodeCount();
        ASSERT_LE(view->Bubbles().size(), 5u);
        for (const Sprite* b : view->Bubbles())
            ASSERT_LE(b->positionY() - b->contentSize().height * game::Item_Scale / 2, top) << "a bubble still in view";
        const Sprite* oldest = view->Bubbles().front();
        if (i > 5) {
            ASSERT_GT(oldest->positionY() + 200 - oldest->contentSize().height * game::Item_Scale / 2, top)
            << "the next rise takes the oldest out of view, so it was kept as long as it showed";
        }
    }
    // Counts messages ever shown, the greeting plus 500, not the bubbles kept.
    EXPECT_EQ(view->Message_Count(), 501);
    advance(6);  // the bursts of special emoji have died down
    EXPECT_LE(liveNodeCount(), nodes_after_5 + 3);
    // Compares the scene with the list, to catch a bubble dropped from the list but left among the
    // children.
    int bubbles = 0;
    view->forEachChild([&](const Node& c) { bubbles += c.name() == "Bubble"; });
    EXPECT_EQ(bubbles, static_cast<int>(view->Bubbles().size()));
}

// Built on the plain game fixture, since the view has to be opened by the level select and not by
// SetUp.
class Messenger_From_Level_Select : public qbtest::GameFixture {};

TEST_F(Messenger_From_Level_Select, TheMessengerTakesTouchesAsItComesIn) {
    game::Register_Front_Screens();
    game::Register_Activities();
    run(game::Make_Level_Screen());
    advance(2.2);
    Tap_On(Find<MenuItem>("Message_Btn"));
    // Input goes off with the tap and has to be back on once the messenger is the root, or the
    // emoji tap below would do nothing.
    EXPECT_FALSE(events().isEnabled());
    advance(1.0);
    auto* view = dynamic_cast<Message_View*>(root());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(game::Selected_Level, 102);
    EXPECT_TRUE(events().isEnabled());
    Tap_On(Find("Emoji_Btn_4"));
    advance(0.3);
    ASSERT_FALSE(view->Bubbles().empty());
    // Looks at the newest bubble, so a greeting already in the list does not matter.
    EXPECT_EQ(Find(view->Bubbles().back(), "Bubble_Emoji")->pictureName(), "Message_Emoji_4.png");
}

}  // namespace

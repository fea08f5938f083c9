// The pretend phone: every key types with its feedback and the tenth rings; the contact list
// and outgoing calls; an incoming call answered and hung up; the display that stays short but
// looks as if it kept everything; one shared clock; input on when the level select opens it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>
#include <string>

#include "activities/sound/phone_view.h"
#include "app/catalogue.h"
#include "app/globals.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "screens/front_screens.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Phone_View;

class Phone : public qbtest::ActivityFixture {
protected:
    Phone_View* view = nullptr;

    void SetUp() override {
        ActivityFixture::SetUp();
        view = Open<Phone_View>();
        audio().clear();
        host.Clear();
    }

    Sprite* Key(int k) const { return Find("Phone_Key_" + std::to_string(k)); }
    Sprite* Call_Screen() const { return Find("Call_Screen"); }
    Sprite* Contact_List() const { return Find("Contact_List"); }
    Label* Display() const { return Find<Label>("Display_Text"); }
    Node* Container() const { return Find<Node>("Phone_Container"); }
    /// A tap, then long enough for the phone to take the next one.
    void Press(const Node* n) {
        Tap_On(n);
        advance(0.2);
    }
    const RecordingAudio::Effect* Last_Loop() {
        const RecordingAudio::Effect* last = nullptr;
        for (const auto& e : audio().effects())
            if (e.loop) last = &e;
        return last;
    }
    bool Sounding(const char* file) {
        const RecordingAudio::Effect* loop = Last_Loop();
        return loop && loop->file == file && audio().isPlaying(loop->id);
    }
    bool Wobbling() { return Container()->runningActionCount() > 0; }
    /// A point of n (in design space) that no contact of the list covers.
    Vec2 Off_The_Contacts(const Node* n) {
        const Rect box = n->worldBoundingBox();
        for (float y = box.minY() + 2; y < box.maxY(); y += 2) {
            const Vec2 p{box.midX(), y};
            bool covered = false;
            for (int i = 1; i <= Phone_View::Contact_Count; ++i)
                covered = covered || Find("Contact_" + std::to_string(i))->worldBoundingBox().contains(p);
            if (!covered) return p;
        }
        ADD_FAILURE() << "every point of the node is under a contact";
        return box.centre();
    }
};

TEST_F(Phone, EveryKeyTypesItsCharacterAndTheTenthRings) {
    const std::string typed = "123456789*0#";
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        Tap_On(Key(k));
        EXPECT_GT(Key(k)->runningActionCount(), 0) << "the key pulses";
        EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), k);
        EXPECT_EQ(host.Count("vibrate"), k);
        EXPECT_EQ(host.Calls().back().Args.at(0), game::Host_Arg(30));
        EXPECT_EQ(view->Typed(), typed.substr(0, static_cast<std::size_t>(k)));
        EXPECT_EQ(Display()->string(), view->Typed());
        advance(0.2);
    }
    EXPECT_FALSE(Call_Screen()->isVisible());

    Tap_On(Key(10));  // the tenth press, while typing
    EXPECT_EQ(view->Typed(), typed.substr(0, 10));
    EXPECT_TRUE(Call_Screen()->isVisible()) << "the phone rings";
    EXPECT_TRUE(Sounding("Phone_Ring_Sfx.mp3"));
    EXPECT_EQ(view->Key_Count_Since_Call(), 0);
    EXPECT_FALSE(view->Outgoing());
    advance(0.3);
    EXPECT_TRUE(Wobbling());

    Press(Find("Hang_Up_Key"));
    EXPECT_FALSE(Sounding("Phone_Ring_Sfx.mp3"));
    for (int k = 11; k <= 12; ++k) Press(Key(k));
    EXPECT_EQ(view->Typed(), typed) << "the display keeps the earlier digits";
    EXPECT_EQ(view->Key_Count_Since_Call(), 2);
}

// Up to nine characters the text grows from its middle; from the tenth on (decided before it
// joins) it steps left by half of what the character added, 10 and 20 units with the design's
// font, so its right end, the newest character, stays put.
TEST_F(Phone, TheDisplayScrollsFromTheTenthCharacterKeepingTheNewestInPlace) {
    const auto right = [this] { return Display()->positionX() + Display()->contentSize().width / 2; };
    const int keys[] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 10, 1, 11, 12, 7, 2, 10, 10, 1, 1, 9};
    float right_at_9 = 0;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i + 1);
        const float x_before = Display()->positionX();
        const float width_before = Display()->contentSize().width;
        view->Print_Number(keys[i]);
        frames(2);
        if (i < 9) {
            EXPECT_FLOAT_EQ(Display()->positionX(), x_before) << "it grows from its middle";
            right_at_9 = right();
            continue;
        }
        if (Display()->string().size() == view->Typed().size()) {  // nothing dropped yet
            EXPECT_FLOAT_EQ(Display()->positionX(), x_before - (Display()->contentSize().width - width_before) / 2);
        }
        EXPECT_FLOAT_EQ(right(), right_at_9) << "the newest character stays at the right end";
    }
}

TEST_F(Phone, ATouchGoesToNothingWithinAFifteenthOfASecondOfAKeySound) {
    Tap_On(Key(3));
    advance(0.1);
    Tap_On(Key(4));
    EXPECT_EQ(view->Typed(), "3");
    advance(0.1);
    Tap_On(Key(4));
    EXPECT_EQ(view->Typed(), "34");
}

// A press of "*" or "#" low on the key lands where the call screen's answer and hang-up keys
// come up: the press that rings does not also answer or refuse the call.
TEST_F(Phone, TheKeyThatRingsDoesNotPressTheCallScreen) {
    for (const int last : {10, 12}) {
        SCOPED_TRACE(last);
        for (int i = 0; i < 9; ++i) view->Number_Click(5);
        advance(0.2);
        const Rect key = Key(last)->worldBoundingBox();
        const Vec2 low{key.midX(), key.minY() + 4};
        tap(root()->toLocal(low));
        EXPECT_TRUE(Call_Screen()->isVisible());
        EXPECT_TRUE(Sounding("Phone_Ring_Sfx.mp3"));
        EXPECT_TRUE(Find("Answer_Key")->isVisible());
        EXPECT_FALSE(view->Outgoing());
        advance(0.2);
        Press(Find("Hang_Up_Key"));
        ASSERT_FALSE(Call_Screen()->isVisible());
    }
}

TEST_F(Phone, TheContactListHasNoCloseKeyAndItsContactsCall) {
    Press(Find("Contacts_Key"));
    ASSERT_TRUE(Contact_List()->isVisible());
    advance(11);
    EXPECT_FALSE(Call_Screen()->isVisible()) << "the list cancels the incoming call";
    // Where a key or the call key shows between the contacts' rows, it does nothing.
    for (const Node* n : {static_cast<const Node*>(Key(5)), static_cast<const Node*>(Find("Call_Key")),
                          static_cast<const Node*>(Find("Contacts_Key"))}) {
        tap(root()->toLocal(Off_The_Contacts(n)));
        advance(0.2);
    }
    EXPECT_EQ(view->Typed(), "");
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 1);
    EXPECT_TRUE(Contact_List()->isVisible());
    EXPECT_FALSE(Call_Screen()->isVisible());

    Press(Find("Contact_4"));
    EXPECT_EQ(view->Contact(), 4);
    EXPECT_TRUE(view->Outgoing());
    EXPECT_FALSE(Contact_List()->isVisible());
    EXPECT_TRUE(Call_Screen()->isVisible());
    EXPECT_TRUE(Sounding("Phone_Call_Talk.mp3"));
    EXPECT_EQ(Find("Caller")->pictureName(), "Phone_Character_4.png");
    EXPECT_EQ(Find("Caller_Name")->pictureName(), "Phone_Call_To_Name_4.png");
    EXPECT_EQ(Find("Lips")->position(), (Vec2{238, 426}));
    EXPECT_EQ(Find("Hang_Up_Key")->position(), (Vec2{466, 330}));
    EXPECT_FALSE(Find("Answer_Key")->isVisible());
    advance(0.8);
    EXPECT_NE(Find("Lips")->pictureName(), "Phone_Ch_Lips_1.png") << "the caller talks";
    EXPECT_FALSE(Wobbling());

    Press(Find("Hang_Up_Key"));
    Press(Find("Call_Key"));  // the last contact chosen
    EXPECT_EQ(Find("Caller")->pictureName(), "Phone_Character_4.png");
    EXPECT_TRUE(Sounding("Phone_Call_Talk.mp3"));
}

TEST_F(Phone, AnIncomingCallIsAnsweredHungUpAndRingsAgainTenSecondsLater) {
    advance(9.8);
    EXPECT_FALSE(Call_Screen()->isVisible());
    advance(0.3);
    ASSERT_TRUE(Call_Screen()->isVisible());
    EXPECT_TRUE(Sounding("Phone_Ring_Sfx.mp3"));
    EXPECT_EQ(Find("Caller_Name")->pictureName(), "Phone_Call_From_Name_1.png");
    EXPECT_EQ(Find("Hang_Up_Key")->position(), (Vec2{632, 330}));
    EXPECT_EQ(Find("Hang_Up_Key")->opacity(), 255);
    EXPECT_TRUE(Find("Answer_Key")->isVisible());
    EXPECT_EQ(Find("Lips")->runningActionCount(), 0) << "no talking while it rings";
    EXPECT_TRUE(Wobbling());

    Press(Find("Answer_Key"));
    EXPECT_FALSE(Sounding("Phone_Ring_Sfx.mp3"));
    EXPECT_TRUE(Sounding("Phone_Call_Talk.mp3"));
    EXPECT_TRUE(view->Outgoing());
    EXPECT_EQ(Find("Caller_Name")->pictureName(), "Phone_Call_To_Name_1.png");
    EXPECT_EQ(Find("Hang_Up_Key")->position(), (Vec2{466, 330}));
    EXPECT_FALSE(Find("Answer_Key")->isVisible());
    EXPECT_GT(Find("Lips")->runningActionCount(), 0);
    EXPECT_FALSE(Wobbling());
    EXPECT_EQ(Container()->rotation(), 0);

    Press(Find("Hang_Up_Key"));
    EXPECT_FALSE(Sounding("Phone_Call_Talk.mp3")) << "stopped at once";
    EXPECT_FALSE(Call_Screen()->isVisible());
    EXPECT_EQ(Find("Hang_Up_Key")->opacity(), 254);
    advance(9.6);
    EXPECT_FALSE(Call_Screen()->isVisible());
    advance(0.3);
    EXPECT_TRUE(Call_Screen()->isVisible());
    EXPECT_TRUE(Sounding("Phone_Ring_Sfx.mp3"));

    Press(Find("Hang_Up_Key"));  // hanging up while it rings
    EXPECT_FALSE(Sounding("Phone_Ring_Sfx.mp3"));
    EXPECT_FALSE(Wobbling());
}

// The display drops what has scrolled wholly past the panel: the label stays short, and when
// it drops characters every character still in view stays where it was. After 1,000 keys the
// newest character still shows at the right end of the panel.
TEST_F(Phone, TheDisplayStaysShortAndShowsTheNewestCharacter) {
    const Rect panel = Find("Number_Panel")->boundingBox();
    const auto left = [this] { return Display()->positionX() - Display()->contentSize().width / 2; };
    const auto right = [this] { return Display()->positionX() + Display()->contentSize().width / 2; };
    std::size_t after_20 = 0, longest = 0;
    float right_end = 0;
    const std::size_t nodes = liveNodeCount();
    for (int i = 1; i <= 1000; ++i) {
        SCOPED_TRACE(i);
        const int k = (i * 7) % 12 + 1;
        const std::size_t typed_before = view->Typed().size();
        view->Print_Number(k);
        frames(1);
        const std::string shown = Display()->string();
        ASSERT_EQ(shown.back(), Phone_View::Key_Character(k));
        ASSERT_EQ(view->Typed().substr(view->Typed().size() - shown.size()), shown) << "the tail of what was typed";
        if (typed_before == 9) right_end = right();
        if (typed_before >= 9) {
            ASSERT_FLOAT_EQ(right(), right_end) << "dropping moved nothing that shows";
            ASSERT_GT(right(), panel.minX() + 100);
            ASSERT_LT(right(), panel.maxX());
        }
        if (shown.size() < view->Typed().size()) {
            ASSERT_LE(left(), panel.minX()) << "nothing still in view was dropped";
        }
        if (i == 20) after_20 = shown.size();
        longest = std::max(longest, shown.size());
    }
    EXPECT_LE(longest, after_20 + 3) << "about as many characters after 1000 keys as after 20";
    EXPECT_EQ(liveNodeCount(), nodes);
}

// Three status bars (phone, contact list, call screen) each tick a clock every second; the
// minute still moves on by one a second, and they all show it.
TEST_F(Phone, TheClockMovesOnAMinuteASecondOnEveryStatusBar) {
    const int start = game::_Timer;
    advance(5.0);
    EXPECT_EQ((game::_Timer - start + 59) % 59, 5);
    std::vector<std::string> shown;
    std::function<void(const Node&)> walk = [&](const Node& n) {
        if (const auto* l = dynamic_cast<const Label*>(&n); l && l->string().rfind("12:", 0) == 0)
            shown.push_back(l->string());
        n.forEachChild(walk);
    };
    walk(*root());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0], shown[2]);
}

class Phone_From_Level_Select : public qbtest::GameFixture {};

TEST_F(Phone_From_Level_Select, ThePhoneTakesTouchesAsItComesIn) {
    game::Register_Front_Screens();
    game::Register_Activities();
    run(game::Make_Level_Screen());
    advance(2.2);
    Tap_On(Find<MenuItem>("Call_Btn"));
    EXPECT_FALSE(events().isEnabled());
    advance(1.0);
    auto* view = dynamic_cast<Phone_View*>(root());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(game::Selected_Level, 101);
    EXPECT_TRUE(events().isEnabled());
    Tap_On(Find("Phone_Key_7"));
    EXPECT_EQ(view->Typed(), "7");
}

}  // namespace

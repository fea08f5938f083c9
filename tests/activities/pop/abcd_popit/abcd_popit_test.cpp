// The letter board: popping, the voices and the praise cooldown, the full board and the
// replay button resetting it, and the replay button's place on a wide screen.
#include <gtest/gtest.h>

#include <string>

#include "activities/pop/abcd_popit.h"
#include "app/globals.h"
#include "engine/fx/emitter.h"
#include "engine/input/dispatcher.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::ABCD_Popit;

// Letters are counted from 0 in the code but from 1 in the files and node names: letter 0 is
// "ABCD_Popit_1.png" and letter 25 is "ABCD_Popit_26.png". The two helpers below shift by one in
// the same way.
std::string Letter_Picture(int i) { return "ABCD_Popit_" + std::to_string(i + 1) + ".png"; }
std::string Popped_Picture(int i) { return "ABCD_Popit_Click_" + std::to_string(i + 1) + ".png"; }
std::string Voice(int i) { return "Alphabet_" + std::to_string(i + 1) + ".mp3"; }

// Tests call Build first and then pop letters by tapping the board's own Letter_Point, so a pop
// takes the same route as a finger. The results are read back from the sprites' tags and pictures,
// the recorded sounds and the host's vibrate calls.
class Popit : public qbtest::ActivityFixture {
protected:
    ABCD_Popit* board = nullptr;

    void Build() { board = Open<ABCD_Popit>(); }
    Sprite* Letter(int i) const { return Find("Letter_" + std::to_string(i + 1)); }
    Sprite* Replay_Btn() const { return Find("Replay_Btn"); }
    Emitter* Click_Burst() const { return Find<Emitter>("Click_Burst"); }
    void Pop(int i) { tap(ABCD_Popit::Letter_Point(i)); }
    int Praise() {
        int n = 0;
        for (const auto& e : audio().effects()) n += e.file.rfind("Appriciation_", 0) == 0;
        return n;
    }
    SoundId Last_Id(const std::string& file) {
        SoundId id = 0;
        // Later plays overwrite earlier ones, so this ends with the latest id. It stays 0 if the
        // file was never played, which a caller must rule out before looking the effect up.
        for (const auto& e : audio().effects())
            if (e.file == file) id = e.id;
        return id;
    }
    bool All_Unpopped() const {
        // A letter is unpopped when its tag is -1 and it shows its plain picture; both are
        // checked, since a reset that restored only one would leave the board inconsistent.
        for (int i = 0; i < ABCD_Popit::Letter_Count; ++i)
            if (Letter(i)->tag() != -1 || Letter(i)->pictureName() != Letter_Picture(i)) return false;
        return true;
    }
};

TEST_F(Popit, TheBoardHasTwentySixLettersWithTheShortRowCentred) {
    Build();
    struct Case {
        int i;
        Vec2 at;
    };
    // Four letters to a row, columns 138 apart and rows 120 apart: letter 23 is column 3 of row 5,
    // at 115 + 3 * 138 = 529 and 850 - 5 * 120 = 250. The last two keep the spacing but start at
    // 250, which centres them.
    const Case cases[] = {{0, {115, 850}}, {3, {529, 850}}, {4, {115, 730}}, {23, {529, 250}},
                          {24, {250, 130}}, {25, {388, 130}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Letter(c.i)->position(), c.at) << "letter " << c.i;
        EXPECT_EQ(Letter(c.i)->pictureName(), Letter_Picture(c.i));
        EXPECT_FLOAT_EQ(Letter(c.i)->scale(), game::Item_Scale);
    }
}

TEST_F(Popit, PoppingAllTwentySixRestsInputForASecondThenResetsTheBoard) {
    Build();
    for (int i = 0; i < ABCD_Popit::Letter_Count; ++i) {
        Pop(i);
        ASSERT_EQ(Letter(i)->tag(), 1) << "letter " << i;
        EXPECT_EQ(Letter(i)->pictureName(), Popped_Picture(i));
        EXPECT_EQ(audio().countPlayed(Voice(i)), 1);
        // One burst serves the whole board and is moved to each letter as it pops.
        EXPECT_EQ(Click_Burst()->position(), ABCD_Popit::Letter_Point(i));
        EXPECT_TRUE(Click_Burst()->isActive());
    }
    EXPECT_EQ(board->Popped_Count(), 26);
    EXPECT_EQ(host.Count("vibrate"), 26);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 26);
    EXPECT_FALSE(events().isEnabled()) << "input rests after the last pop";

    Pop(0);  // not delivered while input is off
    EXPECT_EQ(audio().countPlayed(Voice(0)), 1);
    advance(1.0);
    EXPECT_TRUE(events().isEnabled());
    EXPECT_TRUE(All_Unpopped());
    EXPECT_EQ(board->Popped_Count(), 0);

    Pop(7);
    EXPECT_EQ(board->Popped_Count(), 1);
    // One play from the full round and one from now, so the reset letter can really be popped
    // again.
    EXPECT_EQ(audio().countPlayed(Voice(7)), 2);
}

TEST_F(Popit, ANewLetterCutsTheLastVoiceOffAndPraiseWaitsThreeSeconds) {
    Build();
    Pop(0);
    ASSERT_EQ(Praise(), 1) << "the first pop is praised";
    const SoundId id_a = Last_Id(Voice(0));
    // Stops the test here if A's voice never played, because the id is used below to look the
    // effect up and read from it.
    ASSERT_NE(id_a, 0u);
    advance(0.3);
    Pop(1);
    EXPECT_TRUE(audio().effect(id_a)->stopped) << "B's name cuts A's off";
    EXPECT_EQ(audio().countPlayed(Voice(1)), 1);
    EXPECT_EQ(Praise(), 1) << "no praise within 3 s of the last";
    // With the 0.3 s before, at least 3.3 s have passed since the first praise. The unpraised pop
    // of B did not start the wait again.
    advance(3.0);
    Pop(2);
    EXPECT_EQ(Praise(), 2);
}

TEST_F(Popit, ReplayResetsAHalfPlayedBoardAndIgnoresAPressWhileItSqueezes) {
    Build();
    for (int i = 0; i < 5; ++i) Pop(i);
    const Vec2 replay = Replay_Btn()->position();
    // The five pops played this same sound, so presses are counted from here and not from 0.
    const int presses = audio().countPlayed("Button_Press.mp3");
    tap(replay);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), presses + 1);
    EXPECT_FALSE(events().isEnabled());
    // Even with input forced back on, a press during the 0.6 s squeeze does nothing.
    events().setEnabled(true);
    advance(0.2);
    tap(replay);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), presses + 1);
    advance(1.0);
    EXPECT_TRUE(All_Unpopped());
    EXPECT_FLOAT_EQ(Replay_Btn()->scale(), game::Item_Scale);
    Pop(10);
    EXPECT_EQ(board->Popped_Count(), 1);
}

TEST_F(Popit, TapsThatFindNoUnpoppedLetterAreSilent) {
    Build();
    Pop(0);
    advance(3.5);  // the praise cooldown is over
    audio().clear();
    host.Clear();
    // With the cooldown over, a wrongly accepted tap would be heard as praise too. The gap's 184
    // is midway between A at 115 and B at 253.
    const Vec2 misses[] = {
        ABCD_Popit::Letter_Point(0),  // already popped
        {184, 850},                   // the gap between A and B
        {40, 400},                    // the background
        {320, 60},                    // below the board
    };
    for (const Vec2 p : misses) tap(p);
    EXPECT_TRUE(audio().effects().empty());
    EXPECT_EQ(host.Count("vibrate"), 0);
    EXPECT_EQ(board->Popped_Count(), 1);
}

TEST_F(Popit, OnAWideScreenTheReplayButtonStaysInFromTheRightEdge) {
    // Both gaps are set before Build so that the button is placed with them. The expected 606 is
    // the gap of 106 plus 500, and with no gap in height the button is at 940.
    game::Max_Gap_WIDTH = 106;
    game::Max_Gap_HEIGHT = 0;
    Build();
    EXPECT_FLOAT_EQ(Replay_Btn()->positionX(), 606);
    EXPECT_FLOAT_EQ(Replay_Btn()->positionY(), 940);
}

}  // namespace

// Drums and guitar: the opening (no pulse and no drum notes before 0.5 s, then the drum set),
// each drum's strike with its arm, sound, flash, notes and vibration, restarted by a quick
// second strike; the thumbnails swapping the sets; the guitar's four-note cycle kept across
// instruments, the 0.2 s between notes, the arms that move only when idle, the notes that
// follow the finger; strings that take nothing while the drums are out; and a choice before
// the opening step that keeps one pulse.
#include <gtest/gtest.h>

#include <string>

#include "activities/sound/musical_view.h"
#include "app/globals.h"
#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Musical_View;

// A point on the strings; a touch here strums only after the guitar has been picked.
constexpr Vec2 On_Strings{306, 130};
// Slot 0 is a filler so that drum h is struck at On_Drum[h], the same number its node names end
// in.
const Vec2 On_Drum[3] = {{}, {170, 120}, {477, 120}};  // the front drums stand on y = 0

std::string Note(int n) { return "Tune_Note_" + std::to_string(n) + ".mp3"; }

class Music : public qbtest::ActivityFixture {
protected:
    // Null until Build runs, so each test calls Build before anything else. Building is left out
    // of the set-up so that a test can count its seconds from the opening.
    Musical_View* scene = nullptr;

    void Build() { scene = Open<Musical_View>(); }
    Sprite* Part(const std::string& name) const { return Find(name); }
    Emitter* Notes(const std::string& name) const { return Find<Emitter>(name); }
    // A running total, so a test that strikes more than once compares it with an earlier reading
    // or adds up its strikes.
    int Drum_Sounds() { return audio().countPlayed("Musical_Drum_Sfx.mp3"); }
    void Pick_Guitar() {
        Tap_On(Part("Thumb_2"));
        advance(0.1);
    }
};

// The parts that must show and hide together. The flashes are left out because they show only for
// a moment during a strike.
const char* const Drum_Set[] = {"Upper_Drum_1", "Upper_Drum_2", "Drum_Arm_1",  "Drum_Arm_2",
                                "Front_Drum_1", "Front_Drum_2", "Drum_Notes_1", "Drum_Notes_2"};
const char* const Guitar_Set[] = {"Guitar_Arm_1",  "Guitar_Arm_2", "Guitar_Arm_3", "Musician_Guitar",
                                  "Front_Guitar", "Upper_Notes",  "Lower_Notes"};

TEST_F(Music, TheDrumsComeOutAtHalfASecondWithTheirThumbnailPulsing) {
    Build();
    advance(0.4);
    EXPECT_EQ(Part("Thumb_1")->runningActionCount(), 0);
    EXPECT_FALSE(Notes("Drum_Notes_1")->isVisible());
    EXPECT_FALSE(Notes("Drum_Notes_2")->isVisible());
    EXPECT_TRUE(Part("Front_Drum_1")->isVisible()) << "the drums show as built";
    EXPECT_FALSE(Part("Front_Guitar")->isVisible());
    // Brings the time to 0.55 s, just past the opening step at 0.5 s; the checks above stood at
    // 0.4 s, just before it.
    advance(0.15);
    EXPECT_EQ(Part("Thumb_1")->runningActionCount(), 1);
    EXPECT_EQ(Part("Thumb_2")->runningActionCount(), 0);
    for (const char* n : Drum_Set) EXPECT_TRUE(findByName(n)->isVisible()) << n;
    for (const char* n : Guitar_Set) EXPECT_FALSE(findByName(n)->isVisible()) << n;
}

TEST_F(Music, EachDrumIsStruckByItsArmWithSoundFlashNotesAndAVibration) {
    Build();
    advance(0.6);
    for (int h : {1, 2}) {
        SCOPED_TRACE("drum " + std::to_string(h));
        const std::string k = std::to_string(h);
        // The second pass inherits the first drum's sound and vibration, so both counts are
        // measured from here.
        const int sounds = Drum_Sounds(), buzz = host.Count("vibrate");
        tap(On_Drum[h]);
        EXPECT_EQ(host.Count("vibrate"), buzz + 1);
        EXPECT_TRUE(Notes("Drum_Notes_" + k)->isActive());
        // 3 - h names the other drum: 2 for drum 1, and 1 for drum 2.
        EXPECT_FALSE(Notes("Drum_Notes_" + std::to_string(3 - h))->isActive());
        // The front drum rests at Item_Scale - 0.05 in height, not at Item_Scale, so a squash has
        // to go below that. The check after the strike expects the same resting value.
        EXPECT_LT(Part("Front_Drum_" + k)->scaleY(), game::Item_Scale - 0.05f);
        EXPECT_LT(Part("Drum_Arm_" + k)->scaleY(), game::Item_Scale) << "the arm strikes";
        advance(0.15);
        EXPECT_EQ(Drum_Sounds(), sounds) << "the stick lands 0.2 s later";
        EXPECT_FALSE(Part("Drum_Flash_" + k)->isVisible());
        // About 0.25 s after the tap: the stick has landed, and the flash and the upper drum's
        // squash are still under way.
        advance(0.1);
        EXPECT_EQ(Drum_Sounds(), sounds + 1);
        EXPECT_TRUE(Part("Drum_Flash_" + k)->isVisible());
        EXPECT_LT(Part("Upper_Drum_" + k)->scaleY(), game::Item_Scale);
        advance(0.2);
        EXPECT_FALSE(Part("Drum_Flash_" + k)->isVisible());
        EXPECT_FLOAT_EQ(Part("Drum_Arm_" + k)->scaleY(), game::Item_Scale);
        EXPECT_FLOAT_EQ(Part("Front_Drum_" + k)->scaleY(), game::Item_Scale - 0.05f);
        // Lets everything from this strike finish, so that nothing of it is counted against the
        // next drum.
        advance(1.0);
    }
}

TEST_F(Music, ASecondStrikeWithinTheStickSwingRestartsTheSoundAndTheFlash) {
    Build();
    advance(0.6);
    tap(On_Drum[1]);
    advance(0.1);
    tap(On_Drum[1]);
    advance(0.15);
    // Some 0.25 s after the first tap, whose sound was due at 0.2 s. A count of 0 shows that the
    // second tap cancelled it; the new sound is due 0.2 s after the second tap, at about 0.3 s.
    EXPECT_EQ(Drum_Sounds(), 0);
    advance(0.1);
    EXPECT_EQ(Drum_Sounds(), 1);
    // The vibration comes with the touch and not with the stick, so the cancelled strike still
    // counts: two vibrations, one sound.
    EXPECT_EQ(host.Count("vibrate"), 2);
    advance(1.0);
    EXPECT_EQ(Drum_Sounds(), 1);
    tap(On_Drum[1]);  // once the swing is over, every strike sounds
    // Longer than the 0.2 s swing, so the first sound is out before the next tap. One sound from
    // before plus these two makes 3.
    advance(0.25);
    tap(On_Drum[1]);
    advance(0.25);
    EXPECT_EQ(Drum_Sounds(), 3);
}

TEST_F(Music, TheThumbnailsSwapTheSetsAndTheCurrentOneTakesNoTap) {
    Build();
    advance(0.6);
    Tap_On(Part("Thumb_1"));  // pulsing: busy
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 0);

    Tap_On(Part("Thumb_2"));
    EXPECT_EQ(scene->Instrument(), Musical_View::Guitar);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 1);
    EXPECT_EQ(Part("Thumb_2")->runningActionCount(), 1);
    EXPECT_EQ(Part("Thumb_1")->runningActionCount(), 0);
    // The pulse may be stopped at any point of its swing, so the thumbnail has to be put back to
    // full size.
    EXPECT_FLOAT_EQ(Part("Thumb_1")->scale(), 1);
    for (const char* n : Drum_Set) EXPECT_FALSE(findByName(n)->isVisible()) << n;
    for (const char* n : Guitar_Set) EXPECT_TRUE(findByName(n)->isVisible()) << n;

    tap(On_Drum[1]);  // hidden drums take no strike
    // Waits past the 0.2 s stick delay; a strike wrongly taken would have sounded by now.
    advance(0.3);
    EXPECT_EQ(Drum_Sounds(), 0);

    Tap_On(Part("Thumb_1"));
    EXPECT_EQ(scene->Instrument(), Musical_View::Drums);
    for (const char* n : Drum_Set) EXPECT_TRUE(findByName(n)->isVisible()) << n;
    for (const char* n : Guitar_Set) EXPECT_FALSE(findByName(n)->isVisible()) << n;
}

TEST_F(Music, StrummingCyclesFourNotesAtMostOneEveryFifthOfASecond) {
    Build();
    advance(0.6);
    Pick_Guitar();
    const int expected[] = {1, 2, 3, 4, 1, 2};
    for (int k = 0; k < 6; ++k) {
        tap(On_Strings);
        EXPECT_EQ(audio().lastEffect()->file, Note(expected[k])) << "strum " << k + 1;
        // Just over the 0.2 s gap, so every tap of the loop is accepted and moves the cycle on by
        // one.
        advance(0.25);
    }
    EXPECT_EQ(host.Count("vibrate"), 6);

    // A finger sliding along the strings for a second strums five times, not sixty.
    audio().clear();
    drag({245, 130}, {370, 130}, 1.0);
    int notes = 0;
    for (int n = 1; n <= 4; ++n) notes += audio().countPlayed(Note(n));
    // One strum on contact and one each 0.2 s gives at most 6 in a second; waiting for whole
    // frames can stretch the gaps and leave 5.
    EXPECT_GE(notes, 5);
    EXPECT_LE(notes, 6);
}

TEST_F(Music, TheNoteCounterCarriesOverAChangeOfInstrument) {
    Build();
    advance(0.6);
    Pick_Guitar();
    tap(On_Strings);
    advance(0.25);
    tap(On_Strings);  // notes 1 and 2
    Tap_On(Part("Thumb_1"));
    // A drum strike between the strums must not move the guitar's counter.
    tap(On_Drum[2]);
    advance(0.5);
    Tap_On(Part("Thumb_2"));
    tap(On_Strings);
    EXPECT_EQ(audio().lastEffect()->file, Note(3));
    EXPECT_EQ(scene->Next_Note(), 4);
}

TEST_F(Music, TheArmsMoveOnlyWhenIdleAndTheNotesFollowTheFinger) {
    Build();
    advance(0.6);
    Pick_Guitar();
    Sprite* arm1 = Part("Guitar_Arm_1");
    Sprite* arm3 = Part("Guitar_Arm_3");
    const Vec2 rest = arm3->position();
    down(On_Strings);
    EXPECT_TRUE(Notes("Lower_Notes")->isActive());
    EXPECT_TRUE(Notes("Upper_Notes")->isActive());
    advance(0.3);
    // 0.3 s after the first strum, so past the 0.2 s gap: the small slide counts as a strum,
    // though the arms are busy.
    move(On_Strings + Vec2(10, 0));  // a second strum while the arms still move
    advance(0.3);
    // At 0.6 s the first strum's half second is over; the notes still run because the second
    // strum, at 0.3 s, started it again.
    EXPECT_TRUE(Notes("Lower_Notes")->isActive());
    advance(0.45);  // 1 s after the first strum, 0.75 s after the second
    EXPECT_FLOAT_EQ(arm1->rotation(), 0) << "one motion, not two stacked";
    EXPECT_EQ(arm3->position(), rest);
    EXPECT_FALSE(Notes("Lower_Notes")->isActive()) << "they stop half a second after the last strum";

    // The finger is still down, so moving it back strums once more and gives the lift below
    // something to stop.
    move(On_Strings);
    EXPECT_TRUE(Notes("Lower_Notes")->isActive());
    up(On_Strings);
    frames(1);
    EXPECT_FALSE(Notes("Lower_Notes")->isActive()) << "lifting the finger stops the notes";
    EXPECT_FALSE(Notes("Upper_Notes")->isActive());
}

TEST_F(Music, TheStringsTakeNothingWhileTheDrumsAreOut) {
    Build();
    advance(0.6);
    tap(On_Strings);
    drag({245, 130}, {370, 130}, 0.5);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(audio().countPlayed(Note(n)), 0);
    EXPECT_FALSE(Notes("Lower_Notes")->isActive());
    // A refused touch must not use up a note: the first real strum still plays note 1.
    EXPECT_EQ(scene->Next_Note(), 1);
}

TEST_F(Music, AChoiceBeforeTheOpeningStepKeepsASinglePulse) {
    Build();
    // Before the opening step at 0.5 s, which would otherwise start the pulse on the drums'
    // thumbnail.
    advance(0.2);
    Tap_On(Part("Thumb_2"));
    advance(0.45);  // the opening step has run
    EXPECT_EQ(Part("Thumb_2")->runningActionCount(), 1);
    EXPECT_EQ(Part("Thumb_1")->runningActionCount(), 0);
    EXPECT_TRUE(Part("Front_Guitar")->isVisible());
    // Two pulses stacked on one thumbnail could shrink it below 0.92, so the smallest scale over
    // 72 frames is kept and checked as well as the action count.
    float lowest = 1;
    for (int f = 0; f < 72; ++f) {
        frames(1);
        lowest = std::min(lowest, Part("Thumb_2")->scale());
    }
    EXPECT_GE(lowest, 0.92f - 0.001f) << "it pulses from 1 to 0.92 and back";
}

TEST_F(Music, TheMusicianBreathesBlinksAndRaisesItsBrows) {
    Build();
    Sprite* blink = Part("Blink");
    advance(2.2);
    EXPECT_FALSE(blink->isVisible());
    advance(0.2);
    EXPECT_TRUE(blink->isVisible()) << "the eyes close first at 2.3 s";
    advance(0.3);
    EXPECT_FALSE(blink->isVisible());
    // Read at 2.7 s and compared at 3.0 s, so the brows have to be away from this height by then.
    const float brow = Part("Eyebrows")->positionY();
    advance(0.3);
    EXPECT_NE(Part("Eyebrows")->positionY(), brow);
    // Breathing changes the height alone; the width stays at Item_Scale.
    EXPECT_LT(Part("Musician")->scaleY(), game::Item_Scale);
    EXPECT_FLOAT_EQ(Part("Musician")->scaleX(), game::Item_Scale);
}

}  // namespace

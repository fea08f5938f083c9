// Activity 1: a board of the 26 letters. A tap pops a letter: its popped picture, its name
// spoken (cutting off the name before it), a small burst, and a praise voice at most once in
// any 3 s. When all 26 are popped, or the replay button is pressed, input rests for a second
// and the board resets. No end: the overlay's done control appears after Btn_Show_Time.
//
// State lives in the nodes: a letter's tag is -1 until it is popped, then 1; the background's
// running wait is the praise cooldown. Pictures and voice names are all made at build, so a
// tap reads no file.
//
// Names: "Background", "Replay_Btn", the letters "Letter_1" (A) to "Letter_26" (Z), and the
// burst "Click_Burst".
#pragma once

#include <string>

#include "app/activity_layer.h"
#include "engine/media/audio.h"
#include "engine/media/texture.h"

namespace eng {
class Emitter;
class Sprite;
}  // namespace eng

namespace game {

class ABCD_Popit : public Activity_Of<Activity_Id::ABCD_Popit> {
public:
    static constexpr int Letter_Count = 26;

    /// Where letter i (0 for A .. 25 for Z) sits on the board, in design units.
    static eng::Vec2 Letter_Point(int i);

    /// The praise (behind its cooldown) and the click burst at p.
    void Tool_Done_Particle(eng::Vec2 p) override;
    /// Every letter back to unpopped and the count to 0; voice, burst and cooldown run on.
    void Reset_Board();

    /// Letters popped since the board was last reset.
    int Popped_Count() const { return m_Popped_Count; }

protected:
    void Build_Content() override;
    void Touch_Began() override;

private:
    void Pop_Letter(int i);
    /// All input off for 1 s, then the board resets.
    void Rest_Then_Reset();

    eng::Sprite* m_Background = nullptr;
    eng::Sprite* m_Replay_Btn = nullptr;
    eng::Sprite* m_Letters[Letter_Count] = {};
    eng::Emitter* m_Click_Burst = nullptr;
    int m_Popped_Count = 0;
    eng::SoundId m_Voice_Id = 0;
    eng::TextureRef m_Letter_Pictures[Letter_Count];
    eng::TextureRef m_Popped_Pictures[Letter_Count];
    std::string m_Voices[Letter_Count];
};

}  // namespace game

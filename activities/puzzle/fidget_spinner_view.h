// Activity 13: a big fidget spinner in the middle of the screen. While a finger holds it, it
// follows the finger's angle about its hub; let go, it spins on at the speed of the finger's
// last step and slows by 1 % every frame, whirring while it is fast. Four small spinners at the
// bottom choose which of four is shown. No end: the overlay's done control appears after
// Btn_Show_Time. A swipe hint crosses the spinner at the start and is put away 1.51 s in.
//
// The rules of the spin:
// - Speed is the length of the finger's last step divided by the frame time, taken as degrees
//   per second; a frame time of 0 or less keeps the speed it had.
// - The spinner's turn is the finger's direction from the hub (clockwise from the +x axis, as
//   the drag tracker measures it) minus 10 degrees, so its arm sits a little behind the finger.
// - The free spin turns the way the last finger step turned the spinner. Where the finger's
//   direction wraps (the turn jumps between about 170 and -190 degrees) that step reads as a
//   turn the other way, and the spinner spins back: kept, it is how the toy has always felt.
// - The whirr plays from 80 degrees per second up and starts again every 8.02 s while the
//   spin stays that fast; below 80 it stops. Stopping it also ends the 8.02 s wait, so the next
//   fast flick whirrs at once instead of staying silent until the old wait runs out.
//
// Names: the background "Fidget_BG", spinner k "Spinner_k", its chooser "Chooser_k".
#pragma once

#include "app/activity_layer.h"
#include "engine/input/drag_tracker.h"
#include "engine/media/audio.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace game {

class FidgetSpinner_View : public Activity_Of<Activity_Id::FidgetSpinner_View> {
public:
    static constexpr int Spinner_Count = 4;
    static constexpr eng::Vec2 Spinner_Point{320, 568};
    /// The spin speed (degrees per second) from which the whirr plays.
    static constexpr float Whirr_Speed = 80;
    /// What is left of the speed after each free-spinning frame.
    static constexpr float Friction = 0.99f;

    /// The speed a finger step of `distance` units over a frame of `dt` seconds gives; a frame
    /// of no length keeps `previous`.
    static float Finger_Speed(float distance, float dt, float previous);

    void Enter_Effect() override;
    void Tool_Entry_Exit();
    void Tool_Indication();

    // What tests look at.
    int Current() const { return m_Current; }
    float Speed() const { return m_Speed; }
    bool Dragging() const { return m_Dragging; }

protected:
    void Build_Content() override;
    void Start() override;
    void Touch_Began() override;
    void Touch_Moved() override;
    void Touch_Ended() override;

private:
    void Choose(int k);
    void Spin_Step(float dt);
    void Whirr();
    void Stop_Spin_Sound();
    eng::Sprite* Spinner() const { return m_Spinners[m_Current - 1]; }

    int m_Current = 1;
    bool m_Dragging = false;
    float m_Speed = 0;
    float m_Rotation_Before = 0;
    float m_Rotation_After = 0;
    eng::SoundId m_Spin_Sound = 0;
    eng::DragTracker m_Finger;
    eng::Sprite* m_Background = nullptr;  // its wait times the whirr's restarts
    eng::Sprite* m_Spinners[Spinner_Count] = {};
    eng::Sprite* m_Choosers[Spinner_Count] = {};
};

}  // namespace game

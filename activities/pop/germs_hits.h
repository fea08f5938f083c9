// Activity 19: animated germs fly across the screen and the child taps them to knock them out.
// Each of ten stages asks for a number of hits before a countdown clock runs out. Reaching the
// target opens the level-complete panel (score, three stars, home and next); running out of
// time opens the time-out panel (home and restart). Next goes on to the following stage (after
// 10 back to 1), restart replays the stage; both rebuild the scene. Home leads to the level
// select. The stage lives in GERMS_LEVEL_NO.
//
// Every visit opens with a tutorial: the screen dimmed, one still germ in the middle with a
// tapping hand over it; the clock starts only when that germ is hit (hit number 1).
//
// Rules that keep a stage honest: the clock's end and the target test act only while the stage
// is still running, so one stage never opens both panels; a germ counts once (knocked out, it
// falls away out of reach); only the panel of the stage's outcome answers, from the moment it
// starts to grow in, and one press leaves; the clock pauses while an overlay popup is open.
//
// Names: "Hits_Label", "Target_Label", "Clock_Label", "Tutorial_Dimmer", the panels
// "Time_Out_Panel" and "Complete_Panel" (their parts named as overlay/result_panel.h says);
// germs in play carry their spawn number as their tag.
#pragma once

#include "app/activity_layer.h"
#include "engine/media/audio.h"
#include "overlay/result_panel.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace game {

class Germs_Hits : public Activity_Of<Activity_Id::Germs_Hits> {
public:
    enum Stage_State { Playing = 0, Stage_Complete = 1, Time_Is_Over = 2 };
    static constexpr int Stage_Count = 10;
    static constexpr int Germ_Kinds = 7;
    static constexpr int Plus_One_Count = 8;
    /// The tag of a germ knocked out and falling away (germs in play carry their spawn number).
    static constexpr int Knocked_Out = 0;

    // The activity's own operations.
    void Enter_Effect() override;
    void Create_Germs();
    void TimerCall();
    void Time_Over();
    void Kill_Generate();
    void Lvl_Complt();

    // The stage as it stands.
    int State() const { return m_State; }
    bool Tutorial() const { return m_Tutorial; }
    int Spawned() const { return m_Spawned; }
    int Hits() const { return m_Hits; }
    int Target() const { return m_Target; }
    int Seconds() const { return m_Seconds; }
    int Minutes() const { return m_Minutes; }
    bool Time_Out_Open() const { return m_Time_Out->Is_Open(); }
    bool Complete_Open() const { return m_Complete->Is_Open(); }
    /// The germ of this spawn number while it is in play (nullptr once knocked out or gone).
    eng::Node* Germ(int tag) const;

protected:
    void Build_Content() override;
    void Touch_Began() override;

private:
    void Build_Time_Out_Panel();
    void Build_Complete_Panel();
    void Hint_Create();
    void Tutorial_Hit(eng::Node* germ);
    void Germ_Hit(eng::Node* germ);
    eng::Node* Newest_Germ_At(eng::Vec2 p) const;
    void Open_Complete_Panel();
    void Panel_Buttons();
    void Close_Panels();
    void Go_Home();
    void Replay();
    void Show_Clock(int minutes, int seconds);

    int m_State = Playing;
    bool m_Tutorial = true;
    int m_Spawned = 0;
    int m_Hits = 0;
    int m_Target = 0;
    int m_Seconds = 60;
    int m_Minutes = 0;
    eng::SoundId m_Kill_Sound = 0;
    eng::Label* m_Plus_One[Plus_One_Count] = {};  // the "+1" labels, made at build and reused in turn
    int m_Next_Plus_One = 0;

    eng::Label* m_Hits_Label = nullptr;
    eng::Label* m_Target_Label = nullptr;
    eng::Label* m_Clock_Label = nullptr;
    eng::Sprite* m_Tutorial_Dimmer = nullptr;
    Result_Panel* m_Time_Out = nullptr;
    Result_Panel* m_Complete = nullptr;
};

}  // namespace game

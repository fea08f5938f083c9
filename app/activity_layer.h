// The skeleton every activity shares. Build runs, in this order: Direction, the screen name,
// the tutorial hand (z 3), the overlay (z 3, so it draws above the hand), the activity's own
// content, one touch listener, the fit (the activity scaled by the fit scales, its overlay by
// their inverse), and the opening schedules (Enter_Effect, and Next_Btn_Show after
// Btn_Show_Time seconds where the activity wants it). An activity describes itself with an
// Activity_Info and fills in its content and rules.
//
// Touches: every handler first converts the touch into the layer's own space (Touch_Point).
// While PopupOpen is set a touch is accepted and ignored, and stays ignored until it ends, so a
// drag on a popup never plays the activity underneath.
#pragma once

#include <string>

#include "app/scene_factory.h"
#include "common/hand_indication.h"
#include "engine/input/events.h"
#include "engine/scene/node.h"
#include "overlay/setting_panel.h"

namespace game {

class Activity_Layer : public Game_Layer {
public:
    struct Activity_Info {
        const char* Screen_Name = nullptr;  // nullptr: no screen name is reported
        int Direction = 1;
        bool Schedules_Next_Btn = true;
        float Enter_Delay = 0.5f;
        int Hand_Z = 3;
        int Overlay_Z = 3;
        /// The activity's process-wide overlay and hand handles (written at build).
        eng::NodeHandle<Setting_Panel>* Overlay_Global = nullptr;
        eng::NodeHandle<Hand_Indication>* Hand_Global = nullptr;
    };

    bool Build() final;

    // Protocol members.
    void Touch_Enable();
    void Touch_Disable();
    /// Input off now and back on `t` seconds later (a later call wins).
    void Touch_Duration(float t);
    virtual void Tap_Sound();
    virtual void Next_Btn_Show();
    virtual void Enter_Effect() {}
    virtual void View_Done();
    virtual void Tool_Done_Particle(eng::Vec2 p);

    Setting_Panel* Overlay() const { return m_Overlay; }
    Hand_Indication* Hand() const { return m_Hand; }

protected:
    virtual Activity_Info Info() const = 0;
    /// Step 6: the activity's own sprites, panels and state.
    virtual void Build_Content() = 0;
    /// Step 9 extras (per-frame callbacks and other opening timers).
    virtual void Start() {}

    // The activity's rules; Touch_Point holds the touch in this layer's space.
    virtual void Touch_Began() {}
    virtual void Touch_Moved() {}
    virtual void Touch_Ended() {}

    eng::Vec2 Touch_Point;

private:
    bool On_Began(const eng::Touch& t);
    void On_Moved(const eng::Touch& t);
    void On_Ended(const eng::Touch& t);

    Setting_Panel* m_Overlay = nullptr;
    Hand_Indication* m_Hand = nullptr;
    bool m_Ignoring_Touch = false;
};

}  // namespace game

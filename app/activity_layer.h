// The skeleton every activity shares. Build runs, in this order: Direction, the screen name,
// the tutorial hand and then the overlay (both at the row's z, 3 for most, so the overlay draws
// above the hand), the activity's own content, one touch listener, the fit (the activity scaled
// by the fit scales, its overlay by their inverse), and the opening schedules (Enter_Effect,
// and Next_Btn_Show after Btn_Show_Time seconds where the activity wants it). What differs
// between activities in these steps is data, the activity's row of activity_table.h; an
// activity names its row by deriving from Activity_Of<its Activity_Id> and fills in its
// content and rules.
//
// Touches: every handler first converts the touch into the layer's own space (Touch_Point).
// While PopupOpen is set a touch is accepted and ignored, and stays ignored until it ends, so a
// drag on a popup never plays the activity underneath.
#pragma once

#include <string>

#include "app/activity_table.h"
#include "app/scene_factory.h"
#include "common/hand_indication.h"
#include "engine/input/events.h"
#include "engine/scene/node.h"
#include "overlay/setting_panel.h"

namespace game {

class Activity_Layer : public Game_Layer {
public:
    explicit Activity_Layer(Activity_Id id) : m_Id(id) {}

    bool Build() final;
    const Activity_Row& Row() const { return Row_Of(m_Id); }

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

    Activity_Id m_Id;
    Setting_Panel* m_Overlay = nullptr;
    Hand_Indication* m_Hand = nullptr;
    bool m_Ignoring_Touch = false;
};

/// The base of an activity class: the skeleton, reading the row `I`.
template <Activity_Id I>
class Activity_Of : public Activity_Layer {
public:
    static constexpr Activity_Id Id = I;
    Activity_Of() : Activity_Layer(I) {}
};

}  // namespace game

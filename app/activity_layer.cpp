/*
 * Runs the build and touch routing shared by the activities, taking what differs between them from
 * the activity's row. Build stores the hand and overlay in the per-row handles before
 * Build_Content runs, so content code can already reach both. The touch callbacks and timers then
 * pass control to the virtual hooks that a derived class overrides.
 */
#include "app/activity_layer.h"

#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/input/dispatcher.h"
#include "engine/media/audio.h"
#include "host/bridge_class.h"

namespace game {

bool Activity_Layer::Build() {
    const Activity_Row& row = Row();
    Direction = row.Direction;  // the overlay reads it while it is built
    if (row.Screen_Name) BridgeClass::Screen_Name(row.Screen_Name);

    m_Hand = addChild(Hand_Indication::Create(), row.Layer_Z);
    Hand_Of(m_Id) = m_Hand->handle<Hand_Indication>();
    m_Overlay = addChild(Setting_Panel::Create(), row.Layer_Z);  // after the hand: drawn above it
    Overlay_Of(m_Id) = m_Overlay->handle<Setting_Panel>();

    Build_Content();

    eng::TouchListener listener;
    listener.onBegan = [this](const eng::Touch& t) { return On_Began(t); };
    listener.onMoved = [this](const eng::Touch& t) { On_Moved(t); };
    listener.onEnded = [this](const eng::Touch& t) { On_Ended(t); };
    listen(std::move(listener));

    setScale(Max_ScaleX, Max_ScaleY);
    // The overlay is a child of this layer, so the two scales multiply: at Max_ScaleX 1.25 it gets
    // 0.8 and ends at 1.
    m_Overlay->setScale(1.0f / Max_ScaleX, 1.0f / Max_ScaleY);

    scheduleOnce("Enter_Effect", row.Enter_Delay, [this] { Enter_Effect(); });
    if (row.Schedules_Next_Btn)
        scheduleOnce("Next_Btn_Show", static_cast<float>(Btn_Show_Time), [this] { Next_Btn_Show(); });
    Start();
    return true;
}

bool Activity_Layer::On_Began(const eng::Touch& t) {
    Touch_Point = toLocal(t.location);
    // PopupOpen is read only as a touch begins, so a popup that opens mid-drag does not cut off a
    // touch the activity is already handling.
    m_Ignoring_Touch = PopupOpen;
    if (!m_Ignoring_Touch) Touch_Began();
    return true;
}

void Activity_Layer::On_Moved(const eng::Touch& t) {
    Touch_Point = toLocal(t.location);
    if (!m_Ignoring_Touch) Touch_Moved();
}

void Activity_Layer::On_Ended(const eng::Touch& t) {
    Touch_Point = toLocal(t.location);
    if (!m_Ignoring_Touch) Touch_Ended();
    m_Ignoring_Touch = false;
}

void Activity_Layer::Touch_Enable() { eng::events().setEnabled(true); }

void Activity_Layer::Touch_Disable() { eng::events().setEnabled(false); }

void Activity_Layer::Touch_Duration(float t) {
    // Drops the pending timer, which would otherwise end the new wait early: 2 s, then 3 s asked
    // one second later, gives input back at 4 s.
    unschedule("Touch_Enable");
    Touch_Disable();
    scheduleOnce("Touch_Enable", t, [this] { Touch_Enable(); });
}

void Activity_Layer::Tap_Sound() {
    m_Hand->Hide_All();
    eng::audio().playEffect("Button_Press.mp3");
}

void Activity_Layer::Next_Btn_Show() { m_Overlay->Enable_Done_Btn(); }

void Activity_Layer::View_Done() {
    m_Overlay->Icon_Hide();
    Particle(this, Design_Centre, 0.2f, true, 1);
}

void Activity_Layer::Tool_Done_Particle(eng::Vec2 p) {
    Appriciation();
    Particle(this, p, 0.1f, false, 2);
}

}  // namespace game

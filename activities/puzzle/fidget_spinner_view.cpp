/*
 * Turns a spinner by the finger while it is held and by a decaying speed once it is let go.
 * Touch_Moved records the speed and the rotation before and after the step; Spin_Step, run each
 * frame from Start, stands aside during a drag and afterwards takes its pace and direction from
 * those values. The whirr is timed by a cooldown on the background sprite, so stopping the sound
 * and clearing that wait go together in Stop_Spin_Sound.
 */
#include "activities/puzzle/fidget_spinner_view.h"

#include "app/globals.h"
#include "common/scene_helpers.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"

namespace game {

using namespace eng;

namespace {

// Each spinner turns about its hub: a little below the middle of its picture.
constexpr Vec2 Hubs[FidgetSpinner_View::Spinner_Count] = {{0.5f, 0.485f}, {0.5f, 0.485f}, {0.5f, 0.47f}, {0.5f, 0.47f}};
constexpr Vec2 Chooser_Points[FidgetSpinner_View::Spinner_Count] = {{97, 77}, {261, 77}, {412, 77}, {553, 77}};
constexpr float Arm_Lag = 10;  // degrees the spinner's zero sits behind the finger
constexpr float Whirr_Gap = 8.02f;

}  // namespace

// A step of 16 units in a frame of 0.016 s gives 1000. The test on dt also avoids a division by
// zero.
float FidgetSpinner_View::Finger_Speed(float distance, float dt, float previous) {
    return dt > 0 ? distance / dt : previous;
}

// ---- the scene ----------------------------------------------------------------------------

void FidgetSpinner_View::Build_Content() {
    audio().preloadEffect("Fidgetspinner_SFX.mp3");
    m_Background = Add_Sprite(this, "FDGTV_BG_Fidget.png", Design_Centre);
    m_Background->setName("Fidget_BG");
    for (int k = 1; k <= Spinner_Count; ++k) {
        Sprite* s = Add_Sprite(this, Numbered("FCV_Spinner_%d.png", k), Spinner_Point, Item_Scale);
        // A sprite turns about its anchor and is placed by it, so the hub lies exactly on
        // Spinner_Point, the centre m_Finger measures its angles from. Moving one without the
        // other would make the spinner drift from the finger.
        s->setAnchor(Hubs[k - 1]);
        s->setName(Numbered("Spinner_%d", k));
        s->setVisible(k == m_Current);
        m_Spinners[k - 1] = s;
    }
    for (int k = 1; k <= Spinner_Count; ++k) {
        Sprite* c = Add_Sprite(this, Numbered("FCV_Spinner_%d.png", k), Chooser_Points[k - 1], Item_Scale - 0.45f);
        c->setName(Numbered("Chooser_%d", k));
        m_Choosers[k - 1] = c;
    }
    m_Finger.setCentre(Spinner_Point);
}

void FidgetSpinner_View::Start() {
    scheduleUpdate([this](float dt) { Spin_Step(dt); });
    scheduleOnce("Tool_Entry_Exit", 1.0f, [this] { Tool_Entry_Exit(); });
}

// A swipe across the spinner, from its upper right arm towards its lower left.
void FidgetSpinner_View::Enter_Effect() { Hand()->OneWayMove({484, 581}, {308, 328}, 0, 0, 0.5f, -1); }

void FidgetSpinner_View::Tool_Entry_Exit() {
    scheduleOnce("Tool_Indication", 0.51f, [this] { Tool_Indication(); });
}

void FidgetSpinner_View::Tool_Indication() { Hand()->Hide_All(); }

// ---- touches ------------------------------------------------------------------------------

void FidgetSpinner_View::Touch_Began() {
    bool spinners_still = true;
    for (const Sprite* s : m_Spinners) spinners_still = spinners_still && !Busy(s);
    for (int k = 1; k <= Spinner_Count; ++k) {
        if (m_Choosers[k - 1]->boundingBox().contains(Touch_Point) && spinners_still && k != m_Current &&
            !m_Dragging) {
            // Choose changes m_Current, so without the break a later chooser whose box also holds
            // the touch would be chosen as well.
            Choose(k);
            break;
        }
    }
    // Fetched after the loop, so that it is the newly chosen spinner if Choose has run.
    Sprite* spinner = Spinner();
    if (spinner->isVisible() && spinner->boundingBox().contains(Touch_Point)) {
        Hand()->HideHand();
        Stop_Spin_Sound();
        m_Speed = 0;
        m_Dragging = true;
        m_Finger.began(Touch_Point, director().gameTime());
    }
}

void FidgetSpinner_View::Choose(int k) {
    Tap_Sound();
    m_Speed = 0;
    m_Dragging = false;
    m_Current = k;
    for (Sprite* s : m_Spinners) s->setVisible(false);
    Stop_Spin_Sound();
    Sprite* spinner = Spinner();
    spinner->stopAllActions();
    spinner->setRotation(0);
    // Equal values with a speed of 0 leave the new spinner at rest, with no direction carried over
    // from the old one.
    m_Rotation_Before = m_Rotation_After = 0;
    spinner->setVisible(true);
}

void FidgetSpinner_View::Touch_Moved() {
    if (!m_Dragging) return;
    m_Finger.moved(Touch_Point, director().gameTime());
    m_Speed = Finger_Speed(m_Finger.lastStep().length(), director().frameTime(), m_Speed);
    Sprite* spinner = Spinner();
    // Read from the sprite because the free spin may have turned it since the last finger step.
    m_Rotation_Before = spinner->rotation();
    spinner->setRotation(m_Finger.angle() - Arm_Lag);
    m_Rotation_After = spinner->rotation();
}

void FidgetSpinner_View::Touch_Ended() {
    if (!m_Dragging) return;
    m_Finger.ended(Touch_Point, director().gameTime());
    m_Dragging = false;  // the speed of the last step carries on
}

// ---- the free spin ------------------------------------------------------------------------

void FidgetSpinner_View::Spin_Step(float dt) {
    if (m_Dragging) return;
    // Applied per frame whatever dt is, so the slowing depends on the frame rate. From 1000, the
    // speed first drops below 80 on frame 252.
    m_Speed *= Friction;
    Sprite* spinner = Spinner();
    const float turn = m_Speed * dt;
    // Before 40 and after 35 differ by +5, so the rotation goes on falling. The two values stay
    // untouched here, which keeps the direction for the whole spin.
    spinner->setRotation(m_Rotation_Before - m_Rotation_After > 0 ? spinner->rotation() - turn
                                                                   : spinner->rotation() + turn);
    if (m_Speed < Whirr_Speed) {
        // Runs on every slow frame; once the sound is stopped, the repeats find the id at 0.
        Stop_Spin_Sound();
        return;
    }
    Whirr();
}

void FidgetSpinner_View::Whirr() {
    // The cooldown runs as an action on the background, which makes it Busy until the 8.02 s are
    // over.
    if (Busy(m_Background)) return;  // the whirr that plays has not run out yet
    if (m_Spin_Sound) audio().stopEffect(m_Spin_Sound);
    m_Spin_Sound = audio().playEffect("Fidgetspinner_SFX.mp3");
    Start_Cooldown(m_Background, Whirr_Gap);
}

void FidgetSpinner_View::Stop_Spin_Sound() {
    if (m_Spin_Sound) audio().stopEffect(m_Spin_Sound);
    m_Spin_Sound = 0;
    // Ends the cooldown; left running, it would hold back the next whirr.
    m_Background->stopAllActions();
}

}  // namespace game

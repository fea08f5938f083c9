// The overlay's controls: layout, the settings fan, the toggles, the done control and the
// back key. The popups are in setting_panel_popups.cpp.
#include "overlay/setting_panel.h"

#include <cmath>

#include "app/globals.h"
#include "app/settings.h"
#include "common/scene_helpers.h"
#include "common/sound_toggles.h"
#include "engine/action/actions.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/media/audio.h"
#include "host/bridge_class.h"
#include "screens/front_screens.h"

namespace game {

using namespace eng;

// The build's return value is not looked at. The caller owns the panel through the returned
// pointer, while the raw member pointers set in Build refer to nodes added to the panel's own
// tree.
std::unique_ptr<Setting_Panel> Setting_Panel::Create() {
    auto panel = std::make_unique<Setting_Panel>();
    panel->Build();
    return panel;
}

// Everything the handlers reach through member pointers is created here, so no other method may
// run before it. The fan buttons all start at m_Base, and the settings button is added last so
// that it draws over the three folded ones.
bool Setting_Panel::Build() {
    m_Back_Blocked = 0;
    // The timer's name is its handle: Start_Leaving and Open_Exit_Popup cancel the pending request
    // by it.
    scheduleOnce("Ads_Duration", 2.0f, [this] { Ads_Duration(); });
    PopupOpen = false;
    audio().stopAllEffects();

    // Layout: the settings button 50 units in from the left edge, the done control 50 in from
    // the right, both near the top; the fan opens to the right, or downward for Direction 3.
    const double top = 940.0 + 0.6 * static_cast<double>(Max_Gap_HEIGHT);
    const float t = static_cast<float>(top);
    // Places are cut to whole units toward zero: a Max_Gap_WIDTH of 30.5 puts the fan at x 19
    // (from 19.5) and the done control at 620 (from 620.5).
    m_Base = {std::trunc(50.0f - Max_Gap_WIDTH), std::trunc(t)};
    m_Step = Direction == 3 ? Vec2{0, -100} : Vec2{100, 0};
    m_Done_Pos = {std::trunc(590.0f + Max_Gap_WIDTH), std::trunc(t)};

    m_Container = addChild(Layer::create(), 0, "Overlay_Controls");
    // A sprite without a picture that only carries the back key's cooldown, which YesClick and
    // NoClick start as well.
    m_Key_Guard = m_Container->addChild(Sprite::create(), 0, "Key_Guard");

    m_Sound_Btn = Add_Fan_Button("BT_Sound_on.png", "Sound_Btn");
    if (!Get_Setting(Key_Sound_On)) m_Sound_Btn->setPictures("BT_Sound_off.png");
    m_Music_Btn = Add_Fan_Button("BT_Music_on.png", "Music_Btn");
    if (Get_Setting(Key_Music_On)) audio().setMusicVolume(Music_Volume_On);
    else m_Music_Btn->setPictures("BT_Music_off.png");
    m_Level_Btn = Add_Fan_Button("BT_Level.png", "Level_Btn");
    m_Setting_Btn = Add_Fan_Button("BT_SETTING.png", "Setting_Btn");
    m_Sound_Btn->setCallback([this](Button&, TouchPhase p) { if (p == TouchPhase::Began) Sound_Click(); });
    m_Music_Btn->setCallback([this](Button&, TouchPhase p) { if (p == TouchPhase::Began) Music_Click(); });
    m_Level_Btn->setCallback([this](Button&, TouchPhase p) { if (p == TouchPhase::Began) Level_Click(); });
    m_Setting_Btn->setCallback([this](Button&, TouchPhase p) { if (p == TouchPhase::Began) Setting_Click(); });

    m_Done_Btn = Add_Sprite(m_Container, "BT_HOME_STN.png", m_Done_Pos, Item_Scale);
    m_Done_Btn->setName("Done_Btn");
    // Opacity is the gate as well as the look: Touch_Began takes the done control only at 255,
    // which Enable_Done_Btn sets.
    m_Done_Btn->setOpacity(0);

    // A child of the overlay itself, so the scale given to m_Container below does not reach it.
    m_Icon = Add_Sprite(this, "Icon_Ad.png", {565, 900});
    m_Icon->setName("Icon_Ad");
    m_Icon->setVisible(false);

    Build_Exit_Popup();
    Build_Complete_Popup();
    Build_Over_Popup();

    MultiTouchListener touches;
    touches.onBegan = [this](const std::vector<Touch>& all) {
        if (!all.empty()) Touch_Began(all.front());
    };
    // Only this listener is kept for switching. The key listener stays on while touches are off,
    // so Key_Released has to do its own blocking.
    m_Listener = listen(std::move(touches));
    KeyListener keys;
    keys.onReleased = [this](Key key) { Key_Released(key); };
    listen(std::move(keys));

    m_Container->setScale(Max_ScaleX, Max_ScaleY);
    scheduleUpdate([](float dt) { Second_CNT += dt; });
    return true;
}

Button* Setting_Panel::Add_Fan_Button(const char* picture, const char* name) {
    ButtonDef def;
    def.normal = picture;
    def.scale = Item_Scale;
    // No built-in press zoom, because the click handlers run their own scale actions on the
    // button.
    def.pressZoom = 0;
    Button* b = m_Container->addChild(Button::create(def), 0, name);
    b->setPosition(m_Base);
    return b;
}

// ---- operations -------------------------------------------------------------------------

void Setting_Panel::Enable_Done_Btn() {
    audio().playEffect("Button_Scale.mp3");
    m_Done_Btn->setVisible(true);
    m_Done_Btn->setOpacity(255);
    // Pulses until Touch_Began stops all the control's actions at the press.
    m_Done_Btn->run(forever(sequence(scaleTo(0.3f, Press_Scale), scaleTo(0.3f, Item_Scale))));
}

void Setting_Panel::Show_All_Btn() {
    for (Button* b : {m_Sound_Btn, m_Music_Btn, m_Level_Btn, m_Setting_Btn}) b->setVisible(true);
}

void Setting_Panel::Hide_All_Btn() {
    for (Button* b : {m_Sound_Btn, m_Music_Btn, m_Level_Btn, m_Setting_Btn}) b->setVisible(false);
}

void Setting_Panel::Icon_Hide() {
    m_Icon->setVisible(false);
    BridgeClass::Hide_Icon_Ad();
}

void Setting_Panel::Touch_Enable() {
    if (m_Listener && !m_Leaving) m_Listener->enabled = true;  // off for good once leaving
}

void Setting_Panel::Touch_Disable() {
    if (m_Listener) m_Listener->enabled = false;
}

bool Setting_Panel::Overlay_Listening() const { return m_Listener && m_Listener->enabled; }

void Setting_Panel::Touch_Duration(float t) {
    // Drops an earlier timer so that the latest call decides: calls of 0.3 s made at 0 and at 0.2
    // s switch the listener on at 0.5 s, not at 0.3 s.
    unschedule("Touch_Enable");
    Touch_Disable();
    scheduleOnce("Touch_Enable", t, [this] { Touch_Enable(); });
}

void Setting_Panel::Ads_Duration() {
    // The flag is tested again because the exit popup's closing dimmer can schedule a new request
    // after Start_Leaving has cancelled the old one.
    if (!m_Leaving) BridgeClass::Show_Top_Banner_Ad();
}

void Setting_Panel::Start_Leaving() {
    // Nothing in this class clears the flag again, so any later Touch_Enable, such as one from a
    // popup's dimmer, has no effect.
    m_Leaving = true;
    unschedule("Touch_Enable");
    unschedule("Ads_Duration");
    Touch_Disable();
}

// ---- the fan ----------------------------------------------------------------------------

void Setting_Panel::Pulse(Node* button) {
    button->run(sequence(scaleTo(0.15f, Press_Scale), scaleTo(0.15f, Item_Scale)));
}

void Setting_Panel::Sound_Click() {
    // The fan's moves run on this same button, so Busy refuses a toggle while it is travelling as
    // well as during its pulse.
    if (m_Leaving || PopupOpen || !m_Sound_Btn->isVisible() || Busy(m_Sound_Btn)) return;
    Pulse(m_Sound_Btn);
    m_Sound_Btn->setPictures(Toggle_Sound() ? "BT_Sound_on.png" : "BT_Sound_off.png");
    audio().playEffect("Button_Press.mp3");
    Touch_Duration(0.3f);
}

void Setting_Panel::Music_Click() {
    if (m_Leaving || PopupOpen || !m_Music_Btn->isVisible() || Busy(m_Music_Btn)) return;
    Pulse(m_Music_Btn);
    m_Music_Btn->setPictures(Toggle_Music() ? "BT_Music_on.png" : "BT_Music_off.png");
    audio().playEffect("Button_Press.mp3");
    Touch_Duration(0.3f);
}

void Setting_Panel::Level_Click() {
    if (m_Leaving || PopupOpen || !m_Level_Btn->isVisible() || Busy(m_Level_Btn)) return;
    // The popup opens when the 0.3 s pulse ends. Open_Exit_Popup checks for a leave or an open
    // result popup again, since either may have come up meanwhile.
    m_Level_Btn->run(sequence(scaleTo(0.15f, Press_Scale), scaleTo(0.15f, Item_Scale),
                              call([this] { Open_Exit_Popup(); })));
    audio().playEffect("Button_Press.mp3");
    Touch_Duration(0.3f);
}

void Setting_Panel::Setting_Click() {
    // The sound button is tested because folding takes 1.0 s, longer than the 0.63 s the settings
    // button stays busy. A second click in between would start new moves on top of the running
    // ones.
    if (m_Leaving || PopupOpen || !m_Setting_Btn->isVisible() || Busy(m_Setting_Btn) || Busy(m_Sound_Btn))
        return;
    audio().playEffect("Button_Press.mp3");
    // The trailing delay keeps the button busy for 0.63 s, just past the 0.6 s unfolding.
    // Touch_Began ignores touches for that time too.
    m_Setting_Btn->run(sequence(scaleTo(0.15f, Press_Scale), scaleTo(0.15f, Item_Scale), delay(0.33f)));
    Open_Panel();
}

void Setting_Panel::Open_Panel() {
    // The listener comes back through the sound button's last action, as that button has the
    // longest path. Stopping its actions midway would leave the listener off.
    Touch_Disable();
    m_Setting_Btn->setPosition(m_Base);
    const Vec2 B = m_Base, S = m_Step;
    auto listenAgain = [this] { Touch_Enable(); };
    if (m_Panel_Open == 0) {
        // The state flips as the move starts, not on arrival, so Panel_Open already reports the
        // new state during the animation.
        m_Panel_Open = 1;
        m_Level_Btn->run(moveTo(0.2f, B + S));
        m_Music_Btn->run(sequence(moveTo(0.2f, B + S), moveTo(0.2f, B + S * 2)));
        // Each button passes through the nearer slots at 0.2 s a slot. From a base x of 50 with a
        // step of 100, level stops at 150 after 0.2 s, music at 250 after 0.4 s and sound at 350
        // after 0.6 s.
        m_Sound_Btn->run(sequence(moveTo(0.2f, B + S), moveTo(0.2f, B + S * 2), moveTo(0.2f, B + S * 3),
                                  call(listenAgain)));
    } else {
        // Retrace the path so that all three arrive together after one second.
        m_Panel_Open = 0;
        // The first move of each sequence targets the slot the button already occupies, so it only
        // waits. Sound leaves slot 3 at 0.4 s, music joins it from slot 2 at 0.6 s and level from
        // slot 1 at 0.8 s.
        m_Level_Btn->run(sequence(delay(0.6f), moveTo(0.2f, B + S), moveTo(0.2f, B)));
        m_Music_Btn->run(sequence(delay(0.4f), moveTo(0.2f, B + S * 2), moveTo(0.2f, B + S), moveTo(0.2f, B)));
        m_Sound_Btn->run(sequence(delay(0.2f), moveTo(0.2f, B + S * 3), moveTo(0.2f, B + S * 2),
                                  moveTo(0.2f, B + S), moveTo(0.2f, B), call(listenAgain)));
    }
}

// ---- the overlay listener and the back key ----------------------------------------------

void Setting_Panel::Touch_Began(const Touch& t) {
    if (m_Leaving || Busy(m_Setting_Btn) || Busy(m_Exit.Dimmer)) return;
    // The done control's bounding box is in the scaled container's space, so the touch is
    // converted first. Popup_Buttons gets the unconverted point because Hit_Button expects world
    // space.
    const Vec2 p = m_Container->toLocal(t.location);
    Sprite* done = m_Done_Btn;
    if (done->boundingBox().contains(p) && !PopupOpen && done->isVisible() && done->tag() != 1 &&
        done->opacity() == 255) {
        PLAY_LEVEL_COUNT += 1;
        audio().playEffect("Button_Press.mp3");
        // The leave starts before the 0.3 s press animation, so no other control can act before
        // the scene is replaced.
        Start_Leaving();
        BridgeClass::Hide_Box_Ad();
        done->setTag(1);
        // Ends the endless pulse, which would otherwise work against the press animation on the
        // same scale.
        done->stopAllActions();
        done->run(sequence(scaleTo(0.15f, Item_Scale + 0.05f), scaleTo(0.15f, Item_Scale), call([] {
                               BridgeClass::Hide_Banner_Ad();
                               director().replaceScene(Make_Level_Screen(), Transition::fade(1.0f));
                           })));
        return;
    }
    // This serves the result popups only; the exit popup's two choices are menu items with their
    // own callbacks.
    if (PopupOpen) Popup_Buttons(t.location);
}

void Setting_Panel::Key_Released(Key key) {
    // m_Back_Blocked is set as soon as a level result is called, which covers the 2 s before the
    // level-complete popup opens.
    if (Busy(m_Key_Guard) || m_Back_Blocked == 1 || m_Leaving) return;
    Start_Cooldown(m_Key_Guard, 2.0f);
    logf("Key with keycode %d released", static_cast<int>(key));
    if (key != Key::Back) return;
    if (m_Exit_Open == 1) Close_Exit_Popup();
    else Open_Exit_Popup();
}

}  // namespace game

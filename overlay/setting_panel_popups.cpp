// The overlay's popups: the exit popup (level button or back key; "yes" leaves), the
// level-complete and game-over popups of the tree climb, and the ad rules they follow.
//
// Deliberate differences from the plain flow, each closing a way to break the game:
// - "yes" keeps PopupOpen set and the overlay listener off for the half second before it
//   leaves, so neither the activity nor the done control can act (or replace the scene again).
// - A result popup closes an open exit popup, and closing the exit popup leaves PopupOpen set
//   while a result popup is open; the back key is blocked from the moment a result is called.
// - A popup's buttons are tested only while that popup is open.
// - "Yes" and the result popups' buttons start the overlay's leaving state (setting_panel.h).
//
// The two result popups are Result_Panels (result_panel.h) built from this overlay's pictures,
// places and timings.
#include <cstdio>

#include "app/globals.h"
#include "app/router.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/media/audio.h"
#include "host/bridge_class.h"
#include "overlay/ad_cadence.h"
#include "overlay/setting_panel.h"
#include "screens/front_screens.h"

namespace game {

using namespace eng;

namespace {

Sprite* Add_Dimmer(Node* parent) {
    Sprite* d = Add_Sprite(parent, "Black_Screen.png", Design_Centre);
    d->setScaleY(1.5f);
    d->setOpacity(0);
    return d;
}

}  // namespace

// ---- building ---------------------------------------------------------------------------

void Setting_Panel::Build_Exit_Popup() {
    m_Exit.Dimmer = Add_Dimmer(m_Container);
    m_Exit.Dimmer->setName("Exit_Dimmer");
    m_Exit.Box = Add_Sprite(m_Container, "BT_EXIT_POPUP.png", {320, 370}, 0);
    m_Exit.Box->setName("Exit_Box");
    Menu* menu = m_Exit.Box->addChild(Menu::create());
    menu->setPosition(0, 0);
    m_Exit.Yes = menu->addChild(MenuItem::create("BT_YES.png", "BT_YES.png", [this](MenuItem&) { YesClick(); }), 0,
                                "Yes_Item");
    m_Exit.Yes->setPosition(185, 150);
    m_Exit.No = menu->addChild(MenuItem::create("BT_NO.png", "BT_NO.png", [this](MenuItem&) { NoClick(); }), 0,
                               "No_Item");
    m_Exit.No->setPosition(355, 150);
}

// The stars and both buttons come in once the dimmer has faded and waited; the buttons pulse
// to 0.9 and back when pressed.
void Setting_Panel::Build_Complete_Popup() {
    Result_Panel_Def def;
    def.Picture = "GH_LevelComplete.png";
    def.Position = {320, 718};
    def.Open_Scale = Item_Scale;
    def.Texts = {{.Text = "Score : ", .Position = {247.67f, -158.17f}},
                 {.Text = "00", .Position = {509.33f, -158.17f}}};
    def.Score_Text = 1;
    def.Stars = true;
    def.Reveal_After_Dimmer = true;
    def.Reveal_Sound = "View_Done_Particle.mp3";
    def.Home = {.Picture = "GH_Home.png", .Position = {220, -450}, .Grow_Delay = 0,
                .Grow_Sound = "Button_Press.mp3", .Press_Scale = 0.9f};
    def.Next = {.Picture = "GH_Next.png", .Position = {560, -450}, .Grow_Delay = 0.24f,
                .Grow_Sound = "Button_Press.mp3", .Press_Scale = 0.9f};
    m_Complete = m_Container->addChild(Result_Panel::Create(def), 0, "Complete_Popup");
    Wire_Result_Popup(m_Complete);
}

// No stars; the buttons are there from the start at 0.7 and pulse to 0.6 when pressed.
void Setting_Panel::Build_Over_Popup() {
    Result_Panel_Def def;
    def.Picture = "TCV_GameOver_Popup.png";
    def.Position = {320, 568};
    def.Texts = {{.Text = "00", .Position = {267.5f, 301}}};
    def.Score_Text = 0;
    def.Home = {.Picture = "GH_Home.png", .Position = {397.5f, 147}, .Scale = 0.7f, .Press_Scale = 0.6f};
    def.Next = {.Picture = "GH_Restart.png", .Position = {144.5f, 147}, .Scale = 0.7f, .Press_Scale = 0.6f};
    m_Over = m_Container->addChild(Result_Panel::Create(def), 0, "Over_Popup");
    Wire_Result_Popup(m_Over);
}

void Setting_Panel::Wire_Result_Popup(Result_Panel* popup) {
    popup->On_Dimmed = [this] { Touch_Enable(); };
    popup->On_Home = [this] { Leave_To_Level_Screen(); };
    popup->On_Next = [this] { Replay_Tree_Climb(); };
}

// ---- the exit popup ---------------------------------------------------------------------

void Setting_Panel::Open_Exit_Popup() {
    if (Busy(m_Exit.Box) || m_Leaving) return;
    if (m_Complete->Is_Open() || m_Over->Is_Open()) return;  // a result popup owns the screen now
    m_Exit_Open = 1;
    PopupOpen = true;
    Touch_Disable();
    m_Exit.Box->stopAllActions();
    m_Exit.Dimmer->stopAllActions();
    audio().playEffect("PanelIn.mp3");
    m_Exit.Box->run(easeBackOut(scaleTo(0.5f, 1.0f)));
    m_Exit.Dimmer->run(sequence(easeBackOut(fadeTo(0.2f, 200)), delay(0.3f), call([this] { Touch_Enable(); })));
    BridgeClass::Show_Box_Ad();
    unschedule("Ads_Duration");
    Icon_Hide();
}

void Setting_Panel::Close_Exit_Popup() {
    if (Busy(m_Exit.Box)) return;
    m_Exit_Open = 0;
    audio().playEffect("Button_Press.mp3");
    BridgeClass::Hide_Box_Ad();
    m_Exit.Box->stopAllActions();
    m_Exit.Dimmer->stopAllActions();
    audio().playEffect("PanelOut.mp3");
    m_Exit.Box->run(easeBackIn(scaleTo(0.5f, 0.0f)));
    m_Exit.Dimmer->run(sequence(fadeTo(0.2f, 0), delay(0.3f), call([this] {
                                    scheduleOnce("Ads_Duration", 2.0f, [this] { Ads_Duration(); });
                                    if (!m_Complete->Is_Open() && !m_Over->Is_Open()) PopupOpen = false;
                                })));
}

void Setting_Panel::YesClick() {
    if (!PopupOpen || Busy(m_Exit.Dimmer) || m_Leaving) return;
    Start_Cooldown(m_Key_Guard, 2.0f);
    m_Exit.Yes->run(sequence(scaleTo(0.1f, 0.9f), scaleTo(0.1f, 1.0f)));
    // Leaving: input to the activity and the overlay stays shut until the scene changes.
    Start_Leaving();
    BridgeClass::Hide_Box_Ad();
    audio().playEffect("Button_Press.mp3");
    scheduleOnce("Leave", 0.5f, [this] {
        Icon_Hide();
        BridgeClass::Hide_Box_Ad();
        Set_Reward_Listener(nullptr);
        PopupOpen = false;
        if (Selected_Level == -1) {
            director().requestQuit();
        } else if (Selected_Level == 0) {
            director().replaceScene(Make_Main_Screen(), Transition::fade(1.0f));
        } else {
            director().replaceScene(Make_Level_Screen(), Transition::fade(1.0f));
        }
    });
}

void Setting_Panel::NoClick() {
    if (!PopupOpen || Busy(m_Exit.Dimmer) || m_Leaving) return;
    Start_Cooldown(m_Key_Guard, 2.0f);
    m_Exit.No->run(sequence(scaleTo(0.1f, 0.9f), scaleTo(0.1f, 1.0f)));
    Close_Exit_Popup();
}

// ---- the result popups ------------------------------------------------------------------

void Setting_Panel::Hide_For_Result() {
    m_Icon->setVisible(false);
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Box_Ad();
    Set_Reward_Listener(nullptr);
}

void Setting_Panel::Level_Complete_Call() {
    m_Back_Blocked = 1;  // at once: the exit popup must not open in the 2 s before the result
    Hide_For_Result();
    scheduleOnce("Open_Complete", 2.0f, [this] { Open_Complete_Popup(); });
}

void Setting_Panel::Level_Failed_Call() {
    m_Back_Blocked = 1;
    Hide_For_Result();
    Open_Over_Popup();
}

void Setting_Panel::Open_Complete_Popup() { Open_Result_Popup(m_Complete); }

void Setting_Panel::Open_Over_Popup() { Open_Result_Popup(m_Over); }

// The level-complete popup reveals its stars and buttons when its dimmer is done; both popups
// then switch the listener back on.
void Setting_Panel::Open_Result_Popup(Result_Panel* popup) {
    if (m_Leaving || Busy(popup->Panel()) || popup->Is_Open()) return;
    if (m_Exit_Open == 1) Close_Exit_Popup();
    PopupOpen = true;
    Touch_Disable();
    m_Back_Blocked = 1;
    popup->Set_Score(Tree_Final_Score);
    popup->Open();
    m_Icon->setVisible(false);
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Banner_Box_Ad();
}

bool Setting_Panel::Popup_Buttons(Vec2 world) {
    for (Result_Panel* popup : {m_Complete, m_Over}) {
        if (!popup->Is_Open() || Busy(popup->Panel())) continue;
        switch (popup->Hit_Button(world)) {
            case Result_Panel::Button::Home:
                Press_Home(popup);
                return true;
            case Result_Panel::Button::Next:
                Press_Replay(popup);
                return true;
            case Result_Panel::Button::None:
                break;
        }
    }
    return false;
}

void Setting_Panel::Press_Home(Result_Panel* popup) {
    audio().playEffect("Button_Press.mp3");
    Start_Leaving();
    BridgeClass::Hide_Box_Ad();
    m_Icon->setVisible(false);
    BridgeClass::Hide_Icon_Ad();
    popup->Press(Result_Panel::Button::Home);  // the pulse, then Leave_To_Level_Screen
}

void Setting_Panel::Leave_To_Level_Screen() {
    Touch_Disable();
    m_Icon->setVisible(false);
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Box_Ad();
    Set_Reward_Listener(nullptr);
    director().replaceScene(Make_Level_Screen(), Transition::fade(1.0f));
}

void Setting_Panel::Press_Replay(Result_Panel* popup) {
    audio().playEffect("Button_Press.mp3");
    Start_Leaving();
    BridgeClass::Hide_Box_Ad();
    popup->Press(Result_Panel::Button::Next);  // the pulse, then Replay_Tree_Climb
}

void Setting_Panel::Replay_Tree_Climb() {
    Show_Full_Ad_When_Due();
    // The tree climb builds itself anew (route 15).
    if (Scene_Maker again = Routed_Scene(15)) director().replaceScene(again(), Transition::fade(0));
}

}  // namespace game

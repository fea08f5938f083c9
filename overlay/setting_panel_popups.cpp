// The overlay's popups: the exit popup (level button or back key; "yes" leaves), the
// level-complete and game-over popups of the tree climb, and the ad rules they follow.
//
// Deliberate differences from the plain flow, each closing a way to break the game:
// - "yes" keeps PopupOpen set and the overlay listener off for the half second before it
//   leaves, so neither the activity nor the done control can act (or replace the scene again).
// - A result popup closes an open exit popup, and closing the exit popup leaves PopupOpen set
//   while a result popup is open; the back key is blocked from the moment a result is called.
// - A popup's buttons are tested only while that popup is open.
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

Label* Add_Text(Node* parent, const char* text, Vec2 p) {
    Label* l = parent->addChild(Label::create(text, "Toadler.ttf", 75));
    l->setPosition(p);
    l->setColor(kWhite);
    return l;
}

/// A popup button reacts when the touch is inside it (in its panel's space), it is visible,
/// still and not yet pressed.
bool Pressable(const Sprite* button, Vec2 world) {
    const Vec2 p = button->parent()->toLocal(world);
    return button->boundingBox().contains(p) && button->isVisible() && !Busy(button) && button->tag() != 1;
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

void Setting_Panel::Build_Complete_Popup() {
    m_Complete.Dimmer = Add_Dimmer(m_Container);
    Sprite* panel = m_Complete.Panel = Add_Sprite(m_Container, "GH_LevelComplete.png", {320, 718}, 0);
    Add_Text(panel, "Score : ", {247.67f, -158.17f});
    m_Complete.Score = Add_Text(panel, "00", {509.33f, -158.17f});
    const Vec2 stars[3] = {{157, 280}, {392, 294}, {625, 280}};
    const char* starFiles[3] = {"GH_Star_1.png", "GH_Star_2.png", "GH_Star_3.png"};
    for (int i = 0; i < 3; ++i) m_Complete.Stars[i] = Add_Sprite(panel, starFiles[i], stars[i], 0);
    m_Complete.Next = Add_Sprite(panel, "GH_Next.png", {560, -450}, 0);
    m_Complete.Home = Add_Sprite(panel, "GH_Home.png", {220, -450}, 0);
}

void Setting_Panel::Build_Over_Popup() {
    m_Over.Dimmer = Add_Dimmer(m_Container);
    Sprite* panel = m_Over.Panel = Add_Sprite(m_Container, "TCV_GameOver_Popup.png", Design_Centre, 0);
    m_Over.Score = Add_Text(panel, "00", {267.5f, 301});
    m_Over.Restart = Add_Sprite(panel, "GH_Restart.png", {144.5f, 147}, 0.7f);
    m_Over.Home = Add_Sprite(panel, "GH_Home.png", {397.5f, 147}, 0.7f);
}

// ---- the exit popup ---------------------------------------------------------------------

void Setting_Panel::Open_Exit_Popup() {
    if (Busy(m_Exit.Box) || m_Leaving) return;
    if (m_Complete.Open || m_Over.Open) return;  // a result popup owns the screen now
    m_Exit_Open = 1;
    PopupOpen = true;
    Touch_Disable();
    m_Exit.Box->stopAllActions();
    m_Exit.Dimmer->stopAllActions();
    audio().playEffect("PanelIn.mp3");
    m_Exit.Box->run(easeBackOut(scaleTo(0.5f, 1.0f)));
    m_Exit.Dimmer->run(sequence(easeBackOut(fadeTo(0.2f, 200)), delay(0.3f), call([this] {
                                    if (!m_Leaving) Touch_Enable();
                                })));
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
                                    if (!m_Complete.Open && !m_Over.Open) PopupOpen = false;
                                })));
}

void Setting_Panel::YesClick() {
    if (!PopupOpen || Busy(m_Exit.Dimmer) || m_Leaving) return;
    Start_Cooldown(m_Key_Guard, 2.0f);
    m_Exit.Yes->run(sequence(scaleTo(0.1f, 0.9f), scaleTo(0.1f, 1.0f)));
    // Leaving: input to the activity and the overlay stays shut until the scene changes.
    m_Leaving = true;
    Touch_Disable();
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

void Setting_Panel::Open_Complete_Popup() {
    if (Busy(m_Complete.Panel) || m_Complete.Open) return;
    if (m_Exit_Open == 1) Close_Exit_Popup();
    m_Complete.Open = true;
    PopupOpen = true;
    Touch_Disable();
    m_Back_Blocked = 1;
    m_Complete.Score->setText(std::to_string(Tree_Final_Score));
    m_Complete.Panel->stopAllActions();
    m_Complete.Dimmer->stopAllActions();
    audio().playEffect("PanelIn.mp3");
    m_Complete.Panel->run(easeBackOut(scaleTo(0.5f, Item_Scale)));
    m_Complete.Dimmer->run(
        sequence(easeBackOut(fadeTo(0.2f, 200)), delay(0.3f), call([this] { Complete_Reveal(); })));
    m_Icon->setVisible(false);
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Banner_Box_Ad();
}

void Setting_Panel::Complete_Reveal() {
    audio().playEffect("View_Done_Particle.mp3");
    const float waits[3] = {0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 3; ++i)
        m_Complete.Stars[i]->run(sequence(delay(waits[i]), easeBounceOut(scaleTo(0.5f, 1.0f))));
    audio().playEffect("Button_Press.mp3");
    m_Complete.Home->run(easeBackOut(scaleTo(0.5f, 1.0f)));
    m_Complete.Next->run(sequence(delay(0.24f), call([] { audio().playEffect("Button_Press.mp3"); }),
                                  easeBackOut(scaleTo(0.5f, 1.0f))));
    Touch_Enable();
}

void Setting_Panel::Open_Over_Popup() {
    if (Busy(m_Over.Panel) || m_Over.Open) return;
    if (m_Exit_Open == 1) Close_Exit_Popup();
    m_Over.Open = true;
    PopupOpen = true;
    Touch_Disable();
    m_Back_Blocked = 1;
    m_Over.Score->setText(std::to_string(Tree_Final_Score));
    m_Over.Panel->stopAllActions();
    m_Over.Dimmer->stopAllActions();
    audio().playEffect("PanelIn.mp3");
    m_Over.Panel->run(easeBackOut(scaleTo(0.5f, 1.0f)));
    m_Over.Dimmer->run(sequence(easeBackOut(fadeTo(0.2f, 200)), delay(0.3f), call([this] { Touch_Enable(); })));
    m_Icon->setVisible(false);
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Banner_Box_Ad();
}

bool Setting_Panel::Popup_Buttons(Vec2 world) {
    if (m_Complete.Open && !Busy(m_Complete.Panel)) {
        if (Pressable(m_Complete.Home, world)) {
            Press_Home(m_Complete.Home, 0.9f, 1.0f);
            return true;
        }
        if (Pressable(m_Complete.Next, world)) {
            Press_Replay(m_Complete.Next, 0.9f, 1.0f);
            return true;
        }
    }
    if (m_Over.Open && !Busy(m_Over.Panel)) {
        if (Pressable(m_Over.Home, world)) {
            Press_Home(m_Over.Home, 0.6f, 0.7f);
            return true;
        }
        if (Pressable(m_Over.Restart, world)) {
            Press_Replay(m_Over.Restart, 0.6f, 0.7f);
            return true;
        }
    }
    return false;
}

void Setting_Panel::Press_Home(Sprite* button, float low, float high) {
    audio().playEffect("Button_Press.mp3");
    Touch_Disable();
    BridgeClass::Hide_Box_Ad();
    m_Icon->setVisible(false);
    BridgeClass::Hide_Icon_Ad();
    button->setTag(1);
    button->run(sequence(scaleTo(0.15f, low), scaleTo(0.15f, high), call([this] { Leave_To_Level_Screen(); })));
}

void Setting_Panel::Leave_To_Level_Screen() {
    Touch_Disable();
    m_Icon->setVisible(false);
    BridgeClass::Hide_Icon_Ad();
    BridgeClass::Hide_Box_Ad();
    Set_Reward_Listener(nullptr);
    director().replaceScene(Make_Level_Screen(), Transition::fade(1.0f));
}

void Setting_Panel::Press_Replay(Sprite* button, float low, float high) {
    audio().playEffect("Button_Press.mp3");
    Touch_Disable();
    BridgeClass::Hide_Box_Ad();
    button->setTag(1);
    button->run(sequence(scaleTo(0.15f, low), scaleTo(0.15f, high), call([] {
                             Show_Full_Ad_When_Due();
                             // The tree climb builds itself anew (route 15).
                             if (Scene_Maker again = Routed_Scene(15))
                                 director().replaceScene(again(), Transition::fade(0));
                         })));
}

}  // namespace game

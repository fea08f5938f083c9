// The overlay every activity lays over itself.
//
// A settings button fans out a sound toggle, a music toggle and a level button; a done control
// appears after a while and leads back to the level select; the back key and the level button
// open the exit popup; two result popups (level complete, game over) show the tree climb's
// score; the overlay also advances the ad clock every frame and asks for the top banner.
//
// Input: the four fan buttons are push buttons that act at touch-down. The done control and
// the popups' buttons are pictures hit-tested by the overlay's own all-at-once listener, which
// Touch_Enable / Touch_Disable switch (only that listener, not the engine's dispatching).
// A popup's buttons are tested only while that popup is open.
//
// Leaving: the done control, the exit popup's "yes" and the result popups' buttons each start
// a leave (Start_Leaving). From then until the scene goes, the fan, its toggles, the level
// button, the done control, the popups and the back key do nothing, and the listener stays off,
// so nothing opens or shows an ad on the outgoing scene.
//
// Names: the controls' container "Overlay_Controls", the buttons "Sound_Btn", "Music_Btn",
// "Level_Btn", "Setting_Btn", the done control "Done_Btn", the exit popup's "Exit_Dimmer",
// "Exit_Box", "Yes_Item" and "No_Item", the icon placeholder "Icon_Ad", the result popups "Complete_Popup" and
// "Over_Popup" (their parts named as result_panel.h says).
#pragma once

#include <memory>

#include "app/scene_factory.h"
#include "engine/input/events.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "overlay/result_panel.h"

namespace game {

class Setting_Panel : public Game_Layer {
public:
    /// A built overlay (it reads Direction and Selected_Level while it is built).
    static std::unique_ptr<Setting_Panel> Create();
    bool Build() override;

    // Operations for activities.
    void Enable_Done_Btn();
    void Show_All_Btn();
    void Hide_All_Btn();
    void Icon_Hide();
    void Level_Complete_Call();
    void Level_Failed_Call();
    void Touch_Enable();
    void Touch_Disable();

    // The exit popup.
    void Open_Exit_Popup();
    void Close_Exit_Popup();
    void YesClick();
    void NoClick();

    /// The top banner request (2 s after the build and after the exit popup closes).
    void Ads_Duration();

    /// Where the settings button and the folded fan sit, and the done control, in the
    /// activity's design units.
    eng::Vec2 Base_Point() const { return m_Base; }
    eng::Vec2 Done_Point() const { return m_Done_Pos; }
    bool Panel_Open() const { return m_Panel_Open != 0; }
    bool Exit_Open() const { return m_Exit_Open != 0; }
    /// A leave has begun (done control, "yes", a result popup's button): from then on the
    /// overlay's controls and the back key are dead and its listener stays off.
    bool Leaving() const { return m_Leaving; }
    bool Overlay_Listening() const;

private:
    struct Exit_Popup {
        eng::Sprite* Dimmer = nullptr;
        eng::Sprite* Box = nullptr;
        eng::MenuItem* Yes = nullptr;
        eng::MenuItem* No = nullptr;
    };

    // Controls (setting_panel.cpp).
    eng::Button* Add_Fan_Button(const char* picture, const char* name);
    void Sound_Click();
    void Music_Click();
    void Level_Click();
    void Setting_Click();
    void Open_Panel();
    void Pulse(eng::Node* button);
    void Touch_Duration(float t);
    void Touch_Began(const eng::Touch& t);
    void Key_Released(eng::Key key);

    // Popups (setting_panel_popups.cpp).
    void Build_Exit_Popup();
    void Build_Complete_Popup();
    void Build_Over_Popup();
    void Open_Complete_Popup();
    void Open_Over_Popup();
    void Wire_Result_Popup(Result_Panel* popup);
    void Open_Result_Popup(Result_Panel* popup);
    void Hide_For_Result();
    bool Popup_Buttons(eng::Vec2 world);
    void Press_Home(Result_Panel* popup);
    void Press_Replay(Result_Panel* popup);
    void Leave_To_Level_Screen();
    void Replay_Tree_Climb();
    /// The one way into the leaving state; every leave path passes here first.
    void Start_Leaving();

    eng::Node* m_Container = nullptr;
    eng::Sprite* m_Key_Guard = nullptr;
    eng::Button* m_Sound_Btn = nullptr;
    eng::Button* m_Music_Btn = nullptr;
    eng::Button* m_Level_Btn = nullptr;
    eng::Button* m_Setting_Btn = nullptr;
    eng::Sprite* m_Done_Btn = nullptr;
    eng::Sprite* m_Icon = nullptr;
    eng::MultiTouchListener* m_Listener = nullptr;
    Exit_Popup m_Exit;
    Result_Panel* m_Complete = nullptr;
    Result_Panel* m_Over = nullptr;
    eng::Vec2 m_Base, m_Step, m_Done_Pos;
    int m_Panel_Open = 0;
    int m_Exit_Open = 0;
    int m_Back_Blocked = 0;
    bool m_Leaving = false;
};

}  // namespace game

// The level select: the hub. Twenty activity thumbnails in a scrolling grid of three columns,
// in the order the host gives (level_order.h; the built-in order 1..20 when its text is not a
// clean list); a tap starts that activity through the router, with a full-screen ad first when
// one is due. Two rocking buttons in the lower corners open the pretend phone and the
// messenger; the back key returns to the main screen. The screen advances the ad clock every
// frame.
//
// Input: the engine's whole dispatching is off from the moment the screen comes in (in the
// frame of its build) until 2.01 s after the build (the grid scrolls from its bottom rows to
// the top meanwhile). Leaving is one-way: after a thumbnail tap
// the thumbnails are disabled and the phone buttons and the back key do nothing until the scene
// changes; a phone button or the back key turns dispatching off at once.
//
// Names: the scrolling grid "Level_Grid", the thumbnail of activity n "Thumb_n", the phone
// buttons "Call_Btn" and "Message_Btn".
#pragma once

#include <array>
#include <string>

#include "app/router.h"
#include "app/scene_factory.h"
#include "engine/core/math.h"
#include "engine/input/events.h"
#include "engine/scene/button.h"
#include "engine/scene/menu.h"
#include "screens/level_order.h"

namespace eng {
class Emitter;
class ScrollView;
}  // namespace eng

namespace game {

class LevelScreen : public Game_Layer {
public:
    static constexpr int Activity_Count = 20;

    bool Build() override;
    void onEnter() override;

    /// Reads the host's order text; anything but a clean list gives the built-in order.
    void Split_Value_Call();
    /// The built-in order 1..20 (applied once; the order text is emptied).
    void Default_Value_Show();

    void Level_Thumb_Click(eng::Button& sender, eng::TouchPhase phase);
    void Call_Button_Click(eng::MenuItem& sender);
    void SMS_Button_Click(eng::MenuItem& sender);
    void Level_Start_Effect();
    /// The engine's dispatching and the grid's scrolling, on or off together.
    void Touch_Enable();
    void Touch_Disable();
    /// Shows a full-screen ad when one is due, then routes to Selected_Level.
    void Replace_Scene();
    void Key_Released(eng::Key key);

    /// Slot s (1..20) of the grid, in the scroll content's coordinates.
    static eng::Vec2 Slot_Position(int slot);

    const Level_Order& Order() const { return m_Order; }
    bool Defaults_Applied() const { return m_Defaults_Applied; }

private:
    void Phone_Button(eng::MenuItem& item, int level, Scene_Maker maker);
    /// The grid comes back to life (an activity that is not in the game yet was tapped).
    void Stay();

    std::string m_Order_Text;
    Level_Order m_Order;
    bool m_Defaults_Applied = false;
    bool m_Leaving = false;  // a thumbnail was tapped: nothing else may start
    bool m_Opened = false;   // the opening lock has been lifted
    eng::ScrollView* m_Scroll = nullptr;
    std::array<eng::Button*, Activity_Count + 1> m_Thumbs{};  // by activity number; 0 unused
    eng::Emitter* m_Burst = nullptr;
    eng::Menu* m_Call_Menu = nullptr;
    eng::Menu* m_Message_Menu = nullptr;
    eng::MenuItem* m_Call_Item = nullptr;
    eng::MenuItem* m_Message_Item = nullptr;
};

/// Where the level select's two phone buttons lead (Phone_View for 101, Message_View for 102).
/// Until a maker is set the button ignores the tap: there is no scene to open.
void Set_Phone_Scene_Maker(Scene_Maker maker);
void Set_Message_Scene_Maker(Scene_Maker maker);

}  // namespace game

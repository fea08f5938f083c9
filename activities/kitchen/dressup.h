// Activity 4: dress-up. A girl stands in the middle of the screen, breathing, blinking and
// raising her eyebrows. A bar of five category buttons (dresses, things to hold, hats,
// necklaces, glasses) slides up at the bottom and a column of five item buttons slides in at
// the right. Choosing a category sends the column out and back with that category's five
// items; choosing an item flies a copy of it onto the girl, where it replaces what she wore of
// that category, with sparkles and, at most once every 5 s, a smile and a praise voice. No
// goal: the overlay's done control comes after Btn_Show_Time.
//
// She starts in dress 1 with nothing else. The selected category's button and the highlighted
// item's button pulse, and a pulsing button takes no tap, so choosing what is already chosen
// does nothing; while either panel moves every touch is dropped. Coming back to a category
// highlights what was chosen there without flying it again.
//
// The flying copy heads for the worn item's place read in the girl's own coordinates as if
// they were the layer's, so it lands 26 units left of and 18 below where the item then shows.
// Glasses' sparkles always come at the two eyes' fixed points.
//
// Names: "Background"; "Character" holding "Shadow", "Eye_Back", "Body", "Eye_Ball", "Eyelash",
// "Eye_Blink", "Eye_Brow", "Hair", "Mouth" and the worn items "Item_1".."Item_5"; "Main_Panel"
// holding "Main_Circle_1".."Main_Circle_5" (each with its "Main_Icon_k"); "Side_Panel" holding
// "Side_Circle_1".."Side_Circle_5" (each with its "Side_Icon_k"); "Flying_Item" while a copy
// flies.
#pragma once

#include "app/activity_layer.h"
#include "engine/media/texture.h"

namespace eng {
class Sprite;
class Layer;
}  // namespace eng

namespace game {

class Dressup : public Activity_Of<Activity_Id::Dressup> {
public:
    static constexpr int Category_Count = 5;
    static constexpr int Item_Count = 5;

    /// The bar comes up, the selected category starts to pulse and the column comes in.
    void Enter_Effect() override;
    /// The column in when it is out; out, and then in again with the current category's items,
    /// when it is in.
    void Side_Panel_Entry_Exit();
    /// Highlights item button k (0: none) and, when the category's item waits to be put on,
    /// flies it onto the girl.
    void Selected_Item(int k);
    /// Flies the current category's chosen item from its button onto the girl.
    void Move_Item();
    /// Sparkles of the current category at p; at most every 5 s a smile and a praise voice.
    void Tool_Done_Particle(eng::Vec2 p) override;

    /// The selected category (1..5), the item chosen in category c (0: none), and whether the
    /// item column is in (or on its way in).
    int Category() const { return m_Category; }
    int Choice(int c) const { return m_Choice[c]; }
    bool Side_Panel_In() const { return m_Side_Panel_In; }

protected:
    void Build_Content() override;
    void Touch_Began() override;

private:
    // What a worn item waits for: nothing chosen yet, a new choice to fly on, or landed.
    enum class Change { None, Apply, Not_Apply };

    void Create_Character();
    void Main_Panel_Create();
    void Side_Panel_Create();
    void Load_Pictures();
    void Category_Touched(eng::Vec2 panel_point);
    void Item_Touched(eng::Vec2 column_point);
    void Wear(int c, const eng::TextureRef& picture);
    void Smile();

    eng::Sprite* m_Background = nullptr;  // its running wait is the praise throttle
    eng::Layer* m_Character = nullptr;
    eng::Sprite* m_Mouth = nullptr;
    eng::Sprite* m_Items[Category_Count + 1] = {};  // 1..5
    eng::Sprite* m_Main_Panel = nullptr;
    eng::Sprite* m_Main_Circles[Category_Count + 1] = {};
    eng::Sprite* m_Side_Panel = nullptr;
    eng::Sprite* m_Side_Circles[Item_Count + 1] = {};
    eng::Sprite* m_Side_Icons[Item_Count + 1] = {};

    int m_Category = 1;
    int m_Choice[Category_Count + 1] = {0, 1, 0, 0, 0, 0};
    Change m_Change[Category_Count + 1] = {};
    bool m_Side_Panel_In = false;

    // Every picture a tap can show, loaded at build so that no tap reads a file:
    // [category][item] of the worn pictures and of the column's icons (index 0 unused).
    eng::TextureRef m_Use_Pictures[Category_Count + 1][Item_Count];
    eng::TextureRef m_Icon_Pictures[Category_Count + 1][Item_Count];
    eng::TextureRef m_Circle, m_Selected_Circle, m_Side_Circle, m_Happy, m_Normal;
    eng::TextureRef m_Particle_Pictures[Category_Count];
};

}  // namespace game

// The third and last kitchen scene, glazing and decorating, reached only from Cooking2_View. A
// fried donut sits on a plate. The child brushes the melted chocolate of the cube chosen before
// (SELECT_CHOCOLATE) onto it, 51 strokes over the donut while a bar fills; then picks creams from
// a scrolling bottom panel and presses the done button, picks toppings and presses it again.
// A celebration burst ends the chain, and 2 s later the overlay's done control leads back to
// the level select.
//
// Steps: 0 brushing, 1 creams, 2 toppings, 3 finished. A new choice in a category replaces
// that layer's picture; the cream stays under the toppings. Item taps count only while the
// panel of a category is open, at most one in 0.6 s (the timer's wait). The brush is held in
// the shared held tool (common/tool_drag.h); a finished coat marks it spent (tag 2). A pick-up
// cancels a drag hint that is due.
//
// Names: "Timer", "Background", "Decoration_Plate" (in it "Donut", "Chocolate_Coat",
// "Cream_Layer", "Toppings_Layer"), "Chocolate_Bowl", "Brush", "Done_Button", "Item_List" (a
// scroll view in the bottom panel, whose name is its side), "Item_1".."Item_5", "Flying_Item",
// "Progress_Bar", "Held_Tool" (in it "Spread").
#pragma once

#include <array>

#include "activities/kitchen/kitchen_common.h"
#include "app/activity_layer.h"
#include "common/tool_drag.h"
#include "engine/media/texture.h"
#include "engine/scene/button.h"

namespace eng {
class Emitter;
class ScrollView;
class Sprite;
}  // namespace eng

namespace game {

class Cooking3_View : public Activity_Of<Activity_Id::Cooking3_View> {
public:
    /// The coat's colours, by SELECT_CHOCOLATE (index 0 unused).
    static constexpr eng::Color3 Chocolate_Colours[6] = {
        {143, 56, 0}, {143, 56, 0}, {0, 145, 44}, {0, 148, 133}, {0, 130, 234}, {239, 0, 149}};

    void Enter_Effect() override;
    void View_Done() override;
    void Next_Btn_Show() override;

    void Tool_Entry_Exit();
    void Tool_Indication();
    void Tap_Indication();
    void Progress_Entry_Exit() { m_Progress.Entry_Exit(); }
    void Click_Common_Action(eng::Sprite* tool, const eng::TextureRef& image, eng::Vec2 point);
    void Tool_End();
    void Chocolate_Action();
    void Panel_Entry_Exit();
    void Panel_Thumb_Click(eng::Button& sender, eng::TouchPhase phase);
    void FoodItem_Apply();

    int Step() const { return m_Step; }
    int Category() const { return m_Category; }
    int Choice(int category) const { return m_Choice[category]; }
    int Applies() const { return m_Applies; }
    bool Tool_Held() const { return m_Drag.Tool_Held(); }

protected:
    void Build_Content() override;
    void Touch_Began() override;
    void Touch_Moved() override;
    void Touch_Ended() override;

private:
    void Build_Plate();
    void Build_Panel();
    void Preload();
    void Hint_After(float seconds);
    void Press_Done(int tag);
    bool Items_Offered() const;
    eng::Vec2 Plate_Point() const;

    Tool_Drag m_Drag;
    Kitchen_Progress m_Progress;
    Kitchen_Preload m_Preload;

    eng::Sprite* m_Timer = nullptr;
    eng::Sprite* m_Background = nullptr;
    eng::Sprite* m_Plate = nullptr;
    eng::Sprite* m_Coat = nullptr;
    eng::Sprite* m_Cream = nullptr;
    eng::Sprite* m_Toppings = nullptr;
    eng::Sprite* m_Chocolate_Bowl = nullptr;
    eng::Sprite* m_Brush = nullptr;
    eng::Sprite* m_Done = nullptr;
    eng::Sprite* m_Panel = nullptr;
    eng::ScrollView* m_List = nullptr;
    std::array<eng::Button*, 5> m_Items{};
    eng::Sprite* m_Flying = nullptr;  // the chosen item on its way to the donut
    eng::Emitter* m_Spread = nullptr;

    // Pictures shown in the middle of play, loaded at build: [category - 1][item - 1].
    std::array<std::array<eng::TextureRef, 5>, 2> m_Use{};
    std::array<std::array<eng::TextureRef, 5>, 2> m_Thumbs{};
    eng::TextureRef m_Brush_Picture;

    int m_Step = -1;
    int m_Category = 1;
    std::array<int, 3> m_Choice{0, 1, 1};
    int m_Applies = 0;
};

}  // namespace game

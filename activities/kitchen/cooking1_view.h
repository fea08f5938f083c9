// Activity 12, the first kitchen scene: batter, dough and cutting. The bowl slides in, then
// one tool at a time: the child drags two eggs, the butter, the flour, the sugar, the chocolate
// and the milk to the bowl, drops the spoon in and stirs nine strokes (a bar fills at the right
// edge), rolls the dough flat, and cuts four donuts, each tapped off the dough onto the
// serving plate. Then everything slides out and, 3 s later, the scene fades to Cooking2_View.
// There is no fail state and no done control here.
//
// Steps (Tool_Entry_Exit advances them): 0 eggs, 1 butter, 2 flour, 3 sugar, 4 chocolate,
// 5 milk, 6 spoon, 7 stirring, 8 (dough comes in), 9 rolling, 10 cutter, 11 cutter tap,
// 12 (a donut hops). Each hop but the last sets the step back to 9, so steps 9..11 repeat for
// the four donuts (rolling only the first time: the roller is spent).
//
// A tool is picked up into the one held-tool sprite (common/tool_drag.h); the drop test of the
// step runs on every move. A sprite's tag is -1 until it is used, then 1. An egg can be picked
// only while fewer than two are in the bowl. A pick-up cancels a drag hint that is due.
//
// Names: "Background", "Bowl" (in it "Bowl_Egg_1", "Bowl_Egg_2", "Bowl_Butter", "Bowl_Flour",
// "Bowl_Sugar", "Bowl_Chocolate", "Bowl_Milk", "Batter", "Bowl_Spoon"), "Dough_Plate", "Dough"
// (in it "Cut_Mark_1".."Cut_Mark_4"), "Cut_Donut_1".."Cut_Donut_4", "Roller", "Egg_Tray" (in it
// "Egg_1".."Egg_6"), "Side_Plate" (in it "Plate_Butter", "Plate_Flour", "Plate_Sugar",
// "Plate_Chocolate"), "Milk_Jug", "Spoon", "Cutter", "Serving_Plate" (in it
// "Plate_Donut_1".."Plate_Donut_4"), "Progress_Bar", "Held_Tool" (in it "Held_Butter",
// "Held_Flour", "Held_Sugar", "Held_Chocolate").
#pragma once

#include <array>

#include "activities/kitchen/kitchen_common.h"
#include "app/activity_layer.h"
#include "common/tool_drag.h"
#include "engine/media/texture.h"

namespace eng {
class Emitter;
class Sprite;
}  // namespace eng

namespace game {

class Cooking1_View : public Activity_Of<Activity_Id::Cooking1_View> {
public:
    static constexpr eng::Vec2 Bowl_Point{291, 483};  // where the hints point into the bowl
    static constexpr int Stir_Strokes = 9;

    void Enter_Effect() override;
    void View_Done() override;

    /// The sequencer: the next step, and the tools of that step slide in and out.
    void Tool_Entry_Exit();
    void Progress_Entry_Exit() { m_Progress.Entry_Exit(); }
    void Tool_Indication();
    void Tap_Indication();

    // Picking up, dropping and pouring.
    void Click_Common_Action(eng::Sprite* tool, const eng::TextureRef& image, eng::Vec2 point);
    void Tool_End();
    void Egg_Action();
    void Butter_Action() { Plate_Drop(m_Plate_Butter, m_Held_Butter, m_Bowl_Butter, false); }
    void Floor_Action() { Plate_Pour(m_Plate_Flour, m_Held_Flour, m_Bowl_Flour, m_Flour_Stream); }
    void Sugar_Action() { Plate_Pour(m_Plate_Sugar, m_Held_Sugar, m_Bowl_Sugar, m_Sugar_Stream); }
    void Chocolate_Action() { Plate_Drop(m_Plate_Chocolate, m_Held_Chocolate, m_Bowl_Chocolate, true); }
    void Milk_Action();
    void Spoon_Action();
    void DonutCut_Action();

    int Step() const { return m_Step; }
    int Eggs_Added() const { return m_Eggs_Added; }
    int Stir_Count() const { return m_Stir_Count; }
    int Donuts_Served() const { return m_Donuts_Served; }
    bool Tool_Held() const { return m_Drag.Tool_Held(); }

protected:
    void Build_Content() override;
    void Touch_Began() override;
    void Touch_Moved() override;
    void Touch_Ended() override;

private:
    // The scene (cooking1_view.cpp).
    void Build_Bowl();
    void Build_Dough();
    void Build_Tools();
    void Build_Held();
    void Preload();
    eng::Sprite* Add(eng::Node* parent, const char* picture, eng::Vec2 at, float scale, const char* name);
    void Swap_Tools(eng::Sprite* out, eng::Vec2 out_by, eng::Sprite* in);
    void Next_Plate_Item(eng::Sprite* item);
    void Bring_Dough();
    void Bring_Cutter();
    void Clear_Table();
    void Turn_To_Batter();
    void Donut_Hop();
    void Advance_After(float seconds);
    void Hint_After(float seconds);
    void Drag_Hint(eng::Vec2 from, eng::Vec2 to);
    eng::Vec2 Egg_Point(int index) const;
    eng::Sprite* First_Uncut() const;

    // Touches and tools (cooking1_tools.cpp).
    bool Pick_Egg(eng::Vec2 tray_point);
    bool Pick(eng::Sprite* tool, int step, const eng::TextureRef& image);
    eng::Sprite* Plate_Item() const;
    void Plate_Drop(eng::Sprite* plate_item, eng::Sprite* held_item, eng::Sprite* bowl_item, bool chocolate);
    void Plate_Pour(eng::Sprite* plate_item, eng::Sprite* held_item, eng::Sprite* bowl_item, eng::Emitter* stream);
    bool Over_Bowl() const;
    void Cutter_Tap();
    void Rolling();
    void Rolled();
    void Stirring(eng::Vec2 delta);
    void Stirred();

    Tool_Drag m_Drag;
    Kitchen_Progress m_Progress;
    Kitchen_Preload m_Preload;

    eng::Sprite* m_Background = nullptr;
    eng::Sprite* m_Bowl = nullptr;
    std::array<eng::Sprite*, 2> m_Bowl_Eggs{};
    eng::Sprite* m_Bowl_Butter = nullptr;
    eng::Sprite* m_Bowl_Flour = nullptr;
    eng::Sprite* m_Bowl_Sugar = nullptr;
    eng::Sprite* m_Bowl_Chocolate = nullptr;
    eng::Sprite* m_Bowl_Milk = nullptr;
    eng::Sprite* m_Batter = nullptr;
    eng::Sprite* m_Bowl_Spoon = nullptr;
    eng::Sprite* m_Dough_Plate = nullptr;
    eng::Sprite* m_Dough = nullptr;
    std::array<eng::Sprite*, 4> m_Cut_Marks{};
    std::array<eng::Sprite*, 4> m_Cut_Donuts{};
    eng::Sprite* m_Roller = nullptr;
    eng::Sprite* m_Egg_Tray = nullptr;
    std::array<eng::Sprite*, 6> m_Eggs{};
    eng::Sprite* m_Side_Plate = nullptr;
    eng::Sprite* m_Plate_Butter = nullptr;
    eng::Sprite* m_Plate_Flour = nullptr;
    eng::Sprite* m_Plate_Sugar = nullptr;
    eng::Sprite* m_Plate_Chocolate = nullptr;
    eng::Sprite* m_Milk_Jug = nullptr;
    eng::Sprite* m_Spoon = nullptr;
    eng::Sprite* m_Cutter = nullptr;
    eng::Sprite* m_Serving_Plate = nullptr;
    std::array<eng::Sprite*, 4> m_Plate_Donuts{};
    eng::Sprite* m_Held_Butter = nullptr;
    eng::Sprite* m_Held_Flour = nullptr;
    eng::Sprite* m_Held_Sugar = nullptr;
    eng::Sprite* m_Held_Chocolate = nullptr;
    eng::Emitter* m_Flour_Stream = nullptr;
    eng::Emitter* m_Sugar_Stream = nullptr;
    eng::Emitter* m_Milk_Stream = nullptr;

    // Pictures shown in the middle of play, loaded at build.
    std::array<eng::TextureRef, 5> m_Use_Egg{};
    std::array<eng::TextureRef, 8> m_Mix{};
    eng::TextureRef m_Side_Plate_Picture, m_Milk_Use, m_Use_Spoon, m_Cutter_Picture;

    int m_Step = -1;
    int m_Egg_Index = 0;
    int m_Eggs_Added = 0;
    int m_Stir_Count = 0;
    int m_Donut_Index = 0;
    int m_Donuts_Served = 0;
    eng::Vec2 m_Last_Point;
};

}  // namespace game

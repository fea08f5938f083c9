// The second kitchen scene, frying and chocolate melting, reached only from Cooking1_View. The
// four cut donuts arrive on the serving plate; the child drops them one by one into the oil,
// turns the stove on, waits while they fry (a bar fills), turns it off, lifts the fried donuts
// back onto the plate with the tongs, picks one of five chocolate cubes (two pages) and drops it
// into the melting machine, switches the power on, runs the machine, stops it and switches the
// power off. The cube chosen is SELECT_CHOCOLATE for the third scene, which this one fades to.
//
// Steps: 0 donuts into the oil, 1 stove on then off, 2 tongs, 3 a cube, 4 power on,
// 5 melter on, 6 melter off, 7 power off. A tool is held in the shared held tool
// (common/tool_drag.h); loaded tongs stay where the finger left them and the next touch drags
// them on. A cube cannot be picked while the cube page is about to turn.
//
// Names: "Timer", "Background", "Wall_Switch", "Stove", "Pan", "Pan_Donut_1".."Pan_Donut_4",
// "Oil", "Stove_Knob", "Serving_Plate" (in it "Plate_Donut_1".."Plate_Donut_4"), "Melter" (in it
// "Net", "Melter_Bowl" (in it "Bowl_Liquid", "Bowl_Cube"), "Door", "Melter_Gauge",
// "Melter_Button"), "Tongs", "Cube_Panel" (in it "Next_Arrow", "Prev_Arrow",
// "Cube_1".."Cube_5"), "Progress_Bar", "Held_Tool".
#pragma once

#include <array>

#include "activities/kitchen/kitchen_common.h"
#include "app/activity_layer.h"
#include "common/tool_drag.h"
#include "engine/media/texture.h"

namespace eng {
class Emitter;
class ProgressBar;
class Sprite;
}  // namespace eng

namespace game {

class Cooking2_View : public Activity_Of<Activity_Id::Cooking2_View> {
public:
    void Tap_Sound() override;
    void View_Done() override;
    void Tool_Done_Particle(eng::Vec2 p) override { Tool_Done_Particle(p, 0.1f); }
    /// Sparkles at `p` and, after `delay`, the step sound and a praise voice.
    void Tool_Done_Particle(eng::Vec2 p, float delay);

    void Tool_Entry_Exit();
    void Tool_Indication();
    void Tap_Indication();
    void Progress_Entry_Exit() { m_Progress.Entry_Exit(); }
    void Click_Common_Action(eng::Sprite* tool, const eng::TextureRef& image, eng::Vec2 point);
    void Tool_End();
    void Donut_To_Bowl();
    void Tong_Action();
    void Cube_Intersect();
    void Next_Prev_Action();

    int Step() const { return m_Step; }
    int Donuts_In_Pan() const { return m_Donuts_In_Pan; }
    int Donuts_Served() const { return m_Donuts_Served; }
    int Cube_Page() const { return m_Cube_Page; }
    bool Tool_Held() const { return m_Drag.Tool_Held(); }
    bool Tongs_Loaded() const { return m_Tongs_Loaded; }

protected:
    void Build_Content() override;
    void Start() override;
    void Touch_Began() override;
    void Touch_Moved() override;
    void Touch_Ended() override;

private:
    // The scene and its sequence (cooking2_view.cpp).
    void Build_Stove();
    void Build_Melter();
    void Build_Panel();
    void Preload();
    void Hint_After(float seconds);
    void Drag_Hint(eng::Vec2 from, eng::Vec2 to);
    void Ring_Hint(eng::Vec2 at, float scale);
    void Leave_Stove();
    void Open_Melter();
    void Close_Melter();
    void Door(bool open);
    eng::Sprite* First_Uncaught() const;
    eng::Vec2 In_Layer(const eng::Node* n) const;

    // Touches and tools (cooking2_tools.cpp).
    void Pick_Donut(eng::Vec2 plate_point);
    void Stove_Knob();
    void Cube_Panel(eng::Vec2 panel_point);
    void Turn_Page(eng::Sprite* arrow, int page);
    void Wall_Switch();
    void Melter_Button();
    void Catch_Donut(eng::Sprite* donut);
    void Serve_Donut();

    Tool_Drag m_Drag;
    Kitchen_Progress m_Progress;
    Kitchen_Preload m_Preload;

    eng::Sprite* m_Timer = nullptr;
    eng::Sprite* m_Background = nullptr;
    eng::Sprite* m_Wall_Switch = nullptr;
    eng::Sprite* m_Stove = nullptr;
    eng::Sprite* m_Pan = nullptr;
    std::array<eng::Sprite*, 4> m_Pan_Donuts{};
    eng::Sprite* m_Oil = nullptr;
    eng::Emitter* m_Bubbles = nullptr;
    eng::Emitter* m_Smoke = nullptr;
    eng::Emitter* m_Splash = nullptr;
    eng::Sprite* m_Knob = nullptr;
    eng::Sprite* m_Serving_Plate = nullptr;
    std::array<eng::Sprite*, 4> m_Plate_Donuts{};
    eng::Sprite* m_Melter = nullptr;
    eng::Sprite* m_Net = nullptr;
    eng::Sprite* m_Melter_Bowl = nullptr;
    eng::Sprite* m_Bowl_Liquid = nullptr;
    eng::Sprite* m_Bowl_Cube = nullptr;
    eng::Emitter* m_Melt_Stream = nullptr;
    eng::Sprite* m_Door = nullptr;
    eng::ProgressBar* m_Gauge = nullptr;
    eng::Sprite* m_Melter_Button = nullptr;
    eng::Sprite* m_Tongs = nullptr;
    eng::Sprite* m_Cube_Panel = nullptr;
    eng::Sprite* m_Next_Arrow = nullptr;
    eng::Sprite* m_Prev_Arrow = nullptr;
    std::array<eng::Sprite*, 5> m_Cubes{};

    // Pictures shown in the middle of play, loaded at build.
    std::array<eng::TextureRef, 5> m_Cube_Pictures{};
    std::array<eng::TextureRef, 5> m_Liquid_Pictures{};
    std::array<eng::TextureRef, 3> m_Door_Pictures{};
    eng::TextureRef m_Donut, m_Fried, m_Tong_Empty, m_Tong_Loaded, m_Stove_On, m_Stove_Off;
    eng::TextureRef m_Switch_On, m_Switch_Off, m_Oven_On, m_Oven_Off;

    int m_Step = -1;
    int m_Cube_Page = 1;
    int m_Donuts_In_Pan = 0;
    int m_Donuts_Served = 0;
    int m_Donut_Index = 1;
    int m_Cube_Index = 1;
    bool m_Tongs_Loaded = false;
    eng::SoundId m_Loop_Id = 0;  // the frying, then the melter: each stops when switched off
};

}  // namespace game

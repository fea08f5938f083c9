// Activity 11: connect the dots. A faint drawing lies on a sheet of paper with numbered dots
// around it. The child drags a line from dot 1 to dot 2, to dot 3 and so on; each reached dot
// fixes a black segment. From the last dot back to dot 1 the figure closes: a second later the
// dots vanish and the drawing shows in full with a shower and praise, and two seconds after
// that a next button appears that rebuilds the activity with the next of four drawings
// (Dot_Connect_Shape, 4 followed by 1). No screen name is reported for this activity.
//
// A dot's tag is its state: -1 not yet left, 1 the line has left it, 2 dot 1 once the figure is
// closed. Dot 0 is a hidden start marker with tag 1, so dot 1 is the first dot to start from.
// Only the first dot not yet left (the frontier) starts a line, so a child who lifts the finger
// resumes from the dot last reached. Closing also marks the last dot as left, so nothing can
// start a stray line from it after the dots are hidden. A line under way when a popup opens
// joins nothing while the popup is open. Input is off for the first second.
//
// Names: "Background", "Paper", "Drawing_1".."Drawing_4", "Dot_0".."Dot_N" (each with its
// label "Number"), "Live_Line" (finger to current dot), "Fixed_Lines", "Next_Btn".
#pragma once

#include "app/activity_layer.h"
#include "engine/media/texture.h"

namespace eng {
class LineNode;
class Sprite;
}  // namespace eng

namespace game {

class DotConnect : public Activity_Of<Activity_Id::DotConnect> {
public:
    static constexpr int Shape_Count = 4;
    static constexpr int Max_Dots = 22;

    /// Dots of shape 1..4 (17, 20, 22, 18).
    static int Dot_Count(int shape);
    /// Where dot i (1..Dot_Count) of a shape lies, in design units.
    static eng::Vec2 Dot_Place(int shape, int i);

    /// Moves dots 1..N of the current shape to their places.
    void Dot_Position();
    /// The completion step, 1 s after the figure closes.
    void Enable_Object();
    /// The completion shower at `p` with its sound; praise 0.2 s later.
    void Tool_Done_Particle(eng::Vec2 p) override;
    /// The big burst, and the next button shown pulsing.
    void View_Done() override;

    int Shape() const { return m_Shape; }
    int Current_Dot() const { return m_Current_Dot; }
    bool Dragging() const { return m_Dragging; }

    void onEnter() override;

protected:
    void Build_Content() override;
    void Touch_Began() override;
    void Touch_Moved() override;
    void Touch_Ended() override;

private:
    void Add_Dots();
    eng::Sprite* Dot(int i) const { return m_Dots[i]; }
    bool On_Dot(int i) const;
    bool Start_Line();
    void Draw_Live_Line();
    void Join_Next_Dot();
    void Close_Figure();
    void Press_Next();

    int m_Shape = 1;
    int m_Dot_Count = 0;
    int m_Current_Dot = 1;
    bool m_Dragging = false;
    eng::Sprite* m_Dots[Max_Dots + 1] = {};
    eng::Sprite* m_Drawings[Shape_Count] = {};
    eng::LineNode* m_Live_Line = nullptr;
    eng::LineNode* m_Fixed_Lines = nullptr;
    eng::Sprite* m_Next_Btn = nullptr;
    // The bursts' pictures, held from the build so the completion decodes nothing.
    eng::TextureRef m_Shower_Picture;
    eng::TextureRef m_Burst_Picture;
};

}  // namespace game

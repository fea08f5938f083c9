// The blank tool scene: the kitchen scenes' frame with nothing in it. An empty background, the
// progress frame parked off the right edge, the held-tool sprite, the overlay and the hint
// hand; the members that pick a tool up, let it follow the finger and put it down; no tool to
// pick. On screen it shows only the overlay. No route leads here (the level select never offers
// it); the desktop program opens it for review with --open 103.
//
// The progress frame stops 620 units in from the left edge when it comes in (the kitchen
// scenes' stops at 608). The done control is never scheduled.
//
// Touches: a touch is claimed and otherwise ignored; while a tool is held (only when a caller
// picked one up) it follows the finger, and a lift settles the drag where the tool is and
// brings the hint back 0.2 s later.
//
// Names: "Background" (also the gesture-sound throttle), the progress frame (named by its side,
// "CLOSE" or "OPEN") holding "Progress_Bar", and "Held_Tool".
#pragma once

#include "app/activity_layer.h"
#include "common/tool_drag.h"
#include "engine/media/texture.h"

namespace eng {
class ProgressBar;
class Sprite;
}  // namespace eng

namespace game {

class Editing : public Activity_Of<Activity_Id::Editing> {
public:
    /// The next step; the first one brings the hint 0.51 s later.
    void Tool_Entry_Exit();
    /// The step's hint: there is none, so only the hand is put away.
    void Tool_Indication();
    void Tap_Indication();
    /// Slides the progress frame in (the bar back at 0 %) when it is out, else out.
    void Progress_Entry_Exit();

    /// Picks `tool` up into the held tool, which shows `image` at `point` (this layer's space).
    void Click_Common_Action(eng::Sprite* tool, const eng::TextureRef& image, eng::Vec2 point);
    /// The held tool stops where it is and the drag settles.
    void Tool_End();
    /// The drag settles: hint hidden, the throttle and the remembered sound stopped, the
    /// overlay's buttons shown, no tool held.
    void Reset_Began();

    /// The step (-1 until the first Tool_Entry_Exit), whether a tool is held, the frame is in.
    int Step() const { return m_Step; }
    bool Tool_Held() const { return m_Drag.Tool_Held(); }
    bool Progress_Open() const;

protected:
    void Build_Content() override;
    void Start() override;
    void Touch_Moved() override;
    void Touch_Ended() override;

private:
    eng::Sprite* m_Background = nullptr;
    eng::Sprite* m_Progress_Frame = nullptr;
    eng::ProgressBar* m_Progress_Bar = nullptr;
    Tool_Drag m_Drag;
    int m_Step = -1;
};

}  // namespace game

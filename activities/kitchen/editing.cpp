/*
 * Runs the bare frame of a tool scene: a step counter, a progress frame that slides in and out,
 * and a held tool that follows the finger. Start leads to the first step, which schedules the
 * hint. Picking up, following and settling are passed on to m_Drag, while the progress frame keeps
 * its own state in its node name.
 */
#include "activities/kitchen/editing.h"

#include "app/globals.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/media/audio.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"

namespace game {

using namespace eng;

namespace {
constexpr float Progress_Edge = 620;  // where the frame stops, from the left edge
constexpr Vec2 Progress_Run{1000, 0};
constexpr float Progress_Seconds = 0.5f;
constexpr const char* Progress_Out = "CLOSE";
constexpr const char* Progress_In = "OPEN";
}  // namespace

// ---- the scene ------------------------------------------------------------------------

void Editing::Build_Content() {
    m_Step = -1;
    m_Background = Add_Sprite(this, "", Design_Centre);
    m_Background->setName("Background");

    // Parked one full run to the right of its stop: x 1620 plus Max_Gap_WIDTH when out, 620 plus
    // Max_Gap_WIDTH when in.
    m_Progress_Frame = Add_Sprite(this, "Common_Progress_Back.png",
                                  {Max_Gap_WIDTH + Progress_Edge + Progress_Run.x, 568}, Item_Scale);
    m_Progress_Frame->setRotation(90);
    m_Progress_Frame->setName(Progress_Out);
    m_Progress_Frame->setVisible(false);
    const Size frame = m_Progress_Frame->contentSize();
    m_Progress_Bar = m_Progress_Frame->addChild(ProgressBar::create("Common_Progress_Up.png"), 0, "Progress_Bar");
    m_Progress_Bar->setPosition(frame.width / 2, frame.height / 2);
    m_Progress_Bar->setChangeRate({1, 0});
    m_Progress_Bar->setMidpoint({1, 0});  // turned with the frame, it fills from the bottom up
    m_Progress_Bar->setPercentage(0);

    // Comes after the background is made, since the drag is handed that sprite.
    m_Drag.Build(this, Hand(), Overlay(), m_Background, 2);
    audio().preloadEffect("PanelIn.mp3");
    audio().preloadEffect("PanelOut.mp3");
}

void Editing::Start() {
    scheduleOnce("Tool_Entry_Exit", 1.0f, [this] { Tool_Entry_Exit(); });
}

// ---- steps and hints ------------------------------------------------------------------

void Editing::Tool_Entry_Exit() {
    // Compares the old value and then counts up: the first call goes from -1 to 0 and schedules
    // the hint, about 1.5 s after Start; later calls only advance the step.
    if (m_Step++ == -1) scheduleOnce("Tool_Indication", 0.51f, [this] { Tool_Indication(); });
}

void Editing::Tool_Indication() { Hand()->Hide_All(); }

void Editing::Tap_Indication() { Hand()->Hide_All(); }

// The node name is the only record of the frame's side, so renaming the frame for another purpose
// would break the toggle.
bool Editing::Progress_Open() const { return m_Progress_Frame->name() == Progress_In; }

void Editing::Progress_Entry_Exit() {
    if (!Progress_Open()) {
        // Emptied only on the way in, so the bar keeps its last level while it slides out.
        m_Progress_Bar->setPercentage(0);
        m_Progress_Frame->setName(Progress_In);
        audio().playEffect("PanelIn.mp3");
        m_Progress_Frame->setVisible(true);
        m_Progress_Frame->run(easeBackOut(moveBy(Progress_Seconds, -Progress_Run)));
    } else {
        m_Progress_Frame->setName(Progress_Out);
        audio().playEffect("PanelOut.mp3");
        // The name has already changed when the slide begins, so Progress_Open gives the
        // direction, not the arrival. The slides are relative: call this only while the frame is
        // at rest.
        m_Progress_Frame->run(sequence(easeBackIn(moveBy(Progress_Seconds, Progress_Run)), hide()));
    }
}

// ---- the tool -------------------------------------------------------------------------

void Editing::Click_Common_Action(Sprite* tool, const TextureRef& image, Vec2 point) {
    m_Drag.Click_Common_Action(tool, image, point);
}

void Editing::Tool_End() {
    // Reset_Began alone settles the drag but leaves the held sprite's actions running; they are
    // stopped here first.
    m_Drag.Held()->stopAllActions();
    Reset_Began();
}

void Editing::Reset_Began() { m_Drag.Tool_End(); }

// ---- touches --------------------------------------------------------------------------

void Editing::Touch_Moved() { m_Drag.Follow(Touch_Point); }

void Editing::Touch_Ended() {
    // Without this check a lift with no tool in hand would also settle the drag and schedule the
    // hint.
    if (!m_Drag.Tool_Held()) return;
    Tool_End();
    scheduleOnce("Tool_Indication", 0.2f, [this] { Tool_Indication(); });
}

}  // namespace game

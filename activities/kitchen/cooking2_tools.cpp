// Cooking2_View's touches and tools: the donuts into the oil, the stove knob, the tongs, the
// cube pages and the cube drop, the wall switch and the melter button.
#include "activities/kitchen/cooking2_view.h"
#include "app/globals.h"
#include "common/effects.h"
#include "common/hand_indication.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"

namespace game {

using namespace eng;

namespace {
// Indexed by m_Donut_Index, so a plate donut has its own place in the pan whatever the order of
// dropping: donut 3 dropped first still goes to {263.68, 714.77}.
constexpr Vec2 Pan_Slots[4] = {{413.01f, 550.93f}, {240.64f, 548.37f}, {263.68f, 714.77f}, {391.68f, 684.9f}};
// Indexed by the number of donuts served so far, not by which one was caught.
constexpr Vec2 Tong_Rests[4] = {{263.68f, 482.66f}, {341.33f, 412.69f}, {435.2f, 480.1f}, {536.75f, 422.08f}};
constexpr Vec2 Oil_Place{320, 618};
constexpr Vec2 Pan_Praise{316.59f, 614.08f};
// In layer coordinates, x from 195 to 433 and y from 510 to 760.
constexpr Rect Pan_Region{195, 510, 238, 250};
constexpr Rect Melter_Bowl_Region{221, 288, 136, 129};
}  // namespace

// ---- touches --------------------------------------------------------------------------

void Cooking2_View::Touch_Began() {
    // Loaded tongs count as a held tool, so the touch that resumes them does nothing here and
    // Touch_Moved drags them on. The Busy tests refuse taps while the held picture still flies or
    // the melter or cube panel still slides.
    if (m_Drag.Tool_Held() || Busy(m_Drag.Held()) || m_Progress.Busy() || Busy(m_Melter) || Busy(m_Cube_Panel))
        return;
    const Vec2 world = toWorld(Touch_Point);
    switch (m_Step) {
    // The donuts are children of the plate and their boxes are in its space, so the touch is
    // converted through world space first. The cubes and the melter button need the same, while
    // the knob, tongs and wall switch sit on the layer and take Touch_Point as it is.
    case 0: Pick_Donut(m_Serving_Plate->toLocal(world)); break;
    case 1:
        if (!Busy(m_Knob) && m_Knob->boundingBox().contains(Touch_Point)) Stove_Knob();
        break;
    case 2:
        if (m_Tongs->isVisible() && !Busy(m_Tongs) && m_Tongs->boundingBox().contains(Touch_Point))
            Click_Common_Action(m_Tongs, m_Tong_Empty, Touch_Point);
        break;
    case 3: Cube_Panel(m_Cube_Panel->toLocal(world)); break;
    case 4: case 7:
        if (m_Wall_Switch->boundingBox().contains(Touch_Point)) Wall_Switch();
        break;
    case 5: case 6:
        if (m_Melter_Button->boundingBox().contains(m_Melter->toLocal(world))) Melter_Button();
        break;
    default: break;
    }
}

// Drops are tested on every move rather than on release, so a tool acts as soon as it reaches its
// target and lifting the finger elsewhere means a miss.
void Cooking2_View::Touch_Moved() {
    if (!m_Drag.Follow(Touch_Point)) return;
    if (m_Step == 0) Donut_To_Bowl();
    else if (m_Step == 2) Tong_Action();
    else if (m_Step == 3) Cube_Intersect();
}

void Cooking2_View::Touch_Ended() {
    if (!m_Drag.Tool_Held()) return;
    Tool_End();
    if (!m_Tongs_Loaded) Hint_After(1);
}

// ---- picking up and putting back ------------------------------------------------------

void Cooking2_View::Click_Common_Action(Sprite* tool, const TextureRef& image, Vec2 point) {
    unschedule("Tool_Indication");  // Tap_Sound's part; the drag hides the hint and clicks
    // The tongs are held by their top right corner, the anchor Build_Content gives the resting
    // sprite, so the held and resting pictures line up.
    m_Drag.Click_Common_Action(tool, image, point, m_Step == 2 ? Vec2{1, 1} : Tool_Drag::Held_Anchor);
    Tap_Indication();
}

// Picks the sprite to return to from m_Step, so it must run before the step advances; a step
// without a draggable tool leaves target null and sends nothing back.
void Cooking2_View::Tool_End() {
    if (m_Tongs_Loaded) return;  // loaded tongs stay where the finger left them
    m_Drag.Held()->stopAllActions();
    Sprite* target = nullptr;
    if (m_Step == 0) target = m_Plate_Donuts[m_Donut_Index - 1];
    else if (m_Step == 2) target = m_Tongs;
    else if (m_Step == 3) target = m_Cubes[m_Cube_Index - 1];
    if (target) m_Drag.Send_Back(target, In_Layer(target), 0.2f, false);
    m_Drag.Tool_End();
}

void Cooking2_View::Pick_Donut(Vec2 plate_point) {
    for (int k = 1; k <= 4; ++k) {
        Sprite* d = m_Plate_Donuts[k - 1];
        if (!d->isVisible() || !d->boundingBox().contains(plate_point)) continue;
        m_Donut_Index = k;
        Click_Common_Action(d, m_Donut, Touch_Point);
        return;
    }
}

// ---- frying ---------------------------------------------------------------------------

void Cooking2_View::Donut_To_Bowl() {
    const Vec2 c = m_Drag.Held_Centre();
    // The test box is 40 by 40 and rises from the held centre: a centre at (320, 480) covers y 480
    // to 520 and already meets the pan region, which begins at 510.
    if (!Rects_Meet({c.x - 20, c.y, 40, 40}, Pan_Region)) return;
    m_Drag.Tool_End();
    audio().playEffect("Put_Sfx.mp3");
    run(sequence(delay(0.3f), call([] { audio().playEffect("Donut_Put.mp3"); })));
    Sprite* donut = m_Pan_Donuts[m_Donut_Index - 1];
    // The held picture glides to the hidden pan donut above the pan and vanishes at 0.5 s, just as
    // that donut appears and starts its fall, so the two look like one. The last delay keeps the
    // held sprite busy until the fall ends at 1 s, and Touch_Began refuses a new pick until then.
    m_Drag.Held()->run(sequence(moveTo(0.5f, donut->position()), hide(), delay(0.5f)));
    m_Oil->run(sequence(delay(0.4f), repeat(sequence(moveBy(0.2f, {4, 4}), moveBy(0.2f, {-4, -4})), 2)));
    donut->run(sequence(delay(0.5f), show(), moveTo(0.5f, Pan_Slots[m_Donut_Index - 1]),
                        call([this] { m_Splash->restart(); }),
                        forever(sequence(moveBy(1, {10, -10}), moveBy(1, {-10, 10})))));
    // The old count is compared, so the values 0, 1 and 2 ask for another donut and 3, the fourth
    // drop, ends the step.
    if (m_Donuts_In_Pan++ == 3) {
        Tool_Done_Particle(Pan_Praise, 1);
        Tool_Entry_Exit();
    } else {
        Hint_After(1);
    }
}

// The knob's tag is its state: -1 not yet used, 1 on, 2 off again. Both turns happen within step
// 1, and only the second advances the sequence.
void Cooking2_View::Stove_Knob() {
    Tap_Sound();
    if (m_Knob->tag() == -1) {
        m_Smoke->restart();
        m_Bubbles->restart();
        m_Oil->run(sequence(delay(0.4f), forever(sequence(moveBy(1, {5, 5}), moveBy(1, {-5, -5})))));
        m_Knob->setTexture(m_Stove_On);
        m_Knob->setTag(1);
        m_Knob->run(delay(5.5f));  // it cannot be turned off before the donuts are done
        Progress_Entry_Exit();
        m_Loop_Id = audio().playEffect("Frying_Food.mp3", true);
        // The bar is full at 0.2 + 5 = 5.2 s, inside the knob's 5.5 s lock, so the donuts are
        // fried before the stove can go off. The hidden plate donuts change too, because
        // Serve_Donut shows them later. The hint then rings the knob again, as m_Step is still 1.
        m_Progress.Bar->run(sequence(delay(0.2f), progressTo(5, 100), call([this] {
                                         for (Sprite* d : m_Pan_Donuts) d->setTexture(m_Fried);
                                         for (Sprite* d : m_Plate_Donuts) d->setTexture(m_Fried);
                                         Tool_Indication();
                                     })));
    } else if (m_Knob->tag() == 1) {
        audio().stopEffect(m_Loop_Id);
        m_Smoke->stop();
        m_Bubbles->stop();
        m_Oil->stopAllActions();
        // Stopping the endless sway can leave the oil up to 5 points off, so it is put back where
        // Build_Stove placed it.
        m_Oil->setPosition(Oil_Place);
        m_Knob->setTexture(m_Stove_Off);
        m_Knob->setTag(2);
        Progress_Entry_Exit();
        Tool_Entry_Exit();
        Tool_Done_Particle(Pan_Praise, 0.4f);
    }
}

// ---- the tongs ------------------------------------------------------------------------

void Cooking2_View::Tong_Action() {
    const Rect box = m_Drag.Held()->boundingBox();
    // Only the lower tip of the tongs counts, 20 wide and 30 high, raised by 20 when loaded. With
    // a box centred on x 300 and its bottom at 400, the tip spans y 400 to 430 empty and 420 to
    // 450 loaded.
    const Rect tip{box.midX() - 10, box.minY() + (m_Tongs_Loaded ? 20.0f : 0.0f), 20, 30};
    if (!m_Tongs_Loaded) {
        for (Sprite* d : m_Pan_Donuts) {
            if (d->tag() != -1 || !Rects_Meet(d->boundingBox(), tip)) continue;
            Catch_Donut(d);
            return;
        }
    } else if (Rects_Meet(tip, m_Serving_Plate->boundingBox())) {
        Serve_Donut();
    }
}

void Cooking2_View::Catch_Donut(Sprite* donut) {
    // Set before Tap_Indication, which reads it to choose between pointing at the plate and
    // ringing the next donut.
    m_Tongs_Loaded = true;
    Tap_Indication();
    m_Splash->restart();
    audio().playEffect("Donut_pick.mp3");
    donut->setTag(1);
    donut->setVisible(false);
    m_Drag.Held()->setTexture(m_Tong_Loaded);
}

// Plate donuts reappear in order 1 to 4, whichever pan donut was caught. The loaded flag must be
// cleared before Tap_Indication, so that it rings the next donut, and before the delayed Tool_End,
// which returns at once for loaded tongs.
void Cooking2_View::Serve_Donut() {
    Touch_Duration(0.2f);
    const int k = ++m_Donuts_Served;
    Sprite* donut = m_Plate_Donuts[k - 1];
    donut->setVisible(true);
    Scale_In_out(donut, 0, 3);
    m_Drag.Held()->setPosition(Tong_Rests[k - 1]);
    m_Drag.Held()->setTexture(m_Tong_Empty);
    audio().playEffect("Put_Sfx.mp3");
    m_Tongs_Loaded = false;
    Tap_Indication();
    if (k != 4) return;
    // Runs 0.8 s ahead of the step change, while m_Step is still 2 and Tool_End therefore picks
    // the tongs.
    scheduleOnce("Tool_End", 0.2f, [this] { Tool_End(); });
    scheduleOnce("Tool_Entry_Exit", 1.0f, [this] { Tool_Entry_Exit(); });
    Tool_Done_Particle({225.28f, 150.72f}, 1);
}

// ---- the chocolate --------------------------------------------------------------------

void Cooking2_View::Cube_Panel(Vec2 panel_point) {
    // Each arrow answers only on its own page.
    if (m_Cube_Page == 1 && m_Next_Arrow->isVisible() && !Busy(m_Next_Arrow) &&
        m_Next_Arrow->boundingBox().contains(panel_point))
        Turn_Page(m_Next_Arrow, 2);
    else if (m_Cube_Page == 2 && m_Prev_Arrow->isVisible() && !Busy(m_Prev_Arrow) &&
             m_Prev_Arrow->boundingBox().contains(panel_point))
        Turn_Page(m_Prev_Arrow, 1);
    // A cube picked while the page is about to turn would come back among the other page's.
    if (isScheduled("Next_Prev_Action")) return;
    for (int k = 1; k <= 5; ++k) {
        Sprite* cube = m_Cubes[k - 1];
        if (!cube->isVisible() || Busy(cube) || !cube->boundingBox().contains(panel_point)) continue;
        m_Cube_Index = k;
        Click_Common_Action(cube, m_Cube_Pictures[k - 1], Touch_Point);
        return;
    }
}

void Cooking2_View::Turn_Page(Sprite* arrow, int page) {
    Tap_Sound();
    Scale_In_out(arrow, 0, 1);
    m_Cube_Page = page;
    // The page number changes at once but the cubes change 0.2 s later; the pending schedule is
    // what Cube_Panel checks to refuse picks in between.
    scheduleOnce("Next_Prev_Action", 0.2f, [this] { Next_Prev_Action(); });
}

void Cooking2_View::Next_Prev_Action() {
    Slide_Sound();
    for (Sprite* cube : m_Cubes) {
        cube->stopAllActions();
        cube->setScale(1);  // a pulse stopped halfway must not leave the cube small
        cube->setVisible(false);
    }
    // Page 1 holds cubes 1 to 3 and page 2 holds cubes 4 and 5.
    const int first = m_Cube_Page == 1 ? 1 : 4, last = m_Cube_Page == 1 ? 3 : 5;
    for (int k = first; k <= last; ++k) {
        m_Cubes[k - 1]->setVisible(true);
        Scale_In_out(m_Cubes[k - 1], 0, 1);
    }
}

void Cooking2_View::Cube_Intersect() {
    if (!Rects_Meet(m_Drag.Held()->boundingBox(), Melter_Bowl_Region)) return;
    m_Drag.Tool_End();
    SELECT_CHOCOLATE = m_Cube_Index;
    audio().playEffect("Put_Sfx.mp3");
    // The held cube lands on the hidden bowl cube after 0.2 s, when that one appears and hops to
    // the middle of the bowl.
    m_Drag.Held()->run(sequence(moveTo(0.2f, In_Layer(m_Bowl_Cube)), hide()));
    m_Bowl_Cube->setTexture(m_Cube_Pictures[m_Cube_Index - 1]);
    // The liquid is still at scale 0, so its colour can be set now without being seen until the
    // melter runs.
    m_Bowl_Liquid->setTexture(m_Liquid_Pictures[m_Cube_Index - 1]);
    const Size bowl = m_Melter_Bowl->contentSize();
    m_Bowl_Cube->run(sequence(delay(0.2f), show(),
                              easeBackOut(jumpTo(0.4f, {bowl.width / 2, bowl.height / 2}, 100, 1))));
    Tool_Done_Particle({293.55f, 317.97f}, 0.6f);
    Tool_Entry_Exit();
}

// ---- switches -------------------------------------------------------------------------

void Cooking2_View::Wall_Switch() {
    Tap_Sound();
    // Serves steps 4 and 7, so the picture must be chosen before Tool_Entry_Exit changes m_Step.
    m_Wall_Switch->setTexture(m_Step == 4 ? m_Switch_On : m_Switch_Off);
    Tool_Done_Particle(m_Wall_Switch->position(), 0.2f);
    Tool_Entry_Exit();
}

// Gauge, liquid and cube share the same 4 s, so the cube is gone as the liquid reaches full size.
// The step becomes 6 at the first press, but the busy gauge holds back the switching off until it
// is full.
void Cooking2_View::Melter_Button() {
    if (m_Step == 5) {
        Tap_Sound();
        m_Melter_Button->setTexture(m_Oven_On);
        m_Gauge->run(progressTo(4, 100));
        m_Bowl_Liquid->run(scaleTo(4, 1));
        m_Bowl_Cube->run(scaleTo(4, 0));
        Tool_Done_Particle({281.6f, 637.12f}, 4);
        m_Melt_Stream->restart();
        m_Loop_Id = audio().playEffect("ovan_running.mp3", true);
        Tool_Entry_Exit();
    } else if (m_Step == 6 && !Busy(m_Gauge)) {
        Tap_Sound();
        m_Melter_Button->setTexture(m_Oven_Off);
        m_Melt_Stream->stop();
        audio().stopEffect(m_Loop_Id);
        Tool_Entry_Exit();
    }
}

}  // namespace game

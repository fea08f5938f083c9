/*
 * Builds the frying and melting scene and drives it as a sequence of numbered steps.
 * Tool_Entry_Exit is the only place here where m_Step advances: it starts the slides that clear
 * the finished step and bring in the next, then schedules a hint. The touch handlers do a step's
 * work and call it when the step is complete. Slides are relative moves from the places set at
 * build time, so each entry needs its matching exit, and their delays are tuned against each other
 * and against the hints. Sprite tags, visibility and m_Tongs_Loaded tell the hints what is left to
 * do.
 */
#include "activities/kitchen/cooking2_view.h"

#include "activities/kitchen/cooking3_view.h"
#include "app/globals.h"
#include "common/effects.h"
#include "common/hand_indication.h"
#include "common/scene_helpers.h"
#include "engine/director/director.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"

namespace game {

using namespace eng;

namespace {
constexpr float Move_Seconds = 0.5f;
constexpr Vec2 Plate_Donut_Places[4] = {{166, 277.01f}, {346, 134.5f}, {524, 280.42f}, {700, 134.5f}};
// Places inside the panel: the first three belong to page 1, the last two to page 2.
constexpr Vec2 Cube_Places[5] = {{571.36f, 176.65f}, {860.07f, 176.65f}, {1141.66f, 168.12f},
                                 {716.42f, 168.12f}, {1010.82f, 170.96f}};

Sprite* Add(Node* parent, const char* picture, Vec2 at, float scale, const char* name) {
    Sprite* s = Add_Sprite(parent, picture, at, scale);
    s->setName(name);
    return s;
}

Emitter* Add_Emitter(Node* parent, const char* file, Vec2 at, float scale) {
    Emitter* e = parent->addChild(Emitter::create(file));
    // Stopped at creation, so nothing is emitted until a step calls restart.
    e->stop();
    e->setPosition(at);
    e->setScale(scale);
    return e;
}

Vec2 Centre_Of(const Node* n) { return {n->contentSize().width / 2, n->contentSize().height / 2}; }

// Half-second slides: in with back-out easing, out with back-in easing and hidden.
ActionPtr Slide_In(Vec2 by, float wait) {
    // The move is relative, so the node must start off screen by exactly this distance, and it is
    // shown only once the wait is over.
    return sequence(delay(wait), call(Slide_Sound), show(), easeBackOut(moveBy(Move_Seconds, by)));
}
ActionPtr Slide_Out(Vec2 by, float wait, bool sound = true) {
    // The silent form is for sprites that leave together with one that already plays the sound.
    if (!sound) return sequence(delay(wait), easeBackIn(moveBy(Move_Seconds, by)), hide());
    return sequence(delay(wait), call(Slide_Sound), easeBackIn(moveBy(Move_Seconds, by)), hide());
}
}  // namespace

// ---- the scene ------------------------------------------------------------------------

void Cooking2_View::Build_Content() {
    // Must come first, as Build_Panel makes the cubes from pictures loaded here.
    Preload();
    m_Timer = Add(this, "", {0, 0}, 1, "Timer");
    m_Background = Add(this, "C1V_BG.png", Design_Centre, 1, "Background");
    m_Wall_Switch = Add(this, "Cooking_Switch_Off.png", {552.96f, 926.4f}, Item_Scale, "Wall_Switch");
    Build_Stove();
    // Starts at x -280, and the slide of 500 brings it to 220. The donuts are its children, so
    // they travel with it.
    m_Serving_Plate = Add(this, "Cooking_Plate.png", {-280, 136.21f}, 0.5f, "Serving_Plate");
    m_Serving_Plate->setVisible(false);
    for (int k = 0; k < 4; ++k)
        m_Plate_Donuts[k] = Add(m_Serving_Plate, "Cooking_Donut.png", Plate_Donut_Places[k], 0.6f,
                                Numbered("Plate_Donut_%d", k + 1).c_str());
    Build_Melter();
    m_Tongs = Add(this, "Cooking_tong_1.png", {Max_Gap_WIDTH + 1117, 281}, 0.5f, "Tongs");
    // The same corner anchor that Click_Common_Action gives the held tongs.
    m_Tongs->setAnchor({1, 1});
    m_Tongs->setVisible(false);
    Build_Panel();
    m_Progress.Build(this);
    m_Drag.Build(this, Hand(), Overlay(), m_Background);
}

void Cooking2_View::Build_Stove() {
    m_Stove = Add(this, "Cooking_Stove.png", Design_Centre, Item_Scale, "Stove");
    m_Pan = Add(this, "Cooking_Bowl.png", {320, 618}, Item_Scale, "Pan");
    for (int k = 0; k < 4; ++k) {
        // All four wait hidden at one point above the pan, where Donut_To_Bowl swaps the held
        // donut for one of them. Their tag stays -1 until the tongs catch them.
        m_Pan_Donuts[k] = Add(this, "Cooking_Donut.png", {333.65f, 915.3f}, 0.45f, Numbered("Pan_Donut_%d", k + 1).c_str());
        m_Pan_Donuts[k]->setVisible(false);
    }
    // Stove_Knob returns the oil to Oil_Place after its sway, so the two positions must stay
    // equal. The emitters are its children and move along with it.
    m_Oil = Add(this, "Cooking_Oil.png", {320, 618}, Item_Scale, "Oil");
    const Vec2 centre = Centre_Of(m_Oil);
    m_Bubbles = Add_Emitter(m_Oil, "Cooking_Oil_Bubble.plist", centre, 1.2f);
    m_Smoke = Add_Emitter(m_Oil, "Cooking_Smoke_Particle.plist", centre + Vec2(0, -70), 1.2f);
    m_Splash = Add_Emitter(m_Oil, "Cooking_Donut_Dip_Particle.plist", centre, 1);
    m_Knob = Add(this, "Cooking_Stove_Off.png", {148.48f, 335.89f}, Item_Scale, "Stove_Knob");
}

void Cooking2_View::Build_Melter() {
    // Built 500 to the right of its working place, x 826.83 against 326.83. The parts are children
    // with places in the melter's own space, so one slide moves the whole machine.
    m_Melter = Add(this, "Cooking_Oven_Back.png", {826.83f, 651.62f}, Item_Scale, "Melter");
    m_Melter->setVisible(false);
    m_Net = Add(m_Melter, "Cooking_Oven_Net.png", {425.07f, 471.24f}, 1, "Net");
    m_Melter_Bowl = Add(m_Melter, "Cooking_Oven_Bowl.png", {427.52f, 452.8f}, 1, "Melter_Bowl");
    const Vec2 centre = Centre_Of(m_Melter_Bowl);
    // Scale 0 hides the liquid, and Melter_Button grows it to 1 while the cube shrinks.
    m_Bowl_Liquid = Add(m_Melter_Bowl, "", centre, 0, "Bowl_Liquid");
    // Set 50 left of and 50 below the middle, where the held cube lands before this one hops to
    // the centre.
    m_Bowl_Cube = Add(m_Melter_Bowl, "", centre - Vec2(50, 50), 1, "Bowl_Cube");
    m_Bowl_Cube->setVisible(false);
    m_Melt_Stream = Add_Emitter(m_Melter_Bowl, "Cooking_Liquid_Particle.plist", centre, 1.2f);
    Add(m_Melter, "Cooking_Oven_Glass.png", {413.69f, 445.64f}, 1, "Glass");
    m_Door = Add(m_Melter, "Cooking_Oven_Door_1.png", {376.72f, -221.38f}, 1, "Door");
    Add(m_Melter, "Cooking_Oven_Up.png", {489.07f, 528.13f}, 1, "Top");
    Sprite* frame = Add(m_Melter, "Cooking_Oven_Progres_Back.png", {403.74f, 148.4f}, 1, "Gauge_Frame");
    m_Gauge = frame->addChild(ProgressBar::create("Cooking_Oven_Progres_Fill.png"), 0, "Melter_Gauge");
    m_Gauge->setPosition(Centre_Of(frame));
    m_Gauge->setChangeRate({1, 0});
    m_Gauge->setMidpoint({0, 1});  // fills left to right
    m_Melter_Button = Add(m_Melter, "Cooking_Oven_Off.png", {853.16f, 164.04f}, 1, "Melter_Button");
}

void Cooking2_View::Build_Panel() {
    // Slides up by 500 to rest at y 100 - Max_Gap_HEIGHT.
    m_Cube_Panel = Add(this, "Cooking_Panel.png", {320, 100 - Max_Gap_HEIGHT - 500}, Item_Scale, "Cube_Panel");
    m_Cube_Panel->setVisible(false);
    m_Next_Arrow = Add(m_Cube_Panel, "Cooking_Panel_Next.png", {1313.75f, 180}, 1, "Next_Arrow");
    m_Prev_Arrow = Add(m_Cube_Panel, "Cooking_Panel_Next.png", {367, 180}, 1, "Prev_Arrow");
    m_Prev_Arrow->setFlippedX(true);
    for (int k = 0; k < 5; ++k) {
        m_Cubes[k] = Add_Sprite(m_Cube_Panel, m_Cube_Pictures[k], Cube_Places[k]);
        m_Cubes[k]->setName(Numbered("Cube_%d", k + 1));
        // Matches m_Cube_Page, which starts at 1: cubes 1 to 3 show.
        m_Cubes[k]->setVisible(k < 3);
    }
}

void Cooking2_View::Preload() {
    Load_Numbered(m_Cube_Pictures, "Cooking_Cube_Thumb_%d.png");
    Load_Numbered(m_Liquid_Pictures, "Cooking_Bowl_Liquid_%d.png");
    Load_Numbered(m_Door_Pictures, "Cooking_Oven_Door_%d.png");
    m_Donut = m_Preload.Picture("Cooking_Donut.png");
    m_Fried = m_Preload.Picture("Cooking_FryDonut.png");
    m_Tong_Empty = m_Preload.Picture("Cooking_tong_1.png");
    m_Tong_Loaded = m_Preload.Picture("Cooking_tong_2.png");
    m_Stove_On = m_Preload.Picture("Cooking_Stove_On.png");
    m_Stove_Off = m_Preload.Picture("Cooking_Stove_Off.png");
    m_Switch_On = m_Preload.Picture("Cooking_Switch_On.png");
    m_Switch_Off = m_Preload.Picture("Cooking_Switch_Off.png");
    m_Oven_On = m_Preload.Picture("Cooking_Oven_On.png");
    m_Oven_Off = m_Preload.Picture("Cooking_Oven_Off.png");
    m_Preload.Particle_File("DC_Particle.plist");
    m_Preload.Sounds({"Tool_Exit.mp3", "Button_Press.mp3", "ClickOnButton.mp3", "Put_Sfx.mp3", "Donut_Put.mp3",
                      "Donut_pick.mp3", "Frying_Food.mp3", "PanelIn.mp3", "PanelOut.mp3", "DoorOpen.mp3",
                      "New_scale_up.mp3", "ovan_running.mp3", "Tool_Enable_SFX.mp3"});
}

void Cooking2_View::Start() {
    // The first call takes m_Step from -1 to 0 and brings in the plate.
    scheduleOnce("Tool_Entry_Exit", 1.0f, [this] { Tool_Entry_Exit(); });
}

// ---- the sequence ---------------------------------------------------------------------

void Cooking2_View::Hint_After(float seconds) {
    // Tap_Sound and Click_Common_Action cancel a waiting hint by this name, so the three must
    // agree on it.
    scheduleOnce("Tool_Indication", seconds, [this] { Tool_Indication(); });
}

// The switch looks at the step just finished, while m_Step already holds the new one. Hints run
// later and so describe the new step; callers that still need the old step must read it before
// calling.
void Cooking2_View::Tool_Entry_Exit() {
    const int old = m_Step++;
    switch (old) {
    case -1:
        m_Serving_Plate->run(Slide_In({500, 0}, 0));
        Hint_After(1);
        break;
    case 0:
        m_Serving_Plate->run(Slide_Out({-500, 0}, 1));
        Hint_After(2);
        break;
    case 1:
        // The tongs arrive at 1.5 s and the plate at 2 s, when the hint is due.
        m_Serving_Plate->run(Slide_In({500, 0}, 1.5f));
        m_Tongs->run(Slide_In({-500, 0}, 1));
        Hint_After(2);
        break;
    case 2:
        // The exits are staggered: plate from 2 to 2.5 s, tongs to 3 s, stove from 3.5 to 4 s, and
        // the melter starts in at 4 s. The cube panel follows from 8 to 8.5 s, after the melter
        // has opened, and the hint comes at 9 s. A change to one delay shifts what overlaps the
        // others.
        m_Serving_Plate->run(Slide_Out({-500, 0}, 2));
        m_Tongs->run(Slide_Out({500, 0}, 2.5f));
        Leave_Stove();
        Open_Melter();
        m_Cube_Panel->run(sequence(delay(8), show(), easeBackOut(moveBy(Move_Seconds, {0, 500}))));
        Hint_After(9);
        break;
    case 3:
        // The bowl goes up from 1 to 2 s and the door shuts at 2.5 s, then the panel drops from 3
        // to 3.5 s. Touch_Began refuses the wall switch while the panel is busy.
        Close_Melter();
        m_Cube_Panel->run(sequence(delay(3), call([] { audio().playEffect("PanelOut.mp3"); }),
                                   easeBackIn(moveBy(Move_Seconds, {0, -500})), hide()));
        Hint_After(4);
        break;
    case 4: case 6: Hint_After(0.3f); break;
    // Waits out the 4 s melt, before which the button does not answer.
    case 5: Hint_After(4); break;
    case 7: scheduleOnce("View_Done", 1.0f, [this] { View_Done(); }); break;
    default: break;
    }
}

void Cooking2_View::Leave_Stove() {
    m_Stove->run(Slide_Out({-500, 0}, 3.5f));
    // The pan donuts need no slide, since each was hidden when the tongs caught it.
    for (Sprite* s : {m_Pan, m_Oil, m_Knob}) s->run(Slide_Out({-500, 0}, 3.5f, false));
}

void Cooking2_View::Open_Melter() {
    auto lower = [this] {
        audio().playEffect("New_scale_up.mp3");
        m_Net->run(moveBy(Move_Seconds, {0, -480}));
        m_Melter_Bowl->run(moveBy(Move_Seconds, {0, -480}));
    };
    // Counted from the call, the melter is in at 4.5 s, the door opens at 5.5 s and net and bowl
    // sink at 6.5 s. The closing delay keeps the melter busy until 7.5 s, past their half-second
    // move, so touches stay refused.
    m_Melter->run(sequence(delay(4), call([] { audio().playEffect("PanelIn.mp3"); }), show(),
                           easeBackOut(moveBy(Move_Seconds, {-500, 0})), delay(1), call([this] { Door(true); }),
                           delay(1), call(lower), delay(1)));
}

void Cooking2_View::Close_Melter() {
    // Undoes the 480 that Open_Melter lowered. The first second also leaves time for the dropped
    // cube's hop, which ends after 0.6 s.
    m_Net->run(sequence(delay(1), call([] { audio().playEffect("New_scale_up.mp3"); }), moveBy(1, {0, 480})));
    m_Melter_Bowl->run(sequence(delay(1), moveBy(1, {0, 480}), delay(0.5f), call([this] { Door(false); })));
}

void Cooking2_View::Door(bool open) {
    audio().playEffect("DoorOpen.mp3");
    if (open) Frame_Animation_WO_SOUND(m_Door, 0, 2, 3, "Cooking_Oven_Door_", 1, 0.12f);
    else Reverse_Frame_Animation(m_Door, 0, 1, 2, "Cooking_Oven_Door_", 1, 0.12f);
}

void Cooking2_View::View_Done() {
    director().replaceScene(Create_Scene<Cooking3_View>(), Transition::fade(1.0f));
}

void Cooking2_View::Tool_Done_Particle(Vec2 p, float delay_s) {
    Burst(this, "DC_Particle.plist", p, 5, 3, delay_s);
    // The delays run on m_Timer so that they do not disturb the actions of a sprite in play.
    m_Timer->run(sequence(delay(delay_s), call([] { audio().playEffect("Tool_Enable_SFX.mp3"); }), delay(0.2f),
                          call([] { Appriciation(); })));
}

// ---- hints ----------------------------------------------------------------------------

Vec2 Cooking2_View::In_Layer(const Node* n) const { return n->parent()->convertTo(*this, n->position()); }

void Cooking2_View::Drag_Hint(Vec2 from, Vec2 to) { Hand()->OneWayMove(from, to, 45, 0, 0.5f, -1); }

void Cooking2_View::Ring_Hint(Vec2 at, float scale) { Hand()->Round1Indi1(at, 0, scale, -1); }

// Catch_Donut sets the tag to 1, so null means that all four have been lifted out.
Sprite* Cooking2_View::First_Uncaught() const {
    for (Sprite* d : m_Pan_Donuts)
        if (d->tag() == -1) return d;
    return nullptr;
}

// The hint for an idle child, chosen from the state at the moment it fires rather than when it was
// scheduled.
void Cooking2_View::Tool_Indication() {
    Hand()->Hide_All();
    switch (m_Step) {
    case 0:
        for (Sprite* d : m_Plate_Donuts) {
            if (!d->isVisible()) continue;
            Drag_Hint(In_Layer(d), {315.73f, 603.84f});
            break;
        }
        break;
    case 1: Ring_Hint(m_Knob->position(), 3); break;
    case 2:
        // After the last catch there is no donut left to point at, and no hint is shown.
        if (Sprite* d = First_Uncaught()) Drag_Hint({484.69f, 110}, d->position());
        break;
    case 3: Hand()->TapEffect(In_Layer(m_Cubes[0]), 0, 1, -1, 45); break;
    case 4: case 7: Ring_Hint(m_Wall_Switch->position(), 2); break;
    case 5: case 6: Ring_Hint({546.13f, 466.45f}, 2); break;
    default: break;
    }
}

// The hint while a tool is held, showing where to take it: the pan, the next donut for empty
// tongs, the plate for loaded ones, or the melter bowl.
void Cooking2_View::Tap_Indication() {
    Hand()->Hide_All();
    if (m_Step == 0) {
        Ring_Hint({320, 603.84f}, 2);
    } else if (m_Step == 2 && !m_Tongs_Loaded) {
        if (Sprite* d = First_Uncaught()) Ring_Hint(d->position(), 3);
    } else if (m_Step == 2) {
        Hand()->Arrow1Indi({222, 250}, 0, 1, 180, -1, false);
    } else if (m_Step == 3) {
        Hand()->Arrow1Indi({282.45f, 426.34f}, 0, 1, 180, -1, false);
    }
}

void Cooking2_View::Tap_Sound() {
    Hand()->Hide_All();
    unschedule("Tool_Indication");
    // Step 1 and steps 4 to 7 work a knob, switch or button and click; the cube page arrows in
    // step 3 get the other sound.
    const bool switch_step = m_Step == 1 || (m_Step >= 4 && m_Step <= 7);
    audio().playEffect(switch_step ? "ClickOnButton.mp3" : "Button_Press.mp3");
}

}  // namespace game

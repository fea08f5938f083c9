/*
 * Runs a dot-to-dot puzzle in which the dots' tags hold the progress and touches move it along. A
 * touch on the frontier dot opens a drag, moves redraw the live line and may fix a segment and
 * advance the current dot, and a lift drops just the live line. Reaching dot 1 from the last dot
 * ends the drag and starts a timed chain: Enable_Object, then View_Done, then a press on the next
 * button. That press steps the global Dot_Connect_Shape before the scene is replaced, because
 * Build_Content reads it to choose the drawing.
 */
#include "activities/puzzle/dot_connect.h"

#include <span>

#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/label.h"
#include "engine/scene/line_node.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"

namespace game {

using namespace eng;

// ---- the four drawings' dots ---------------------------------------------------------------

namespace {

constexpr Vec2 Shape_1[] = {{61, 520},  {156, 579}, {230, 578}, {228, 659}, {275, 772}, {310, 881},
                            {470, 777}, {371, 715}, {423, 635}, {414, 547}, {463, 599}, {561, 530},
                            {560, 359}, {558, 192}, {333, 181}, {63, 189},  {54, 357}};
constexpr Vec2 Shape_2[] = {{92, 550},  {121, 639}, {184, 705}, {265, 763}, {369, 798}, {443, 762}, {495, 629},
                            {576, 614}, {573, 536}, {595, 460}, {563, 428}, {508, 448}, {512, 363}, {467, 300},
                            {375, 273}, {256, 289}, {154, 359}, {113, 412}, {52, 429},  {44, 498}};
constexpr Vec2 Shape_3[] = {{91, 585},  {104, 675}, {188, 741}, {253, 754}, {322, 814}, {381, 746},
                            {519, 663}, {517, 547}, {547, 503}, {567, 455}, {600, 375}, {573, 283},
                            {477, 239}, {385, 264}, {333, 364}, {293, 332}, {262, 275}, {190, 232},
                            {80, 261},  {38, 377},  {63, 458},  {97, 512}};
constexpr Vec2 Shape_4[] = {{101, 621}, {131, 693}, {204, 737}, {230, 798}, {292, 848}, {393, 851},
                            {449, 806}, {491, 745}, {486, 674}, {532, 613}, {540, 543}, {513, 489},
                            {463, 449}, {439, 332}, {388, 171}, {287, 292}, {188, 470}, {108, 529}};

// Indexed from 0, while shapes are numbered from 1. The longest list, Shape_3, has 22 dots and
// fills Max_Dots exactly; a longer one needs Max_Dots raised, or Add_Dots would write past m_Dots.
constexpr std::span<const Vec2> Shapes[DotConnect::Shape_Count] = {Shape_1, Shape_2, Shape_3, Shape_4};

// Dots are made out here. Dot_Position then places dots 1 to N, while dot 0 stays out of a
// finger's reach.
constexpr Vec2 Off_Screen{100000000, 100000000};
constexpr Color4 Ink{0, 0, 0, 255};
constexpr float Line_Width = 8;
constexpr int Guide_Opacity = 70;  // the drawing shows faintly until the figure closes

// Also the tag a new node starts with, so Add_Dots sets a tag on dot 0 alone.
constexpr int Not_Left = -1;
constexpr int Left = 1;
constexpr int Closed = 2;  // dot 1 once the figure is closed

// The emitter is made just to reach its picture; the returned reference holds that picture after
// the emitter is gone.
TextureRef Particle_Picture(const std::string& file) { return Emitter::create(file)->texture(); }

}  // namespace

int DotConnect::Dot_Count(int shape) { return static_cast<int>(Shapes[shape - 1].size()); }

// Both numbers count from 1: shape 2, dot 1 reads Shapes[1][0], which is {92, 550}. Callers keep i
// within 1 to Dot_Count, as the start marker, dot 0, has no place here.
Vec2 DotConnect::Dot_Place(int shape, int i) { return Shapes[shape - 1][static_cast<std::size_t>(i - 1)]; }

// ---- the scene -----------------------------------------------------------------------------

void DotConnect::Build_Content() {
    // The global outlives the scene; a value outside 1 to 4 falls back to shape 1 instead of
    // indexing past the tables.
    m_Shape = Dot_Connect_Shape >= 1 && Dot_Connect_Shape <= Shape_Count ? Dot_Connect_Shape : 1;
    m_Dot_Count = Dot_Count(m_Shape);
    m_Dragging = false;
    m_Shower_Picture = Particle_Picture("DC_Particle.plist");
    m_Burst_Picture = Particle_Picture("PhaseCompleteParticle.plist");
    for (const char* sound : {"Join_Dot_SFX.mp3", "Tool_Enable_SFX.mp3", "Phase_complete.mp3"})
        audio().preloadEffect(sound);

    Add_Sprite(this, "DC_BG.png", Design_Centre)->setName("Background");
    Add_Sprite(this, "DC_Paper.png", Design_Centre, 0.55f)->setName("Paper");
    for (int d = 1; d <= Shape_Count; ++d) {
        Sprite* drawing = Add_Sprite(this, Numbered("DC_Drawing_%d.png", d), {320, 518}, Item_Scale);
        drawing->setName(Numbered("Drawing_%d", d));
        drawing->setVisible(d == m_Shape);
        drawing->setOpacity(Guide_Opacity);
        m_Drawings[d - 1] = drawing;
    }
    Add_Dots();

    m_Live_Line = addChild(LineNode::create(), 0, "Live_Line");
    m_Fixed_Lines = addChild(LineNode::create(), 0, "Fixed_Lines");
    m_Fixed_Lines->setLineWidth(Line_Width);

    // The inner cast drops the fraction, so the button sits at a whole height: with a
    // Max_Gap_HEIGHT of 88, 940 + 52.8 becomes 992.
    const Vec2 next_at{Max_Gap_WIDTH + 500, static_cast<float>(static_cast<int>(940 + 0.6 * Max_Gap_HEIGHT))};
    m_Next_Btn = Add_Sprite(this, "BT_NEXT.png", next_at, Item_Scale);
    m_Next_Btn->setName("Next_Btn");
    m_Next_Btn->setVisible(false);
}

void DotConnect::Add_Dots() {
    const TextureRef picture = textures().get("DC_Dot.png");
    // Counts from 0 so that dot 1 has a predecessor to test, which spares Start_Line a special
    // case. m_Dot_Count must be set before this runs.
    for (int i = 0; i <= m_Dot_Count; ++i) {
        Sprite* dot = Add_Sprite(this, picture, Off_Screen);
        dot->setName(Numbered("Dot_%d", i));
        const Size size = dot->contentSize();
        Label* number = dot->addChild(Label::create(Numbered("%d", i), "MilkyNice-Clean.ttf", 20), 0, "Number");
        number->setPosition(size.width / 2, size.height / 2);
        m_Dots[i] = dot;
    }
    m_Dots[0]->setOpacity(0);
    m_Dots[0]->setTag(Left);
    Dot_Position();
}

void DotConnect::Dot_Position() {
    for (int i = 1; i <= m_Dot_Count; ++i) m_Dots[i]->setPosition(Dot_Place(m_Shape, i));
}

void DotConnect::onEnter() {
    Activity_Layer::onEnter();
    // The director turns input on as it starts a scene; the first second stays off after that.
    Touch_Duration(1.0f);
}

// ---- drawing a line ------------------------------------------------------------------------

bool DotConnect::On_Dot(int i) const { return m_Dots[i]->boundingBox().contains(Touch_Point); }

void DotConnect::Touch_Began() {
    if (m_Dragging) return;
    // Both steps may look at the same touch without a clash: the next button shows after the
    // figure has closed, and by then no dot can start a line.
    Start_Line();
    Press_Next();
}

bool DotConnect::Start_Line() {
    // Only the frontier qualifies: its predecessor has been left and it has not.
    for (int i = 1; i <= m_Dot_Count; ++i) {
        // Example: the finger lifted on dot 3, so dots 1 and 2 are Left. Dot 3 passes, dot 2 fails
        // because it is already left, and dot 4 fails because dot 3 is not.
        if (!On_Dot(i) || Dot(i - 1)->tag() != Left || Dot(i)->tag() != Not_Left) continue;
        Hand()->HideHand();
        m_Dragging = true;
        m_Current_Dot = i;
        Draw_Live_Line();
        return true;
    }
    return false;
}

void DotConnect::Draw_Live_Line() {
    // Segments add up in a LineNode, so without this clear each finger position would leave its
    // own line behind.
    m_Live_Line->clear();
    m_Live_Line->setLineWidth(Line_Width);
    m_Live_Line->addSegment(Dot(m_Current_Dot)->position(), Touch_Point, Ink);
}

void DotConnect::Touch_Moved() {
    // A line started before a popup opened waits under it: nothing is joined behind the popup.
    if (!m_Dragging || PopupOpen) return;
    Draw_Live_Line();
    // The last dot has no successor, so its target is dot 1. Testing this case first also keeps
    // m_Current_Dot + 1 within the dots that were made.
    if (m_Current_Dot == m_Dot_Count) {
        if (On_Dot(1) && Dot(1)->tag() == Left) Close_Figure();
    } else if (On_Dot(m_Current_Dot + 1) && Dot(m_Current_Dot - 1)->tag() == Left) {
        Join_Next_Dot();
    }
}

// With current dot 3, the segment from 3 to 4 is fixed, dot 3 becomes Left and the current dot
// becomes 4. The segment and the tag need the old number, so the increment comes last. Marking dot
// 3 is also what lets the next join, from 4 to 5, pass its test in Touch_Moved.
void DotConnect::Join_Next_Dot() {
    BridgeClass::Vibrate(40);
    audio().playEffect("Join_Dot_SFX.mp3");
    m_Live_Line->clear();
    m_Fixed_Lines->addSegment(Dot(m_Current_Dot)->position(), Dot(m_Current_Dot + 1)->position(), Ink);
    Dot(m_Current_Dot)->setTag(Left);
    ++m_Current_Dot;  // the same touch goes on from the dot just reached
}

void DotConnect::Close_Figure() {
    BridgeClass::Vibrate(40);
    audio().playEffect("Join_Dot_SFX.mp3");
    m_Live_Line->clear();
    m_Fixed_Lines->addSegment(Dot(m_Dot_Count)->position(), Dot(1)->position(), Ink);
    // Dot 1 gives up Left, which the closing test in Touch_Moved asks for, so the figure cannot
    // close twice.
    Dot(1)->setTag(Closed);
    Dot(m_Dot_Count)->setTag(Left);  // left for dot 1: no line can start from it any more
    m_Dragging = false;
    scheduleOnce("Enable_Object", 1.0f, [this] { Enable_Object(); });
}

// The current dot was not marked Left, so it is still the frontier and Start_Line can take it up
// again. After Close_Figure the drag is already off and the lift changes nothing.
void DotConnect::Touch_Ended() {
    if (!m_Dragging) return;
    m_Live_Line->clear();  // the fixed segments stay
    m_Dragging = false;
}

// ---- the figure closed ---------------------------------------------------------------------

void DotConnect::Enable_Object() {
    m_Fixed_Lines->clear();
    Tool_Done_Particle(Design_Centre);
    for (int i = 0; i <= m_Dot_Count; ++i) m_Dots[i]->setVisible(false);
    Sprite* drawing = m_Drawings[m_Shape - 1];
    drawing->setOpacity(255);
    Scale_In_out(drawing, 0.2f, 5);
    drawing->setVisible(true);
    // Counted from the reveal, so the button comes 3 s after the closing touch.
    scheduleOnce("View_Done", 2.0f, [this] { View_Done(); });
}

void DotConnect::Tool_Done_Particle(Vec2 p) {
    Particle_Use(this, "DC_Particle.plist", 0, p, 5, 4)->setAutoRemove(true);
    audio().playEffect("Tool_Enable_SFX.mp3");
    run(sequence(delay(0.2f), call([] { Appriciation(); })));
}

void DotConnect::View_Done() {
    Particle(this, Design_Centre, 0.2f, true, 10);
    Scale_In_out(m_Next_Btn, 0, -1);
    m_Next_Btn->setVisible(true);
}

void DotConnect::Press_Next() {
    // The tag is -1 until the first accepted press sets it to 1. Without that test, more taps in
    // the half second before the scene change would each step Dot_Connect_Shape and skip a
    // drawing. The visibility test is needed because the button stands at its place, hidden, from
    // the build on.
    if (!m_Next_Btn->boundingBox().contains(Touch_Point) || !m_Next_Btn->isVisible() || m_Next_Btn->tag() != -1)
        return;
    Hand()->Hide_All();
    audio().playEffect("Button_Press.mp3");
    // Wraps within 1 to 4: 3 % 4 + 1 gives 4, and 4 % 4 + 1 gives 1.
    Dot_Connect_Shape = Dot_Connect_Shape % Shape_Count + 1;
    // The pulse from View_Done has to stop before the scale is reset, or it would go on changing
    // it.
    m_Next_Btn->stopAllActions();
    m_Next_Btn->setTag(1);
    m_Next_Btn->setScale(Item_Scale);
    Scale_In_out(m_Next_Btn, 0, 1);
    m_Next_Btn->run(sequence(delay(0.5f), call([this] {
                                 Overlay()->Icon_Hide();
                                 director().replaceScene(Create_Scene<DotConnect>(),
                                                         Transition::tiles(TransitionKind::TilesUp));
                             })));
}

}  // namespace game

/*
 * Builds the kitchen scene with its tools parked off the screen, then runs it as a chain of
 * numbered steps. Tool_Entry_Exit is the centre: it raises m_Step, slides the old tool out and the
 * new one in, and has a hint scheduled. Steps that need the child wait until a finished drop, tap
 * or stirring calls Advance_After; the others schedule the next step themselves. Sprite tags,
 * visibility, scale and opacity hold the progress between steps. The donut steps form a loop,
 * closed by setting m_Step back, and the last pass clears the table and changes the scene.
 */
#include "activities/kitchen/cooking1_view.h"

#include "activities/kitchen/cooking2_view.h"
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
// Most things are built one such slide away from their place: the bowl at x 1303 comes to rest at
// 303, the egg tray at -846 comes to rest at 154.
constexpr Vec2 Left{-1000, 0};
constexpr Vec2 Right{1000, 0};
// In the tray's space, as the eggs are its children.
constexpr Vec2 Egg_Places[6] = {{101.5f, 232.33f}, {236.5f, 228.99f}, {373.17f, 232.33f},
                                {96.5f, 100.66f},  {236.5f, 97.33f},  {374.83f, 97.33f}};
// In the dough's space, so the marks move and leave with it.
constexpr Vec2 Cut_Mark_Places[4] = {{177.5f, 379}, {406.5f, 370}, {177.5f, 163}, {392.5f, 158}};
// The same spots as the marks, but in the view's space with the dough at rest and at full size:
// 177.5 + 38.5 = 216 and 379 + 259 = 638. Moving the dough or a mark means moving these too.
constexpr Vec2 Cut_Donut_Places[4] = {{216, 638}, {445, 629}, {216, 422}, {431, 416}};
// In the serving plate's space; Donut_Hop converts them for the flight.
constexpr Vec2 Plate_Donut_Places[4] = {{166, 277.01f}, {346, 134.5f}, {524, 280.42f}, {700, 134.5f}};
constexpr Vec2 Plate_Item_Place{149, 155.16f};
constexpr Vec2 Held_Item_Place{147.33f, 148.33f};
}  // namespace

// ---- the scene ------------------------------------------------------------------------

Sprite* Cooking1_View::Add(Node* parent, const char* picture, Vec2 at, float scale, const char* name) {
    Sprite* s = Add_Sprite(parent, picture, at, scale);
    s->setName(name);
    return s;
}

// The order matters at the end: m_Drag.Build takes the background, and Build_Held hangs its
// sprites on the held tool, so it must come after m_Drag.Build.
void Cooking1_View::Build_Content() {
    Preload();
    m_Background = Add(this, "C1V_BG.png", Design_Centre, 1, "Background");
    Add(this, "Cooking_Switch_Off.png", {552.96f, 926.4f}, Item_Scale, "Stove_Switch");
    Build_Bowl();
    Build_Dough();
    Build_Tools();
    m_Progress.Build(this);
    m_Drag.Build(this, Hand(), Overlay(), m_Background);
    Build_Held();
}

// What is poured starts at scale 0 and grows; what is dropped starts at its full size but hidden.
// Turn_To_Batter relies on this split when it clears the bowl.
void Cooking1_View::Build_Bowl() {
    m_Bowl = Add(this, "C1V_MainBowel.png", {1303, 438}, Item_Scale, "Bowl");
    m_Bowl_Eggs[0] = Add(m_Bowl, "C1V_MainBowel_Egg.png", {273.17f, 383.83f}, 1, "Bowl_Egg_1");
    m_Bowl_Eggs[1] = Add(m_Bowl, "C1V_MainBowel_Egg.png", {418.17f, 305.5f}, 1, "Bowl_Egg_2");
    m_Bowl_Butter = Add(m_Bowl, "C1V_MainBowel_Butter.png", {339.83f, 348.83f}, 1, "Bowl_Butter");
    m_Bowl_Flour = Add(m_Bowl, "C1V_MainBowel_Floor.png", {254.83f, 237.16f}, 0, "Bowl_Flour");
    m_Bowl_Sugar = Add(m_Bowl, "C1V_MainBowel_Suger.png", {423.17f, 453.83f}, 0, "Bowl_Sugar");
    m_Bowl_Chocolate = Add(m_Bowl, "C1V_MainBowel_Chocolate.png", {346.5f, 332.16f}, 1, "Bowl_Chocolate");
    m_Bowl_Milk = Add(m_Bowl, "C1V_MainBowel_Milk.png", {341.5f, 363.83f}, 0, "Bowl_Milk");
    m_Batter = Add(m_Bowl, "C1V_MainBowel_Mix_1.png", {341.5f, 363.83f}, 1, "Batter");
    // The batter is present but clear until the milk is in; Turn_To_Batter makes it opaque.
    m_Batter->setOpacity(0);
    m_Bowl_Spoon = Add(m_Bowl, "C1V_MainBowel_Spoon.png", {426.5f, 498.83f}, 1, "Bowl_Spoon");
    for (Sprite* s : {m_Bowl_Eggs[0], m_Bowl_Eggs[1], m_Bowl_Butter, m_Bowl_Chocolate, m_Bowl_Spoon})
        s->setVisible(false);
}

// The dough starts at Item_Scale and Rolling brings it to 1. Marks belong to the dough, but the
// donuts belong to the view, because they leave the dough and hop to the plate.
void Cooking1_View::Build_Dough() {
    m_Dough_Plate = Add(this, "C1V_Dough_Plate.png", {1316, 526}, Item_Scale, "Dough_Plate");
    m_Dough = Add(this, "C1V_Dough_Thumb.png", {1316, 526}, Item_Scale, "Dough");
    for (int k = 0; k < 4; ++k) {
        m_Cut_Marks[k] = Add(m_Dough, "Cooking_Donut_Cut.png", Cut_Mark_Places[k], Item_Scale - 0.05f,
                             Numbered("Cut_Mark_%d", k + 1).c_str());
        m_Cut_Donuts[k] = Add(this, "Cooking_Donut.png", Cut_Donut_Places[k], Item_Scale - 0.05f,
                              Numbered("Cut_Donut_%d", k + 1).c_str());
        m_Cut_Marks[k]->setVisible(false);
        m_Cut_Donuts[k]->setVisible(false);
    }
    // Parked below the screen: the slide of 1000 upwards brings it to y 526, the height where the
    // dough rests.
    m_Roller = Add(this, "C1V_Roller_Thumb.png", {316, -474}, Item_Scale, "Roller");
}

void Cooking1_View::Build_Tools() {
    m_Egg_Tray = Add(this, "C1V_Egg_Tray.png", {-846, 766}, Item_Scale, "Egg_Tray");
    for (int k = 0; k < 6; ++k)
        m_Eggs[k] = Add(m_Egg_Tray, "C1V_Egg_Thumb.png", Egg_Places[k], 1, Numbered("Egg_%d", k + 1).c_str());
    m_Side_Plate = Add(this, "C1V_Side_Plate.png", {1517, 765}, Item_Scale, "Side_Plate");
    m_Plate_Butter = Add(m_Side_Plate, "C1V_Butter_Thumb.png", Plate_Item_Place, 1, "Plate_Butter");
    m_Plate_Flour = Add(m_Side_Plate, "C1V_Floor_Thumb.png", Plate_Item_Place, 1, "Plate_Flour");
    m_Plate_Sugar = Add(m_Side_Plate, "C1V_Suger_Thumb.png", Plate_Item_Place, 1, "Plate_Sugar");
    m_Plate_Chocolate = Add(m_Side_Plate, "C1V_Chocolate_Thumb.png", {145.66f, 145.16f}, 1, "Plate_Chocolate");
    // The four foods share the plate and are shown one at a time, each by the step that brings it.
    for (Sprite* s : {m_Plate_Butter, m_Plate_Flour, m_Plate_Sugar, m_Plate_Chocolate}) s->setVisible(false);
    m_Milk_Jug = Add(this, "C1V_Milk_Thumb.png", {1517, 765}, Item_Scale - 0.2f, "Milk_Jug");
    m_Spoon = Add(this, "C1V_Spoon_Thumb.png", {1479, 767}, Item_Scale, "Spoon");
    m_Cutter = Add(this, "C1V_Donut_Cutter.png", {1523, 760}, Item_Scale, "Cutter");
    m_Serving_Plate = Add(this, "Cooking_Plate.png", {-280, 136.21f}, 0.5f, "Serving_Plate");
    for (int k = 0; k < 4; ++k) {
        m_Plate_Donuts[k] = Add(m_Serving_Plate, "Cooking_Donut.png", Plate_Donut_Places[k], 0.6f,
                                Numbered("Plate_Donut_%d", k + 1).c_str());
        m_Plate_Donuts[k]->setVisible(false);
    }
}

void Cooking1_View::Build_Held() {
    Sprite* held = m_Drag.Held();
    m_Held_Butter = Add(held, "C1V_Butter_Thumb.png", Held_Item_Place, 1, "Held_Butter");
    m_Held_Flour = Add(held, "C1V_Floor_Thumb.png", {139.94f, 156.3f}, 1, "Held_Flour");
    m_Held_Sugar = Add(held, "C1V_Suger_Thumb.png", Held_Item_Place, 1, "Held_Sugar");
    m_Held_Chocolate = Add(held, "C1V_Chocolate_Thumb.png", Held_Item_Place, 1, "Held_Chocolate");
    for (Sprite* s : {m_Held_Butter, m_Held_Flour, m_Held_Sugar, m_Held_Chocolate}) s->setVisible(false);

    // Each stream is a child of the held tool, stopped here and restarted by its pour. The inverse
    // scale cancels the tool's own, and the rotation cancels the tilt: the plate tips by -30
    // against 30, the jug by -90 against 90.
    auto stream = [held](const char* file, Vec2 at, float scale, float rotation) {
        Emitter* e = held->addChild(Emitter::create(file));
        e->stop();
        e->setPosition(at);
        e->setScale(scale);
        e->setRotation(rotation);
        return e;
    };
    m_Flour_Stream = stream("C1V_Floor_Particls.plist", {102.39f, 127.94f}, 1 / Item_Scale, 30);
    m_Sugar_Stream = stream("C1V_Sugar_Particls.plist", {102.39f, 127.94f}, 1 / Item_Scale, 30);
    m_Milk_Stream = stream("C1V_Milk_Particls.plist", {163.99f, 577.5f}, 1 / (Item_Scale - 0.2f), 90);
}

// The textures are kept in members because they are swapped in during play, where loading them
// would cause a pause.
void Cooking1_View::Preload() {
    Load_Numbered(m_Use_Egg, "C1V_Use_Egg_%d.png");
    Load_Numbered(m_Mix, "C1V_MainBowel_Mix_%d.png");
    m_Side_Plate_Picture = m_Preload.Picture("C1V_Side_Plate.png");
    m_Milk_Use = m_Preload.Picture("C1V_Milk_Use.png");
    m_Use_Spoon = m_Preload.Picture("C1V_Use_Spoon.png");
    m_Cutter_Picture = m_Preload.Picture("C1V_Donut_Cutter.png");
    for (const char* f : {"Tool_Complete.plist", "C1V_Tool5_Particls.plist", "C1V_Tool6_Particls.plist"})
        m_Preload.Particle_File(f);
    m_Preload.Sounds({"Tool_Exit.mp3", "Button_Press.mp3", "Put_Sfx.mp3", "add_egg.mp3", "DropFood.mp3",
                      "pour_liquid.mp3", "move_06.mp3", "Nail_Filer.mp3", "PanelIn.mp3", "PanelOut.mp3",
                      "tool_particle.mp3"});
}

// ---- the sequence ---------------------------------------------------------------------

void Cooking1_View::Enter_Effect() {
    m_Bowl->run(sequence(call(Slide_Sound), show(), easeBackOut(moveBy(1.0f, Left))));
    // The slide takes 1 s; the step then goes from -1 to 0 and the egg tray comes in.
    Advance_After(1.1f);
}

void Cooking1_View::Advance_After(float seconds) {
    scheduleOnce("Tool_Entry_Exit", seconds, [this] { Tool_Entry_Exit(); });
}

void Cooking1_View::Hint_After(float seconds) {
    // Click_Common_Action cancels the timer by this name, so the two strings must stay the same.
    scheduleOnce("Tool_Indication", seconds, [this] { Tool_Indication(); });
}

// The new tool waits 1.1 s for the old one to leave, and the hint comes at 2.2 s, when the new one
// has arrived. out may be null if the caller moves the old tool itself.
void Cooking1_View::Swap_Tools(Sprite* out, Vec2 out_by, Sprite* in) {
    if (out) out->run(Tool_Leave(out_by));
    in->run(Tool_Enter(Left, 1.1f));  // once the other is gone
    Hint_After(2.2f);
}

void Cooking1_View::Next_Plate_Item(Sprite* item) {
    // The plate goes out, takes its next item on the way and comes back.
    m_Side_Plate->run(sequence(Tool_Leave(Right), call([item] { item->setVisible(true); })));
    Swap_Tools(nullptr, Right, m_Side_Plate);
}

void Cooking1_View::Tool_Entry_Exit() {
    // The cases name the step being left, not the one being entered: case 0 runs when the eggs are
    // done and m_Step is already 1.
    const int old = m_Step++;
    switch (old) {
    case -1:
        m_Egg_Tray->run(Tool_Enter(Right));
        Hint_After(1.1f);
        break;
    case 0:
        m_Plate_Butter->setVisible(true);
        Swap_Tools(m_Egg_Tray, Left, m_Side_Plate);
        break;
    case 1: Next_Plate_Item(m_Plate_Flour); break;
    case 2: Next_Plate_Item(m_Plate_Sugar); break;
    case 3: Next_Plate_Item(m_Plate_Chocolate); break;
    case 4: Swap_Tools(m_Side_Plate, Right, m_Milk_Jug); break;
    case 5:
        Turn_To_Batter();
        Swap_Tools(m_Milk_Jug, Right, m_Spoon);
        break;
    case 6:
        Progress_Entry_Exit();
        Hint_After(0.5f);
        break;
    case 7: Bring_Dough(); break;
    case 8:
        m_Roller->run(Tool_Enter({0, 1000}));
        Hint_After(1.1f);
        break;
    case 9: Bring_Cutter(); break;
    // The cutter already sits on the donut, so nothing slides and the tap hint can come at once.
    case 10: Hint_After(0); break;
    case 11: Donut_Hop(); break;
    case 12: Clear_Table(); break;
    default: break;
    }
}

// There is nothing to touch in this step, so it schedules the next one itself once bowl and dough
// have changed places.
void Cooking1_View::Bring_Dough() {
    m_Bowl->run(Tool_Leave(Left));
    m_Dough->run(Tool_Enter(Left, 1.1f, false));
    m_Dough_Plate->run(Tool_Enter(Left, 1.1f));
    Advance_After(2.2f);  // then the roller
}

void Cooking1_View::Bring_Cutter() {
    // The cutter is used four times and its last slide left it at x 523. Without this reset the
    // next slide would carry it off to the left.
    m_Cutter->setPosition(1523, 760);
    // The plate stays on the table between donuts; a second slide would push it 500 further.
    if (m_Serving_Plate->tag() == -1) {  // only on the first pass
        m_Serving_Plate->setTag(1);
        m_Serving_Plate->run(Tool_Enter({500, 0}, 0, false));  // the cutter's slide sounds for both
    }
    m_Cutter->run(Tool_Enter(Left));
    Hint_After(1.1f);
}

void Cooking1_View::Clear_Table() {
    m_Dough_Plate->run(Tool_Leave(Right));
    m_Dough->run(Tool_Leave(Right));
    m_Serving_Plate->run(Tool_Leave(Left));
    scheduleOnce("View_Done", 3.0f, [this] { View_Done(); });
}

// Undoes the single ingredients in the way they were shown, by visibility or by scale, and puts
// the batter in their place.
void Cooking1_View::Turn_To_Batter() {
    for (Sprite* s : {m_Bowl_Eggs[0], m_Bowl_Eggs[1], m_Bowl_Butter, m_Bowl_Chocolate}) s->setVisible(false);
    for (Sprite* s : {m_Bowl_Flour, m_Bowl_Sugar, m_Bowl_Milk}) s->setScale(0);
    m_Batter->setOpacity(255);
}

// The place on the plate follows the order of serving, not the donut's number: if donut 3 is cut
// first, it lands on place 1.
void Cooking1_View::Donut_Hop() {
    const int k = ++m_Donuts_Served;
    Sprite* plate_donut = m_Plate_Donuts[k - 1];
    const Vec2 target = m_Serving_Plate->convertTo(*this, plate_donut->position());
    Sprite* donut = m_Cut_Donuts[m_Donut_Index - 1];
    // Lifted above its siblings so that it flies over the serving plate, which is built later.
    donut->setZ(1);
    donut->run(sequence(jumpTo(0.5f, target, 100, 1), hide(), call([this, plate_donut, target] {
                            plate_donut->setVisible(true);
                            Appriciation();
                            Burst(this, "C1V_Tool6_Particls.plist", target, 5, 1);
                            // m_Step is 12 here. Set to 9, the next advance runs case 9 and brings
                            // the cutter as step 10; after the fourth donut it stays 12 and the
                            // table is cleared.
                            if (m_Donuts_Served != 4) m_Step = 9;  // the cutter comes again
                            Advance_After(0.51f);
                        })));
}

void Cooking1_View::View_Done() {
    Overlay()->Icon_Hide();
    director().replaceScene(Create_Scene<Cooking2_View>(), Transition::fade(0.5f));
}

// ---- hints ----------------------------------------------------------------------------

void Cooking1_View::Drag_Hint(Vec2 from, Vec2 to) { Hand()->OneWayMove(from, to, -180, 0, 0.5f, -1); }

// Takes the egg's number from 1 to 6, as m_Egg_Index holds it, not an array index.
Vec2 Cooking1_View::Egg_Point(int index) const {
    return m_Egg_Tray->convertTo(*this, m_Eggs[index - 1]->position());
}

// The first donut whose tag is still -1, or null when all four are cut; the callers then show no
// hint.
Sprite* Cooking1_View::First_Uncut() const {
    for (Sprite* d : m_Cut_Donuts)
        if (d->tag() == -1) return d;
    return nullptr;
}

// Clears the old hint first, so that one hand is shown at a time. Steps 8 and 12 fall to the
// default, as they ask nothing of the child.
void Cooking1_View::Tool_Indication() {
    Hand()->Hide_All();
    switch (m_Step) {
    case 0:
        for (int k = 1; k <= 6; ++k) {
            // Skips used eggs, so after the first drop the hand points to an egg still in the
            // tray.
            if (m_Eggs[k - 1]->tag() != -1) continue;
            Drag_Hint(Egg_Point(k) + Vec2(0, 30), Bowl_Point);
            break;
        }
        break;
    case 1: case 2: case 3: case 4: Drag_Hint(m_Side_Plate->position(), Bowl_Point); break;
    case 5: Drag_Hint(m_Milk_Jug->position(), Bowl_Point); break;
    case 6: Drag_Hint(m_Spoon->position(), Bowl_Point); break;
    // Fixed points, because the stirring and the rolling are gestures and not a way from a tool to
    // a target.
    case 7: Drag_Hint({179, 468}, {416, 465}); break;
    case 9: Drag_Hint({321, 531}, {321, 727}); break;
    case 10:
        if (Sprite* d = First_Uncut()) Drag_Hint(m_Cutter->position(), d->position());
        break;
    case 11: {
        const Sprite* held = m_Drag.Held();
        Hand()->TapEffect({held->positionX(), held->positionY() + 70}, 0, 0.5f, -1, 180);
        break;
    }
    default: break;
    }
}

// Runs at the pick-up and marks where the tool now in hand has to go: the bowl up to step 6, the
// first uncut donut for the cutter.
void Cooking1_View::Tap_Indication() {
    Hand()->Hide_All();
    if (m_Step >= 0 && m_Step <= 6) {
        Hand()->TapEffect(Bowl_Point, 0, 0.5f, -1, 180);
    } else if (m_Step == 10) {
        if (Sprite* d = First_Uncut()) Hand()->TapEffect(d->position(), 0, 0.5f, -1, 180);
    }
}

}  // namespace game

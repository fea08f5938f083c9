/*
 * Runs the decorating scene: the donut is brushed with the chosen chocolate, then given a cream
 * and a topping. m_Step goes from -1 to 3 through Tool_Entry_Exit, which moves the tools and the
 * item panel. Brush strokes raise the coat's opacity and the progress bar together, and a full bar
 * ends step 0. In steps 1 and 2 a tapped thumbnail flies to the plate and becomes the visible
 * layer, and the done button moves on. The panel's name and the tags of the brush and done button
 * hold state that several methods read, so they must change in the order shown.
 */
#include "activities/kitchen/cooking3_view.h"

#include <algorithm>

#include "app/globals.h"
#include "common/effects.h"
#include "common/hand_indication.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"

namespace game {

using namespace eng;

namespace {
// In the plate's own space, so the layers stay on the donut as the plate slides.
constexpr Vec2 Donut_Place{256.67f, 267.33f};  // every layer of the donut, on the plate
// In layer coordinates, x 243 to 343 and y 384 to 484, around the donut once the plate has
// arrived.
constexpr Rect Donut_Region{243, 384, 100, 100};
constexpr Size Brush_Square{100, 100};  // placed at the held brush's lower-left corner
constexpr float Stroke_Percent = 100.0f / 51;
// Must divide 255 evenly and agree with Stroke_Percent: 51 x 5 = 255 just as the bar reaches 100.
// With 4 the opacity would pass from 252 to 256, wrap to 0 and never equal 255.
constexpr std::uint8_t Stroke_Opacity = 5;  // 51 strokes to 255
constexpr const char* Use_Patterns[2] = {"C3V_Cream_Use_%d.png", "C3V_Toppings_Use_%d.png"};
constexpr const char* Thumb_Patterns[2] = {"C3V_Cream_Thumb_%d.png", "C3V_Toppings_Thumb_%d.png"};

// Keeps the number within 1 to 5, since it goes into picture names and indexes the colour table
// directly, without subtracting one.
int Chocolate() { return std::clamp(SELECT_CHOCOLATE, 1, 5); }

Sprite* Add(Node* parent, const std::string& picture, Vec2 at, float scale, const char* name) {
    Sprite* s = Add_Sprite(parent, picture, at, scale);
    s->setName(name);
    return s;
}
}  // namespace

// ---- the scene ------------------------------------------------------------------------

void Cooking3_View::Build_Content() {
    // Must precede Build_Plate, which takes its first cream and topping pictures from m_Use.
    Preload();
    m_Timer = Add(this, "", {0, 0}, 1, "Timer");
    m_Background = Add(this, "C1V_BG.png", Design_Centre, 1, "Background");
    Add(this, "Cooking_Switch_Off.png", {552.96f, 926.4f}, Item_Scale, "Wall_Switch");
    Build_Plate();
    // Bowl, brush and plate all start 1000 to the left of their working places; the bowl goes from
    // x -850 to 150.
    m_Chocolate_Bowl = Add(this, "C3V_Chocolate_Bowel.png", {-850, 733}, Item_Scale, "Chocolate_Bowl");
    Add(m_Chocolate_Bowl, Numbered("Cooking_Bowl_Liquid_%d.png", Chocolate()), {228.17f, 240.49f}, 1,
        "Bowl_Chocolate");
    m_Brush = Add(this, "C3V_Brush_Thumb.png", {-788, 828}, Item_Scale - 0.2f, "Brush");
    m_Done = Add(this, "BT_Done.png", {584, 257 - Max_Gap_HEIGHT}, Item_Scale, "Done_Button");
    m_Done->setVisible(false);
    Build_Panel();
    m_Progress.Build(this);
    m_Drag.Build(this, Hand(), Overlay(), m_Background);
    // The same grip as in Click_Common_Action for step 0.
    m_Drag.Held()->setAnchor({0.8f, 0.8f});

    const Color3 c = Chocolate_Colours[Chocolate()];
    // A child of the held picture, so the spray follows the brush.
    m_Spread = m_Drag.Held()->addChild(Emitter::create("Spread_Particle.plist"), 0, "Spread");
    m_Spread->stop();
    m_Spread->setPosition(64.3f, 76.89f);
    // Cancels the scale Click_Common_Action gives the held brush, so the particles keep their own
    // size.
    m_Spread->setScale(1 / (Item_Scale - 0.2f));
    m_Spread->setStartColor({c.r, c.g, c.b, 255});
    m_Spread->setEndColor({c.r, c.g, c.b, 255});
}

void Cooking3_View::Build_Plate() {
    m_Plate = Add(this, "C3_Decoration_Plate.png", {-680, 466}, Item_Scale, "Decoration_Plate");
    Add(m_Plate, "C3V_Donut_Redy.png", Donut_Place, 1, "Donut");
    m_Coat = Add(m_Plate, Numbered("C3V_Paste_Use_%d.png", Chocolate()), Donut_Place, 1, "Chocolate_Coat");
    // Fully transparent at first; Chocolate_Action makes it opaque stroke by stroke.
    m_Coat->setOpacity(0);
    // The first picture only fills the layer until a choice lands, as it stays hidden till then.
    m_Cream = Add_Sprite(m_Plate, m_Use[0][0], Donut_Place);
    m_Cream->setName("Cream_Layer");
    m_Cream->setVisible(false);
    m_Toppings = Add_Sprite(m_Plate, m_Use[1][0], Donut_Place);
    m_Toppings->setName("Toppings_Layer");
    m_Toppings->setVisible(false);
    // Lives on the layer rather than the plate, because it travels from the panel to the plate.
    m_Flying = Add_Sprite(this, TextureRef{}, Donut_Place, 0, 3);
    m_Flying->setName("Flying_Item");
    m_Flying->setVisible(false);
}

void Cooking3_View::Build_Panel() {
    // The name doubles as the panel's state, CLOSE or OPEN, and is tested by Panel_Entry_Exit and
    // Items_Offered. It rests 1000 below its open place.
    m_Panel = Add(this, "C3V_Bottom_Panel.png", {320, -899 - Max_Gap_HEIGHT}, Item_Scale, "CLOSE");
    const Size panel = m_Panel->contentSize();
    ScrollViewDef def;
    def.direction = ScrollDirection::Horizontal;
    def.viewSize = {0.93f * panel.width, 0.9f * panel.height};
    def.innerSize = {2080, 250};
    def.bounce = true;
    def.scrollBar = false;
    m_List = m_Panel->addChild(ScrollView::create(def), 0, "Item_List");
    m_List->setPosition(270, 12.16f);
    for (int k = 1; k <= 5; ++k) {
        ButtonDef b;
        b.normal = Numbered(Thumb_Patterns[0], k);
        // The tag is the choice number that Panel_Thumb_Click reads back, the same for creams and
        // toppings.
        b.tag = k;
        b.pressZoom = 0;
        b.onTouch = [this](Button& sender, TouchPhase phase) { Panel_Thumb_Click(sender, phase); };
        Button* item = m_List->content()->addChild(Button::create(b), 0, Numbered("Item_%d", k));
        // Centres run from 230 to 1430 in steps of 300, within the 2080 wide strip.
        item->setPosition(230.0f + 300.0f * static_cast<float>(k - 1), 155);
        m_Items[static_cast<std::size_t>(k - 1)] = item;
    }
}

void Cooking3_View::Preload() {
    for (int c = 0; c < 2; ++c) {
        // Index 0 holds the creams and 1 the toppings, which is m_Category - 1.
        Load_Numbered(m_Use[c], Use_Patterns[c]);
        Load_Numbered(m_Thumbs[c], Thumb_Patterns[c]);
    }
    m_Brush_Picture = m_Preload.Picture("C3V_Brush_Thumb.png");
    for (const char* f : {"Tool_Complete.plist", "PhaseCompleteParticle.plist"}) m_Preload.Particle_File(f);
    m_Preload.Sounds({"Tool_Exit.mp3", "Button_Press.mp3", "apply_Cream.mp3", "PanelIn.mp3", "PanelOut.mp3",
                      "Phase_complete.mp3", "tool_particle.mp3", "Button_Scale.mp3"});
}

// The plate is a direct child of the layer, so its position needs no conversion. It is the final
// place only after the entry slide, at x 320.
Vec2 Cooking3_View::Plate_Point() const { return m_Plate->position(); }

// ---- the sequence ---------------------------------------------------------------------

void Cooking3_View::Enter_Effect() {
    m_Plate->run(sequence(call(Slide_Sound), show(), easeBackOut(moveBy(1.0f, {1000, 0}))));
    // Just after the 1 s slide, so the tools enter once the plate is at rest.
    scheduleOnce("Tool_Entry_Exit", 1.1f, [this] { Tool_Entry_Exit(); });
}

void Cooking3_View::Hint_After(float seconds) {
    scheduleOnce("Tool_Indication", seconds, [this] { Tool_Indication(); });
}

// Switches on the step just finished, with m_Step already advanced. The category must be set
// before the panel opens, since the panel takes its pictures from it.
void Cooking3_View::Tool_Entry_Exit() {
    const int old = m_Step++;
    switch (old) {
    case -1:
        m_Brush->run(Tool_Enter({1000, 0}, 0, false));
        m_Chocolate_Bowl->run(Tool_Enter({1000, 0}));
        Hint_After(1.1f);
        break;
    case 0:
        m_Brush->run(Tool_Leave({-1000, 0}));
        m_Chocolate_Bowl->run(Tool_Leave({-1000, 0}));
        m_Category = 1;
        scheduleOnce("Panel_Entry_Exit", 1.1f, [this] { Panel_Entry_Exit(); });
        break;
    case 1:
        m_Category = 2;
        Panel_Entry_Exit();  // closes, and opens again with the toppings
        break;
    case 2:
        // Closed by hand here, because Panel_Entry_Exit would open the panel again. View_Done
        // follows 0.3 + 0.3 + 1.1 = 1.7 s after the slide starts.
        m_Panel->setName("CLOSE");
        audio().playEffect("PanelOut.mp3");
        m_Panel->run(sequence(moveBy(0.3f, {0, -1000}), hide(), delay(0.3f), call([this] {
                                  scheduleOnce("View_Done", 1.1f, [this] { View_Done(); });
                              })));
        break;
    default: break;
    }
}

// An open panel is closed and the method then calls itself after 0.6 s; the name is CLOSE by that
// time, so the second pass opens it with the new category. A panel already closed opens at once.
// Marking it closed before the slide makes Items_Offered refuse taps on the way out.
void Cooking3_View::Panel_Entry_Exit() {
    if (m_Panel->name() != "CLOSE") {
        m_Panel->setName("CLOSE");
        audio().playEffect("PanelOut.mp3");
        m_Panel->run(sequence(moveBy(0.3f, {0, -1000}), hide(), delay(0.3f), call([this] { Panel_Entry_Exit(); })));
        return;
    }
    m_Panel->setName("OPEN");
    // Starts at the far end so that the one-second scroll back shows the whole row once the panel
    // is up.
    m_List->jumpTo(ScrollEnd::Right);
    for (int k = 1; k <= 5; ++k) {
        Button* item = m_Items[static_cast<std::size_t>(k - 1)];
        item->setVisible(true);
        item->setPictures(Numbered(Thumb_Patterns[m_Category - 1], k));
    }
    audio().playEffect("PanelIn.mp3");
    m_Panel->run(sequence(show(), moveBy(0.3f, {0, 1000}), call([this] { m_List->scrollTo(ScrollEnd::Left, 1.0f); })));
}

void Cooking3_View::View_Done() {
    Overlay()->Icon_Hide();
    Particle(this, Design_Centre, 0.2f, true, 1);
    scheduleOnce("Next_Btn_Show", 2.0f, [this] { Next_Btn_Show(); });
}

void Cooking3_View::Next_Btn_Show() { Overlay()->Enable_Done_Btn(); }

// ---- hints ----------------------------------------------------------------------------

void Cooking3_View::Tool_Indication() {
    Hand()->Hide_All();
    if (m_Step == 0) Hand()->OneWayMove(m_Brush->position(), Plate_Point(), 180, 0, 0.5f, -1);
}

void Cooking3_View::Tap_Indication() {
    Hand()->Hide_All();
    if (m_Step == 0) Hand()->OneWayMove({239, 495}, {392, 494}, 180, 0, 0.5f, -1);  // brushing
}

// ---- the brush ------------------------------------------------------------------------

void Cooking3_View::Touch_Began() {
    if (m_Drag.Tool_Held() || Busy(m_Drag.Held()) || m_Progress.Busy()) return;
    // The brush's tag tells its state: -1 never picked, 1 picked before, 2 spent.
    if (m_Step == 0 && m_Brush->tag() != 2 && m_Brush->isVisible() && !Busy(m_Brush) &&
        m_Brush->boundingBox().contains(Touch_Point)) {
        if (m_Brush->tag() == -1) {
            m_Brush->setTag(1);
            Progress_Entry_Exit();  // the bar comes in on the first pick only
        }
        m_Spread->restart();
        Click_Common_Action(m_Brush, m_Brush_Picture, Touch_Point);
        return;
    }
    if (!m_Done->isVisible() || !m_Done->boundingBox().contains(Touch_Point)) return;
    // The step and the tag must match. The first press sets the tag to 1 while m_Step stays 1 for
    // another 0.2 s, so a second tap in that time fits neither pair and cannot skip the toppings.
    if (m_Step == 1 && m_Done->tag() == -1) Press_Done(1);
    else if (m_Step == 2 && m_Done->tag() == 1) Press_Done(2);
}

void Cooking3_View::Touch_Moved() {
    if (m_Drag.Follow(Touch_Point) && m_Step == 0) Chocolate_Action();
}

void Cooking3_View::Touch_Ended() {
    if (!m_Drag.Tool_Held()) return;
    Tool_End();
    // Due as the brush finishes its half-second way back.
    Hint_After(0.5f);
}

void Cooking3_View::Click_Common_Action(Sprite* tool, const TextureRef& image, Vec2 point) {
    unschedule("Tool_Indication");  // a drag hint due now would cross the held brush
    m_Drag.Click_Common_Action(tool, image, point, m_Step == 0 ? Vec2{0.8f, 0.8f} : Tool_Drag::Held_Anchor);
    if (m_Step != 0) return;
    m_Drag.Held()->setScale(Item_Scale - 0.2f);
    Tap_Indication();
}

// The brush is sent back only in step 0, so this must run before the step advances.
void Cooking3_View::Tool_End() {
    m_Drag.Held()->stopAllActions();
    m_Spread->stop();
    if (m_Step == 0) {
        Slide_Sound();
        m_Drag.Send_Back(m_Brush, m_Brush->position(), 0.5f, false);
    }
    m_Drag.Tool_End();
}

void Cooking3_View::Chocolate_Action() {
    ProgressBar* bar = m_Progress.Bar;
    // No stroke counts while the bar is still moving in.
    if (Busy(bar)) return;
    // A fixed square at the lower left corner of the held picture does the painting, not its whole
    // box.
    const Rect brush{m_Drag.Held()->boundingBox().origin, Brush_Square};
    // Each move over the donut is one stroke, however far the finger went. The opacity test stops
    // at the 51st, before the 8-bit value could wrap.
    if (Rects_Meet(brush, Donut_Region) && m_Coat->opacity() != 255) {
        Hand()->HideHand();
        m_Drag.Play_Throttled("apply_Cream.mp3", 1.06f);
        m_Coat->setOpacity(static_cast<std::uint8_t>(m_Coat->opacity() + Stroke_Opacity));
        bar->setPercentage(bar->percentage() + Stroke_Percent);
    }
    // Slightly under 100, because adding 100/51 in floats 51 times may not give exactly 100.
    if (bar->percentage() < 99.99f) return;
    m_Drag.Tool_End();
    m_Brush->setTag(2);  // spent: it cannot be picked again before it slides out
    Progress_Entry_Exit();
    Tool_Done_Particle(Plate_Point());
    Tool_End();
    // Waits out the 0.5 s return flight, so the brush is back in place before it slides off with
    // the bowl.
    scheduleOnce("Tool_Entry_Exit", 0.51f, [this] { Tool_Entry_Exit(); });
}

// ---- the items ------------------------------------------------------------------------

bool Cooking3_View::Items_Offered() const {
    // The creams' or the toppings' panel, open: not while it leaves after the last done press.
    return (m_Step == 1 || m_Step == 2) && m_Panel->name() == "OPEN";
}

void Cooking3_View::Panel_Thumb_Click(Button& sender, TouchPhase phase) {
    // m_Timer is busy for 0.6 s after each choice, which lets one flight land before the next
    // begins.
    if (phase != TouchPhase::EndedInside || PopupOpen || Busy(m_Timer) || !Items_Offered()) return;
    const int k = sender.tag();
    // A pulse cut short could leave a thumbnail at the wrong size, so all are reset before the
    // tapped one pulses.
    for (Button* item : m_Items) {
        item->stopAllActions();
        item->setScale(1);
    }
    Scale_In_out(&sender, 0, 1);
    // Indexed by the category itself, 1 or 2, unlike m_Use and the patterns, which take category -
    // 1.
    m_Choice[static_cast<std::size_t>(m_Category)] = k;
    FoodItem_Apply();
    Hand()->Hide_All();
    audio().playEffect("Button_Press.mp3");
}

void Cooking3_View::FoodItem_Apply() {
    // Done shows only once something has been chosen. Press_Done hides it again, so the toppings
    // need a choice of their own.
    if (!m_Done->isVisible()) {
        m_Done->setVisible(true);
        Scale_In_out(m_Done, 0, -1);
    }
    m_Timer->run(delay(0.6f));  // the next tap waits
    ++m_Applies;
    // Copied for the landing 0.3 s later: a quick press on done could by then have switched
    // m_Category to the toppings, and a cream would land on the wrong layer.
    const int category = m_Category;
    const int choice = m_Choice[static_cast<std::size_t>(category)];
    const Button* item = m_Items[static_cast<std::size_t>(choice - 1)];
    m_Flying->stopAllActions();
    m_Flying->setTexture(m_Use[category - 1][choice - 1]);
    // The thumbnail sits in the scrolled list, so converting from its parent accounts for both the
    // scroll and the panel.
    m_Flying->setPosition(item->parent()->convertTo(*this, item->position()));
    m_Flying->setScale(0);
    m_Flying->setVisible(false);
    auto land = [this, category, choice] {
        Sprite* layer = category == 1 ? m_Cream : m_Toppings;
        layer->setTexture(m_Use[category - 1][choice - 1]);
        layer->setVisible(true);
        // Creams and toppings share the count, so praise comes at the 3rd, 6th and 9th choice
        // whatever their kind.
        if (m_Applies % 3 == 0) {
            Appriciation();
            Particle(this, Plate_Point(), 0, false, 2);
        }
    };
    m_Flying->run(sequence(show(), spawn(moveTo(0.3f, Plate_Point()), scaleTo(0.3f, Item_Scale)), call(land), hide()));
}

void Cooking3_View::Press_Done(int tag) {
    Hand()->Hide_All();
    audio().playEffect("Button_Press.mp3");
    // Set before the animation, so that further taps are refused while it runs.
    m_Done->setTag(tag);
    // Ends the pulse FoodItem_Apply started, which would otherwise fight with the press over the
    // scale.
    m_Done->stopAllActions();
    // The step advances only after the button has shrunk, grown back and been hidden, 0.2 s in
    // all.
    m_Done->run(sequence(scaleTo(0.1f, Item_Scale - 0.1f), scaleTo(0.1f, Item_Scale), hide(),
                         call([this] { Tool_Entry_Exit(); })));
}

}  // namespace game

// Cooking1_View's touches and tools: what is picked up in which step, the drop test of each
// step on every move, the pours, the stirring and the rolling.
#include <algorithm>

#include "activities/kitchen/cooking1_view.h"
#include "app/globals.h"
#include "common/effects.h"
#include "common/hand_indication.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"

namespace game {

using namespace eng;

namespace {
constexpr Vec2 Bowl_Praise{305, 469};
// Plate_Drop and Plate_Pour snap the held plate here, so the tilt starts from the same place
// wherever over the rim the drop was noticed.
constexpr Vec2 Pour_Place{478, 561};
constexpr Rect Egg_Region{98.5f, 370, 198.5f, 200};  // where the held egg's centre may be
constexpr Rect Bowl_Rim{182, 377, 150, 150};
constexpr Size Drop_Box{50, 70};       // placed at the held tool's centre against the rim
constexpr Size Cutter_Square{100, 100};
constexpr float Stir_Step = 100.0f / 8;  // the bar is full on stroke 8
}  // namespace

// ---- touches --------------------------------------------------------------------------

void Cooking1_View::Touch_Began() {
    // Recorded before the early returns because stirring has no pick-up: Stirring moves the spoon
    // by the difference to this point. Without it the first move of a new touch would throw the
    // spoon by the distance from the last touch.
    m_Last_Point = Touch_Point;
    // The pours and drops run as actions on the held sprite, so while it is busy no other tool can
    // be picked into it.
    if (m_Drag.Tool_Held() || Busy(m_Drag.Held()) || m_Progress.Busy()) return;
    // The eggs are children of the tray, so their boxes are compared in the tray's space; the
    // tools below are children of the view and use the touch point as it is.
    if (Pick_Egg(m_Egg_Tray->toLocal(toWorld(Touch_Point)))) return;
    if (m_Step >= 1 && m_Step <= 4) {
        // The side plate serves four steps and keeps its own tag at -1. What tells whether this
        // step is still open is the tag of the item on it.
        if (Plate_Item()->tag() == -1 && Pick(m_Side_Plate, m_Step, m_Side_Plate_Picture)) return;
    }
    if (Pick(m_Milk_Jug, 5, m_Milk_Use) || Pick(m_Spoon, 6, m_Use_Spoon)) return;
    if (m_Step == 9 && m_Roller->tag() == -1 && m_Roller->isVisible() && !Busy(m_Roller) &&
        m_Roller->boundingBox().contains(Touch_Point)) {
        m_Drag.Hold_In_Place();  // rolled where it lies
        return;
    }
    if (Pick(m_Cutter, 10, m_Cutter_Picture)) return;
    // After a cut the held sprite stays on the donut as the cutter, and this step waits for a tap
    // on it, not for a drag. Its tag is 1 while it hops away, which refuses a second tap.
    Sprite* held = m_Drag.Held();
    if (m_Step == 11 && held->tag() == -1 && held->isVisible() && held->boundingBox().contains(Touch_Point))
        Cutter_Tap();
}

// Finds the touched egg that is visible, unused and at rest. m_Egg_Index is kept counting from 1,
// and Egg_Action and Tool_End subtract 1 to reach the sprite.
bool Cooking1_View::Pick_Egg(Vec2 tray_point) {
    // Two eggs go in; a third one picked before the butter comes would be lost.
    if (m_Step != 0 || m_Eggs_Added >= 2) return false;
    for (int k = 1; k <= 6; ++k) {
        Sprite* egg = m_Eggs[k - 1];
        if (!egg->isVisible() || egg->tag() != -1 || Busy(egg) || !egg->boundingBox().contains(tray_point))
            continue;
        m_Egg_Index = k;
        Click_Common_Action(egg, m_Use_Egg[0], Touch_Point);
        return true;
    }
    return false;
}

// Takes the tool into the held sprite only if the step fits and the tool is unused, visible, at
// rest and under the finger. A false result lets Touch_Began try the next tool.
bool Cooking1_View::Pick(Sprite* tool, int step, const TextureRef& image) {
    if (m_Step != step || tool->tag() != -1 || !tool->isVisible() || Busy(tool) ||
        !tool->boundingBox().contains(Touch_Point))
        return false;
    Click_Common_Action(tool, image, Touch_Point);
    return true;
}

Sprite* Cooking1_View::Plate_Item() const {
    Sprite* items[] = {m_Plate_Butter, m_Plate_Flour, m_Plate_Sugar, m_Plate_Chocolate};
    // The clamp keeps the index within 0..3 for any step: step 1 gives the butter, step 4 the
    // chocolate.
    return items[std::clamp(m_Step, 1, 4) - 1];
}

void Cooking1_View::Touch_Moved() {
    const Vec2 delta = Touch_Point - m_Last_Point;
    m_Last_Point = Touch_Point;
    if (!m_Drag.Tool_Held()) {
        // The bowl's spoon is not a held tool; it moves by the finger's travel, so the child may
        // stir from any point of the screen.
        if (m_Step == 7 && m_Drag.Live()) Stirring(delta);
        return;
    }
    if (!m_Drag.Follow(Touch_Point)) return;
    // Each action tests its own drop and returns at once if the tool is not there yet, so it is
    // cheap to ask on every move.
    switch (m_Step) {
    case 0: Egg_Action(); break;
    case 1: Butter_Action(); break;
    case 2: Floor_Action(); break;
    case 3: Sugar_Action(); break;
    case 4: Chocolate_Action(); break;
    case 5: Milk_Action(); break;
    case 6: Spoon_Action(); break;
    case 9: Rolling(); break;
    case 10: DonutCut_Action(); break;
    default: break;
    }
}

void Cooking1_View::Touch_Ended() {
    // A successful drop has already ended the drag through m_Drag, so lifting the finger
    // afterwards must not send the tool back in the middle of its animation.
    if (!m_Drag.Tool_Held()) return;
    Tool_End();
    Hint_After(0.5f);
}

// ---- picking up and putting back ------------------------------------------------------

void Cooking1_View::Click_Common_Action(Sprite* tool, const TextureRef& image, Vec2 point) {
    unschedule("Tool_Indication");  // a drag hint due now would cross the held tool
    m_Drag.Click_Common_Action(tool, image, point);
    Sprite* held = m_Drag.Held();
    // All four foods are children of the one held sprite. They are hidden first so that the switch
    // shows just the food of this step and not the one before.
    for (Sprite* s : {m_Held_Butter, m_Held_Flour, m_Held_Sugar, m_Held_Chocolate}) s->setVisible(false);
    switch (m_Step) {
    case 0: held->setAnchor({0.5f, 0.4f}); break;
    case 1: m_Held_Butter->setVisible(true); break;
    case 2: m_Held_Flour->setVisible(true); break;
    case 3: m_Held_Sugar->setVisible(true); break;
    case 4: m_Held_Chocolate->setVisible(true); break;
    case 5:
        // The same scale as the jug on the table, so it does not change size when picked up. The
        // milk stream's scale in Build_Held is the inverse of this value; change them together.
        held->setScale(Item_Scale - 0.2f);
        held->setAnchor({0.5f, 0.5f});
        break;
    case 6: held->setAnchor({0.8f, 0.8f}); break;
    default: break;
    }
    Tap_Indication();
}

// Sends the held tool back to where it was taken from, which m_Step decides. The pours call it
// when they end, before the step advances, so m_Step still names the tool just used. Steps without
// a target, such as rolling, only end the drag.
void Cooking1_View::Tool_End() {
    Sprite* target = nullptr;
    if (m_Step == 0 && m_Egg_Index >= 1) target = m_Eggs[m_Egg_Index - 1];
    else if (m_Step >= 1 && m_Step <= 4) target = m_Side_Plate;
    else if (m_Step == 5) target = m_Milk_Jug;
    else if (m_Step == 6) target = m_Spoon;
    else if (m_Step == 10) target = m_Cutter;
    if (target) {
        const bool egg = m_Step == 0;
        // An egg's position is relative to the tray, so Egg_Point turns it into the view's space;
        // the other tools already lie in that space.
        m_Drag.Send_Back(target, egg ? Egg_Point(m_Egg_Index) : target->position(), 0.5f, egg);
    }
    m_Drag.Tool_End();
}

// ---- drops and pours ------------------------------------------------------------------

bool Cooking1_View::Over_Bowl() const { return Rects_Meet({m_Drag.Held_Centre(), Drop_Box}, Bowl_Rim); }

// Ends the drag through m_Drag and not through Tool_End, since the egg must stay at the bowl and
// not fly back to the tray.
void Cooking1_View::Egg_Action() {
    if (!Egg_Region.contains(m_Drag.Held_Centre())) return;
    m_Drag.Tool_End();
    m_Eggs[m_Egg_Index - 1]->setTag(1);
    // Counted at the drop, before the cracking is shown. The held sprite stays busy until the last
    // callback, so no other egg can change the count before it is read there.
    ++m_Eggs_Added;
    m_Drag.Play_Remembered("Put_Sfx.mp3");
    Sprite* held = m_Drag.Held();
    const Vec2 at{342, 493};
    held->setPosition(at);
    // Both sequences run side by side on the held sprite. The hop takes 0.5 s and the second one
    // waits 0.51 s, so the first crack picture is set before the egg starts to rise.
    held->run(sequence(jumpTo(0.5f, at, 15, 2), call([this, held] { held->setTexture(m_Use_Egg[1]); })));
    held->run(sequence(delay(0.51f), moveBy(0.5f, {0, 85}), call([this, held] {
                           m_Drag.Play_Remembered("add_egg.mp3");
                           held->setTexture(m_Use_Egg[2]);
                       }),
                       delay(0.2f), call([this, held] { held->setTexture(m_Use_Egg[3]); }), delay(0.2f),
                       call([this, held] { held->setTexture(m_Use_Egg[4]); }), hide(), call([this] {
                           Tool_Done_Particle({284, 454});
                           m_Bowl_Eggs[std::min(m_Eggs_Added, 2) - 1]->setVisible(true);
                           if (m_Eggs_Added == 1) Hint_After(0.5f);
                           else Advance_After(0.5f);
                       })));
}

void Cooking1_View::Plate_Drop(Sprite* plate_item, Sprite* held_item, Sprite* bowl_item, bool chocolate) {
    if (plate_item->tag() != -1 || !Over_Bowl()) return;
    m_Drag.Tool_End();
    plate_item->setTag(1);
    Sprite* held = m_Drag.Held();
    held->setPosition(Pour_Place);
    auto slide_in = [this, held_item] {
        m_Drag.Play_Remembered("Tool_Exit.mp3");
        // The target lies in the held plate's space, because the food is its child.
        held_item->run(sequence(show(), spawn(jumpTo(0.75f, {-196.42f, 13.71f}, 100, 1), rotateTo(0.75f, 0)), hide()));
    };
    auto land = [held_item, bowl_item] {
        BridgeClass::Vibrate(20);
        held_item->setVisible(false);
        bowl_item->setVisible(true);
    };
    auto done = [this, plate_item, chocolate] {
        // Hidden before Tool_End, so that the plate travels back empty.
        plate_item->setVisible(false);
        Tool_End();
        if (chocolate) {
            Appriciation();
            Burst(this, "C1V_Tool5_Particls.plist", Bowl_Praise, 5, 3);
        } else {
            Tool_Done_Particle(Bowl_Praise);
        }
        Advance_After(0.51f);
    };
    held->run(sequence(rotateTo(0.2f, -30), call(slide_in), delay(0.75f), call(land), rotateTo(0.2f, 0), call(done)));
}

// For loose food: over the same 2 s the heap on the plate shrinks to 0 and the one in the bowl,
// built at scale 0, grows to 1. The plate stays tilted for those 2 s, then levels.
void Cooking1_View::Plate_Pour(Sprite* plate_item, Sprite* held_item, Sprite* bowl_item, Emitter* stream) {
    if (plate_item->tag() != -1 || !Over_Bowl()) return;
    m_Drag.Tool_End();
    plate_item->setTag(1);
    Sprite* held = m_Drag.Held();
    held->setPosition(Pour_Place);
    auto pour = [this, held_item, bowl_item, stream] {
        m_Drag.Play_Remembered("DropFood.mp3");
        stream->restart();
        held_item->run(scaleTo(2.0f, 0));
        bowl_item->run(scaleTo(2.0f, 1));
    };
    auto done = [this, plate_item] {
        plate_item->setVisible(false);
        Tool_End();
        Tool_Done_Particle(Bowl_Praise);
        Advance_After(0.51f);
    };
    held->run(sequence(rotateTo(0.2f, -30), call(pour), delay(2.0f), rotateTo(0.2f, 0), call(done)));
}

void Cooking1_View::Milk_Action() {
    if (m_Milk_Jug->tag() != -1 || !Over_Bowl()) return;
    m_Drag.Tool_End();
    m_Milk_Jug->setTag(1);
    auto pour = [this] {
        m_Drag.Play_Remembered("pour_liquid.mp3");
        m_Milk_Stream->restart();
        m_Bowl_Milk->run(scaleTo(2.0f, 1));
    };
    auto done = [this] {
        Tool_End();
        Tool_Done_Particle(Bowl_Praise);
        Advance_After(0.51f);
    };
    // The jug stays tipped for 2.1 s, a little longer than the 2 s the milk needs to spread.
    m_Drag.Held()->run(sequence(moveTo(0.2f, {424, 719}), rotateTo(0.2f, -90), call(pour), delay(2.1f),
                                rotateTo(0.2f, 0), call(done)));
}

void Cooking1_View::Spoon_Action() {
    if (m_Spoon->tag() != -1 || !Over_Bowl()) return;
    m_Drag.Tool_End();
    m_Drag.Play_Remembered("Put_Sfx.mp3");
    m_Spoon->setTag(1);
    // The spoon does not go back to the table: the held one vanishes and the bowl's own spoon,
    // which Stirring moves, takes its place.
    m_Drag.Held()->setVisible(false);
    m_Bowl_Spoon->setVisible(true);
    Tool_Done_Particle(Bowl_Praise);
    Advance_After(0.5f);  // the bar comes in and the stirring starts
}

// ---- cutting --------------------------------------------------------------------------

void Cooking1_View::DonutCut_Action() {
    // Two equal squares around the two centres meet when the centres are less than 100 apart both
    // across and up: 84 and 38 is a cut, 120 and 0 is not. Neighbouring donuts lie over 200 apart,
    // so one position cannot meet two.
    const Rect cutter{m_Drag.Held_Centre(), Cutter_Square};
    int found = 0;
    for (int i = 1; i <= 4 && !found; ++i) {
        const Sprite* d = m_Cut_Donuts[i - 1];
        if (d->tag() == -1 && Rects_Meet(cutter, {d->boundingBox().centre(), Cutter_Square})) found = i;
    }
    if (!found) return;
    m_Drag.Tool_End();
    m_Drag.Play_Remembered("Put_Sfx.mp3");
    m_Donut_Index = found;
    Sprite* donut = m_Cut_Donuts[found - 1];
    donut->setTag(1);
    donut->setVisible(true);
    m_Cut_Marks[found - 1]->setVisible(true);
    // The cutter is left just below the donut's centre, still visible, for the tap of step 11.
    m_Drag.Held()->setPosition(donut->positionX(), donut->positionY() - 110);
    Tool_Done_Particle(donut->position());
    Advance_After(0.5f);  // step 11: the tap hint
}

void Cooking1_View::Cutter_Tap() {
    Hand()->Hide_All();
    audio().playEffect("Button_Press.mp3");
    Sprite* held = m_Drag.Held();
    held->setTag(1);
    BridgeClass::Vibrate(30);
    // Donuts 1 and 3 are the left column, 2 and 4 the right.
    const float dx = m_Donut_Index % 2 == 1 ? -500.0f : 500.0f;  // left column hops left
    held->run(sequence(rotateBy(0.1f, -10), rotateBy(0.1f, 10), rotateBy(0.1f, -10), rotateBy(0.1f, 10),
                       jumpBy(0.5f, {dx, 0}, 100, 1), hide(), call([this, held] {
                           // Back to -1, or the cutter could not be tapped on the next donut.
                           held->setTag(-1);
                           Burst(this, "C1V_Tool6_Particls.plist", m_Cut_Donuts[m_Donut_Index - 1]->position(), 5, 3);
                           Advance_After(0.5f);  // the donut hops to the plate
                       })));
}

// ---- rolling and stirring -------------------------------------------------------------

void Cooking1_View::Rolling() {
    m_Roller->setPositionY(std::clamp(Touch_Point.y, 370.0f, 690.0f));
    if (m_Roller->opacity() != 255) return;  // spent
    Hand()->HideHand();
    // The delay started at the end of this method keeps the dough busy for 1 s; the roller still
    // follows the finger meanwhile.
    if (Busy(m_Dough)) return;  // the dough grows at most once a second
    m_Drag.Play_Throttled("move_06.mp3", 0.5f, true);
    m_Dough->setScale(m_Dough->scale() + 0.05f);
    // Repeated float additions may end a hair below 1; without the tolerance that would cost one
    // more growth.
    if (m_Dough->scale() >= 1.0f - 1e-4f) Rolled();  // eight growths from Item_Scale
    m_Dough->run(delay(1.0f));
}

void Cooking1_View::Rolled() {
    m_Dough->setScale(1);
    // The one-point drop in opacity is a marker that Rolling reads. The tag keeps the roller from
    // being picked when m_Step returns to 9 for the next donut.
    m_Roller->setOpacity(254);
    m_Roller->setTag(1);
    Tool_Done_Particle(m_Dough->position());
    m_Drag.Tool_End();
    m_Roller->run(sequence(show(), easeBackIn(moveBy(1.0f, {0, -1000}))));
    Advance_After(1.1f);
}

void Cooking1_View::Stirring(Vec2 delta) {
    // Stirred lowers the opacity to 254 as a marker, while m_Step is still 7 and moves still
    // arrive here.
    if (m_Bowl_Spoon->opacity() != 255) return;  // the stirring is over
    const Vec2 p = m_Bowl_Spoon->position() + delta;
    Hand()->HideHand();
    m_Bowl_Spoon->setPosition(std::clamp(p.x, 258.0f, 571.0f), std::clamp(p.y, 332.0f, 633.0f));
    if (Busy(m_Batter)) return;  // one stroke per turn of the batter
    // A stroke lasts the 0.5 s of the turn and the bar moves for 0.2 s, so it has settled before
    // the next stroke adds to it: 12.5, 25 and so on.
    ++m_Stir_Count;
    m_Batter->run(rotateBy(0.5f, 10));
    // Stroke 9 asks for 112.5 %: the bar shows it full.
    m_Progress.Bar->run(progressTo(0.2f, m_Progress.Bar->percentage() + Stir_Step));
    m_Drag.Play_Throttled("Nail_Filer.mp3", 0.16f);
    // Strokes 1 to 8 use pictures 0 to 7. Stroke 9 must go to Stirred, as index 8 would lie past
    // the end of m_Mix.
    if (m_Stir_Count == Stir_Strokes) Stirred();
    else m_Batter->setTexture(m_Mix[static_cast<std::size_t>(m_Stir_Count - 1)]);
    m_Batter->run(delay(0.2f));
}

void Cooking1_View::Stirred() {
    m_Batter->stopAllActions();  // it ends upright, not a tenth of a turn on
    m_Batter->setRotation(0);
    Tool_Done_Particle(Bowl_Praise);
    m_Bowl_Spoon->setOpacity(254);
    m_Bowl_Spoon->setTexture(m_Use_Spoon);
    // The bar leaves after the spoon's 0.2 + 0.2 + 1.0 = 1.4 s, and the dough comes 0.5 s later.
    m_Bowl_Spoon->run(sequence(moveBy(0.2f, {0, 80}), delay(0.2f), moveBy(1.0f, {1000, 0}), hide(), call([this] {
                                   Progress_Entry_Exit();
                                   Advance_After(0.5f);
                               })));
}

}  // namespace game

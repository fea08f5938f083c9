/*
 * Runs a drag-and-sort game whose arrays of items, circles and thumbnails are all indexed by the
 * same item number, while a circle's tag holds its changing slot in the strip. A touch turns the
 * page or picks a thumbnail into m_Selected, and each move of the drag then tests the baskets. A
 * match ends the drag at once, and when the flight is over Tag_Change renumbers the slots before
 * Next_Prev_Click redraws the page. A release with the thumbnail still held counts as a miss and
 * sends it back.
 */
#include "activities/puzzle/item_sorting.h"

#include <utility>

#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/sprite.h"

namespace game {

using namespace eng;

// ---- the table -----------------------------------------------------------------------------

namespace {

// These names are also the matching keys: Add_Basket gives them to the backs, Panel_Create to the
// circles, and Item_Intersect compares the two. Their order must agree with Basket_Of, where items
// 1 to 5 are bakery.
constexpr const char* Basket_Names[Item_Sorting::Basket_Count] = {"BAKERY", "FRUIT", "VEGETABLE"};
constexpr Vec2 Basket_Places[Item_Sorting::Basket_Count] = {{445, 860}, {189, 560}, {445, 315}};
constexpr Vec2 Item_Spots[Item_Sorting::Item_Count] = {
    {305, 215}, {217, 88},  {196, 145}, {363, 173}, {339, 233},  // bakery
    {158, 180}, {408, 230}, {275, 174}, {224, 178}, {379, 200},  // fruit
    {396, 288}, {226, 334}, {211, 152}, {337, 211}, {194, 257},  // vegetables
};
constexpr float Slot_X[Item_Sorting::Per_Page] = {235, 500, 765};

constexpr Vec2 Item_Start{309, 481};  // above the basket's rim: items drop in from here
constexpr float Drag_Box = 50;        // the dragged thumbnail's middle ...
// The box spans x -35..35 and y -15..85 about the middle. With the 25 units of half the drag box
// added, a thumbnail's middle counts up to about 60 to either side, 40 below and 110 above.
constexpr Rect Basket_Mouth{{-35, -15}, {70, 100}};  // ... meets this box about the basket's middle

}  // namespace

const char* Item_Sorting::Basket_Name(int basket) { return Basket_Names[basket - 1]; }
Vec2 Item_Sorting::Basket_Place(int place) { return Basket_Places[place - 1]; }
Vec2 Item_Sorting::Item_Spot(int k) { return Item_Spots[k - 1]; }
// Slots of different pages share the same three places, so slots 2, 5 and 8 all lie at x 500; only
// visibility keeps the pages apart.
Vec2 Item_Sorting::Slot_Place(int s) { return {Slot_X[(s - 1) % Per_Page], 140}; }

// ---- the scene -----------------------------------------------------------------------------

void Item_Sorting::Build_Content() {
    m_Page = 1;
    m_Page_Count = 5;
    m_Placed = 0;
    m_Burst_Pictures[0] = Emitter::create("Tool_Complete.plist")->texture();
    m_Burst_Pictures[1] = Emitter::create("PhaseCompleteParticle.plist")->texture();
    for (const char* sound : {"PanelIn.mp3", "PanelOut.mp3", "Tool_Exit.mp3", "Ch_uhoh1.mp3", "tool_particle.mp3",
                              "Phase_complete.mp3"})
        audio().preloadEffect(sound);

    Add_Sprite(this, "IS_BG.png", Design_Centre)->setName("Background");
    for (int i = 0; i < Basket_Count; ++i) m_Basket_Order[i] = i + 1;
    // Must run before the baskets are added, as Add_Basket reads each basket's place from
    // m_Basket_Order.
    Box_Shuffle_Value();
    for (int i = 1; i <= Basket_Count; ++i) Add_Basket(i);
    Panel_Create();
    m_Drag.Build(this, Hand(), Overlay(), nullptr, 2);
    // Anchored in the middle, so the flight in Correct_Drop brings the thumbnail's middle, not a
    // corner, to the item's point.
    m_Drag.Held()->setAnchor({0.5f, 0.5f});
}

void Item_Sorting::Box_Shuffle_Value() {
    // Swapping keeps the order a permutation, so no two baskets share a place. From {1, 2, 3},
    // draws of 3, 3 and 1 give {3, 2, 1}, {3, 1, 2} and at last {2, 1, 3}.
    for (int k = 0; k < Basket_Count; ++k) std::swap(m_Basket_Order[k], m_Basket_Order[randomInt(1, Basket_Count) - 1]);
}

void Item_Sorting::Thumb_Shuffle_Value() {
    for (int k = 0; k < Item_Count; ++k) std::swap(m_Slot_Order[k], m_Slot_Order[randomInt(1, Item_Count) - 1]);
}

void Item_Sorting::Add_Basket(int i) {
    Sprite* back = Add_Sprite(this, "IS_Basket_Back.png", Basket_Place(m_Basket_Order[i - 1]), Item_Scale);
    back->setName(Basket_Name(i));
    m_Backs[i - 1] = back;
    // The items sit behind the front, so they drop into the basket.
    for (int k = 5 * (i - 1) + 1; k <= 5 * i; ++k) {
        // Being a child of the back, the item uses the back's coordinates and moves along when the
        // basket bounces. Basket 2 gets items 6 to 10.
        Sprite* item = Add_Sprite(back, Numbered("IS_Use_%d.png", k), Item_Start, 0.85f);
        item->setName(Numbered("Item_%d", k));
        item->setVisible(false);
        m_Items[k - 1] = item;
    }
    const Size size = back->contentSize();
    Add_Sprite(back, "IS_Basket_Front.png", {size.width / 2, size.height / 2})->setName("Front");
    Sprite* label = Add_Sprite(back, Numbered("IS_Name_Panel_%d.png", i), {221, 257});
    label->setName("Name_Panel");
    label->setAnchor({0.5f, 1.0f});
    // The delay of i seconds staggers the labels, so the three do not swing in step; each turns
    // about its top edge.
    label->run(sequence(delay(static_cast<float>(i)), forever(sequence(rotateTo(1, 6), rotateTo(1, -6)))));
}

void Item_Sorting::Panel_Create() {
    m_Panel = Add_Sprite(this, "IS_Panel.png", {320, -424}, Item_Scale);
    m_Panel->setName("Panel");
    m_Panel->setVisible(false);

    for (int k = 0; k < Item_Count; ++k) m_Slot_Order[k] = k + 1;
    Thumb_Shuffle_Value();
    for (int k = 1; k <= Item_Count; ++k) {
        // If m_Slot_Order[0] is 7, thumbnail 1 goes to slot 7, the left place (x 235) of page 3.
        Sprite* circle = Add_Sprite(m_Panel, "IS_Circle.png", Slot_Place(m_Slot_Order[k - 1]));
        circle->setTag(m_Slot_Order[k - 1]);
        circle->setName(Basket_Name(Basket_Of(k)));
        circle->setVisible(false);
        const Size size = circle->contentSize();
        Sprite* thumb = Add_Sprite(circle, Numbered("IS_Thumb_%d.png", k), {size.width / 2, size.height / 2});
        thumb->setName(Numbered("Thumb_%d", k));
        m_Circles[k - 1] = circle;
        m_Thumbs[k - 1] = thumb;
    }
    m_Next_Arrow = Add_Sprite(m_Panel, "IS_Arrow.png", {926.16f, 136.5f});
    m_Next_Arrow->setName("Next_Arrow");
    m_Prev_Arrow = Add_Sprite(m_Panel, "IS_Arrow.png", {74.5f, 136.5f});
    m_Prev_Arrow->setName("Prev_Arrow");
    m_Prev_Arrow->setFlippedX(true);
    // Comes last because it uses both arrows and every circle's tag.
    Next_Prev_Click();
}

void Item_Sorting::Enter_Effect() {
    audio().playEffect("PanelIn.mp3");
    m_Panel->setVisible(true);
    // Takes the panel from y -424 to 76; Tag_Change moves it back by the same 500 at the end.
    m_Panel->run(easeBackOut(moveBy(0.5f, {0, 500})));
}

// ---- the strip -----------------------------------------------------------------------------

void Item_Sorting::Next_Prev_Click() {
    for (Sprite* circle : m_Circles) circle->setVisible(false);
    m_Next_Arrow->setVisible(m_Page != m_Page_Count);
    m_Prev_Arrow->setVisible(m_Page != 1);
    const int last = Per_Page * m_Page;
    for (Sprite* circle : m_Circles) {
        // Page 2 has last = 6 and shows tags 4 to 6. The 2 is Per_Page - 1 written out, so it must
        // change along with Per_Page. A sorted circle can pass this test beside an unsorted one
        // with the same tag, but its opacity is 0.
        if (circle->tag() < last - 2 || circle->tag() > last) continue;
        circle->setVisible(true);
        Scale_In_out(circle, 0, 1);
    }
}

bool Item_Sorting::Press_Arrows(Vec2 p) {
    for (Sprite* arrow : {m_Next_Arrow, m_Prev_Arrow}) {
        // The visibility test also keeps m_Page within 1..m_Page_Count, since the arrow that would
        // lead past an end is hidden.
        if (!arrow->boundingBox().contains(p) || Busy(arrow) || !arrow->isVisible()) continue;
        Tap_Sound();
        Scale_In_out(arrow, 0, 1);
        m_Page += arrow == m_Next_Arrow ? 1 : -1;
        Next_Prev_Click();
        return true;
    }
    return false;
}

// ---- dragging a thumbnail ------------------------------------------------------------------

void Item_Sorting::Touch_Began() {
    // Nothing starts during a drag or while a dropped thumbnail is still flying.
    if (m_Drag.Tool_Held() || Busy(m_Drag.Held())) return;
    // The arrows and circles are children of the panel, so their bounding boxes are in its space
    // and the touch has to be brought there first.
    const Vec2 panel_point = m_Panel->toLocal(toWorld(Touch_Point));
    if (!Press_Arrows(panel_point)) Pick_Circle(panel_point);
}

void Item_Sorting::Pick_Circle(Vec2 p) {
    for (int k = 1; k <= Item_Count; ++k) {
        const Sprite* circle = m_Circles[k - 1];
        Sprite* thumb = m_Thumbs[k - 1];
        if (!circle->boundingBox().contains(p) || !circle->isVisible() || Busy(circle) || !thumb->isVisible()) continue;
        // Stays in use after the finger lifts, as Tag_Change reads it at the end of the flight.
        // Touch_Began starts nothing while the held sprite is busy, so it cannot change before
        // then.
        m_Selected = k;
        m_Drag.Click_Common_Action(thumb, thumb->texture(), Touch_Point, {0.5f, 0.5f});
        return;
    }
}

void Item_Sorting::Touch_Moved() {
    if (m_Drag.Follow(Touch_Point)) Item_Intersect();
}

void Item_Sorting::Item_Intersect() {
    const Vec2 mid = m_Drag.Held_Centre();
    const Rect drag_box{{mid.x - Drag_Box / 2, mid.y - Drag_Box / 2}, {Drag_Box, Drag_Box}};
    for (const Sprite* back : m_Backs) {
        const Vec2 centre = back->boundingBox().centre();
        const Rect mouth{centre + Basket_Mouth.origin, Basket_Mouth.size};
        // A basket with another name is simply passed over, so dragging across a wrong one costs
        // nothing.
        if (Rects_Meet(drag_box, mouth) && back->name() == m_Circles[m_Selected - 1]->name()) {
            Correct_Drop();
            return;
        }
    }
}

Vec2 Item_Sorting::Layer_Point_Of(const Node* n) const { return n->parent()->convertTo(*this, n->position()); }

void Item_Sorting::Correct_Drop() {
    // The drag has to end here, because Touch_Ended takes a tool still held for a miss.
    m_Drag.Tool_End();
    audio().playEffect("Tool_Exit.mp3");
    Sprite* item = m_Items[m_Selected - 1];
    // Taken while the item still waits at Item_Start and captured by value, so the burst appears
    // there even though the item is moving by then.
    const Vec2 p = Layer_Point_Of(item);
    m_Drag.Held()->run(sequence(moveTo(0.2f, p), hide(), call([this, p] {
                                    Appriciation();
                                    Particle(this, p - Vec2{0, 100}, 0.1f, false, 2);
                                    Tag_Change();
                                    Next_Prev_Click();
                                })));
    // The 0.2 s delay equals the thumbnail's flight, so the item appears where the thumbnail
    // vanishes and drops on from there. The basket dips 0.1 s later, in the middle of that drop.
    item->run(sequence(delay(0.2f), show(), moveTo(0.2f, Item_Spot(m_Selected))));
    m_Backs[Basket_Of(m_Selected) - 1]->run(sequence(delay(0.3f), moveBy(0.1f, {0, -15}), moveBy(0.1f, {0, 15})));
}

void Item_Sorting::Tag_Change() {
    ++m_Placed;
    // With the gap at slot 2, tags 3 to 15 become 2 to 14, while the sorted circle keeps its 2.
    // Only tags above the gap go down, so none falls below 1.
    const int gap = m_Circles[m_Selected - 1]->tag();
    for (Sprite* circle : m_Circles) {
        if (circle->tag() > gap) {
            circle->setTag(circle->tag() - 1);
            circle->setPosition(Slot_Place(circle->tag()));
        }
    }
    for (int k = 0; k < Item_Count; ++k)
        if (!m_Thumbs[k]->isVisible()) m_Circles[k]->setOpacity(0);

    // Tested before the page rule, because 15 is also a multiple of 3 and would otherwise take the
    // page count from 1 to 0.
    if (m_Placed == Item_Count) {
        audio().playEffect("PanelOut.mp3");
        m_Panel->run(sequence(easeBackIn(moveBy(0.5f, {0, -500})), hide()));
        scheduleOnce("View_Done", 2.0f, [this] { View_Done(); });
    } else if (m_Placed % Per_Page == 0) {
        // After three sorts the 12 items left fill four pages. Returning to page 1 keeps m_Page
        // inside the shorter strip.
        m_Page = 1;
        --m_Page_Count;
    }
}

void Item_Sorting::Touch_Ended() {
    if (!m_Drag.Tool_Held()) return;
    Tool_End();
    scheduleOnce("Tool_Indication", 0.2f, [this] { Tool_Indication(); });
}

void Item_Sorting::Tool_End() {
    Sprite* thumb = m_Thumbs[m_Selected - 1];
    audio().playEffect("Ch_uhoh1.mp3");
    // The thumbnail never left its circle, so its own position, converted to the layer's space, is
    // where the dragged copy must fly back to.
    m_Drag.Send_Back(thumb, Layer_Point_Of(thumb), 0.2f, true);
    m_Drag.Tool_End();
}

void Item_Sorting::Tool_Indication() { Hand()->Hide_All(); }

}  // namespace game

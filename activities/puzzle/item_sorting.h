// Activity 5: sorting items into baskets. Three labelled baskets ("BAKERY", "FRUIT",
// "VEGETABLE") stand at shuffled places. A panel slides up with fifteen thumbnails in a paged
// strip, three at a time, with next and previous arrows. The child drags a thumbnail onto a
// basket: the right one takes it at once (the item flies in, lands in its own spot inside the
// basket, and the basket bounces); letting go anywhere else sends it back to the strip. When
// all fifteen are sorted the panel leaves, and the big burst follows two seconds later.
//
// The strip: circle k holds thumbnail k; a circle's tag is its slot (slot s shows on page
// (s + 2) / 3), its node name its item's basket. A sorted item's circle stays in the strip,
// invisible and never picked again (its thumbnail is hidden); every circle behind it moves up
// one slot, so the items still to sort fill slots 1.. without a gap. Every third sort turns
// the strip back to page 1 with one page fewer.
//
// Names: "Background"; the basket backs "BAKERY", "FRUIT", "VEGETABLE" (each holding
// "Item_k" for its five items, "Front" and "Name_Panel"); "Panel" holding the circles (each
// with its "Thumb_k"), "Next_Arrow" and "Prev_Arrow"; the dragged thumbnail "Held_Tool".
#pragma once

#include "app/activity_layer.h"
#include "common/tool_drag.h"
#include "engine/media/texture.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace game {

class Item_Sorting : public Activity_Of<Activity_Id::Item_Sorting> {
public:
    static constexpr int Basket_Count = 3;
    static constexpr int Item_Count = 15;
    static constexpr int Per_Page = 3;

    /// The basket (1..3) item k (1..15) belongs in, and a basket's name.
    static int Basket_Of(int k) { return (k - 1) / 5 + 1; }
    static const char* Basket_Name(int basket);
    /// Where a basket may stand (1..3), where item k lands inside its basket (the back's
    /// space), and where slot s (1..15) lies in the panel.
    static eng::Vec2 Basket_Place(int place);
    static eng::Vec2 Item_Spot(int k);
    static eng::Vec2 Slot_Place(int s);

    /// Shuffles the basket places: three swaps with a random place.
    void Box_Shuffle_Value();
    /// Shuffles the slots of the fifteen thumbnails: fifteen swaps with a random slot.
    void Thumb_Shuffle_Value();
    /// The panel slides up from below.
    void Enter_Effect() override;
    /// Shows the current page of the strip and its arrows.
    void Next_Prev_Click();
    /// The drop test, on every move of a drag.
    void Item_Intersect();
    /// Bookkeeping after a correct drop: the strip closes the gap; the end after the last.
    void Tag_Change();
    /// Sends the dragged thumbnail back to the strip.
    void Tool_End();
    void Tool_Indication();

    int Page() const { return m_Page; }
    int Page_Count() const { return m_Page_Count; }
    int Placed() const { return m_Placed; }
    bool Dragging() const { return m_Drag.Tool_Held(); }

protected:
    void Build_Content() override;
    void Touch_Began() override;
    void Touch_Moved() override;
    void Touch_Ended() override;

private:
    void Add_Basket(int i);
    void Panel_Create();
    bool Press_Arrows(eng::Vec2 p);
    void Pick_Circle(eng::Vec2 p);
    void Correct_Drop();
    eng::Vec2 Layer_Point_Of(const eng::Node* n) const;

    int m_Basket_Order[Basket_Count] = {1, 2, 3};
    int m_Slot_Order[Item_Count] = {};
    int m_Page = 1;
    int m_Page_Count = 5;
    int m_Placed = 0;
    int m_Selected = 0;
    eng::Sprite* m_Backs[Basket_Count] = {};
    eng::Sprite* m_Items[Item_Count] = {};
    eng::Sprite* m_Panel = nullptr;
    eng::Sprite* m_Circles[Item_Count] = {};
    eng::Sprite* m_Thumbs[Item_Count] = {};
    eng::Sprite* m_Next_Arrow = nullptr;
    eng::Sprite* m_Prev_Arrow = nullptr;
    eng::TextureRef m_Burst_Pictures[2];  // the small and the big burst, held from the build
    Tool_Drag m_Drag;
};

}  // namespace game

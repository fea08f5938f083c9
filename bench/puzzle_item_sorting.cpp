// Sorting items for 1500 frames: a finger picks the first thumbnail it can on the page on show,
// carries it over ten frames into its basket (every fourth one first into a wrong basket, where
// it lets go, so the thumbnail flies back), turns a page now and then, and sorts all fifteen, so
// the flights, the bounces, the strip closing up, the panel leaving and the burst all fall
// inside the run.
#include <algorithm>
#include <cstdio>
#include <string>

#include "activities/puzzle/item_sorting.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"

namespace {

using game::Item_Sorting;
using Kind = eng::InputEvent::Kind;

eng::Vec2 World_Of(const eng::Node* n) { return n->parent()->toWorld(n->position()); }

// The first thumbnail of the page on show that can be picked (its circle shown, whole and still).
const eng::Node* Pickable(const eng::Node* panel) {
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
        const eng::Node* circle = panel->childAt(i);
        if (circle->childCount() == 0 || !circle->isVisible() || circle->opacity() != 255) continue;
        const eng::Node* thumb = circle->childAt(0);
        if (thumb->isVisible() && circle->runningActionCount() == 0) return thumb;
    }
    return nullptr;
}

}  // namespace

int main() {
    qbbench::Scene_Bench bench("Item_Sorting", game::Create_Scene<Item_Sorting>);
    int step = 0, picks = 0, item = 0, placed = 0;
    bench.Each_Frame([&](eng::Director& d, int f) {
        auto* view = dynamic_cast<Item_Sorting*>(d.runningScene()->rootLayer());
        if (!view) return;
        placed = view->Placed();
        if (placed == Item_Sorting::Item_Count) return;
        const eng::Node* panel = view->childByName("Panel");
        const eng::Node* held = view->childByName("Held_Tool");
        if (!view->Dragging()) {
            if (held->runningActionCount() > 0) return;  // a flight
            const eng::Node* next = panel->childByName("Next_Arrow");
            if (f % 300 == 150 && next->isVisible()) {  // a page turn now and then
                d.queueTouch(Kind::TouchUp, World_Of(next));
                d.queueTouch(Kind::TouchDown, World_Of(next));
                d.queueTouch(Kind::TouchUp, World_Of(next));
                return;
            }
            const eng::Node* thumb = Pickable(panel);
            if (!thumb) return;
            item = std::stoi(thumb->name().substr(6));  // "Thumb_k"
            step = 0;
            ++picks;
            d.queueTouch(Kind::TouchUp, World_Of(thumb));  // the finger still down from a drop
            d.queueTouch(Kind::TouchDown, World_Of(thumb));
            return;
        }
        const bool wrong = picks % 4 == 0;
        const int basket = wrong ? Item_Sorting::Basket_Of(item) % 3 + 1 : Item_Sorting::Basket_Of(item);
        const eng::Node* back = view->childByName(Item_Sorting::Basket_Name(basket));
        const eng::Vec2 from = view->toLocal(World_Of(held));
        const eng::Vec2 mouth = back->position() + eng::Vec2{0, 35};
        ++step;
        const eng::Vec2 p = from + (mouth - from) * (1.0f / static_cast<float>(11 - std::min(step, 10)));
        d.queueTouch(Kind::TouchMove, view->toWorld(p));
        if (wrong && step >= 10) d.queueTouch(Kind::TouchUp, view->toWorld(p));
    });
    const int status = bench.Run(1500);
    std::printf("%-22s items sorted: %d in %d picks\n", "", placed, picks);
    return status;
}

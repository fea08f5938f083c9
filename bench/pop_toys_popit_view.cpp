// The pop-it toys for 600 frames with a finger on the toy: it slides onto the next raised
// bubble every frame (so a bubble pops, a burst starts and the toy wiggles nearly every frame,
// and sides turn over and back), and every 200 frames it lifts to press the next arrow, so
// the carousel slides and resets the toys while the finger pops the incoming toy.
#include <string>

#include "activities/pop/toys_popit_view.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"

namespace {

using game::ToysPopit_View;

eng::Vec2 World_Of(const eng::Node* n) { return n->parent()->toWorld(n->position()); }

// The first bubble of the toy on show that still stands, in design space.
bool Next_Bubble(const ToysPopit_View& view, eng::Vec2& out) {
    const int k = view.Current_Toy();
    const eng::Node* toy = view.childByName("Toy_" + std::to_string(k));
    for (int i = 1; toy && i <= ToysPopit_View::Bubble_Count(k); ++i) {
        const eng::Node* b = toy->childByName("Bubble_" + std::to_string(i));
        if (b && b->isVisible()) {
            out = World_Of(b);
            return true;
        }
    }
    return false;
}

}  // namespace

int main() {
    qbbench::Scene_Bench bench("ToysPopit_View", game::Create_Scene<ToysPopit_View>);
    // Every 200 frames the finger wants the next toy; a press that lands while input rests
    // (a turn) is lost, so it presses again every 10 frames until the toy has changed.
    bool want_swap = false;
    int toy_before = 0;
    bench.Each_Frame([&](eng::Director& d, int f) {
        auto* view = dynamic_cast<ToysPopit_View*>(d.runningScene()->rootLayer());
        if (!view) return;
        using Kind = eng::InputEvent::Kind;
        if (f % 200 == 199) {
            want_swap = true;
            toy_before = view->Current_Toy();
        }
        if (want_swap && view->Current_Toy() != toy_before) want_swap = false;
        const bool press = want_swap && f % 10 == 9;
        if (press) {  // lift, press next, and put the finger back down below
            const eng::Vec2 arrow = World_Of(view->childByName("Next_Arrow"));
            d.queueTouch(Kind::TouchUp, arrow);
            d.queueTouch(Kind::TouchDown, arrow);
            d.queueTouch(Kind::TouchUp, arrow);
        }
        eng::Vec2 p;
        if (!Next_Bubble(*view, p)) return;
        // A finger lost while input rested comes back down (a down while one is down is ignored).
        d.queueTouch(press || f % 10 == 0 ? Kind::TouchDown : Kind::TouchMove, p);
    });
    return bench.Run();
}

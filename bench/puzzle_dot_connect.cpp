// Connect the dots for 600 frames: a finger joins one dot a frame, lifts every 40 frames and
// comes back down on the dot last reached, closes the figure, and presses the next button as
// soon as it shows, so the completion, the bursts and the rebuild with the next drawing all
// fall inside the run.
#include <cstdio>

#include "activities/puzzle/dot_connect.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"

namespace {

using game::DotConnect;
using Kind = eng::InputEvent::Kind;

eng::Vec2 Dot_World(const DotConnect& view, int i) {
    return view.toWorld(DotConnect::Dot_Place(view.Shape(), i));
}

}  // namespace

int main() {
    qbbench::Scene_Bench bench("DotConnect", game::Create_Scene<DotConnect>);
    int closed = 0;
    const DotConnect* last_closed = nullptr;
    bench.Each_Frame([&](eng::Director& d, int f) {
        auto* view = dynamic_cast<DotConnect*>(d.runningScene()->rootLayer());
        if (!view) return;
        const int n = DotConnect::Dot_Count(view->Shape());
        const eng::Node* next = view->childByName("Next_Btn");
        if (view->childByName("Dot_1")->tag() == 2) {  // closed: lift, then the next button once it shows
            if (view != last_closed) {
                last_closed = view;
                ++closed;
                d.queueTouch(Kind::TouchUp, Dot_World(*view, 1));
            }
            if (next->isVisible() && next->tag() == -1) {
                const eng::Vec2 p = view->toWorld(next->position());
                d.queueTouch(Kind::TouchDown, p);
                d.queueTouch(Kind::TouchUp, p);
            }
            return;
        }
        const int at = view->Current_Dot();
        if (!view->Dragging()) {
            d.queueTouch(Kind::TouchDown, Dot_World(*view, at));
        } else if (f % 40 == 39) {
            d.queueTouch(Kind::TouchUp, Dot_World(*view, at));
        } else {
            d.queueTouch(Kind::TouchMove, Dot_World(*view, at == n ? 1 : at + 1));
        }
    });
    const int status = bench.Run();
    std::printf("%-22s figures closed: %d\n", "", closed);
    return status;
}

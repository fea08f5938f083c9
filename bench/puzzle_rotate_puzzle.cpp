// The rotating puzzle for 1500 frames: the parts turn away, then a finger taps the first part
// that is not upright every 15 frames (input rests 0.2 s after a tap), so parts turn, come home
// and sparkle until the picture is whole; the parts fade into it, praise and a burst follow and
// the board drops in with its stars; "next" then puts up the following picture (loaded while
// the first was played) and the shuffle and the taps start again.
#include <cstdio>
#include <string>

#include "activities/puzzle/rotate_puzzle.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"

namespace {

using game::Rotate_Puzzle;

}  // namespace

int main() {
    qbbench::Scene_Bench bench("Rotate_Puzzle", game::Create_Scene<Rotate_Puzzle>);
    int pictures_done = 0;
    bool counted = false;
    bench.Each_Frame([&](eng::Director& d, int f) {
        auto* view = dynamic_cast<Rotate_Puzzle*>(d.runningScene()->rootLayer());
        if (!view || f % 15 != 0) return;
        auto press = [&](const eng::Node* n) {
            const eng::Vec2 p = n->parent()->toWorld(n->position());
            d.queueTouch(eng::InputEvent::Kind::TouchDown, p);
            d.queueTouch(eng::InputEvent::Kind::TouchUp, p);
        };
        if (view->State() == Rotate_Puzzle::Complete) {
            if (!counted) ++pictures_done;
            counted = true;
            const eng::Node* panel = view->childByName("Board")->childByName("Board_Panel");
            if (panel->scale() > 0.5f) press(panel->childByName("Board_Next"));
            return;
        }
        counted = false;
        if (view->State() != Rotate_Puzzle::Playing) return;
        for (int k = 1; k <= Rotate_Puzzle::Part_Count; ++k) {
            const eng::Node* part = view->childByName("Part_" + std::to_string(k));
            if (!Rotate_Puzzle::Upright(part->rotation()) && part->runningActionCount() == 0) {
                press(part);
                return;
            }
        }
    });
    const int rc = bench.Run(1500);
    std::printf("Rotate_Puzzle played: %d pictures whole\n", pictures_done);
    return rc;
}

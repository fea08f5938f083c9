// The monkey's climb for 1200 frames: a finger taps every 21 frames (0.35 s: after each 0.3 s
// scroll, and in time to carry the monkey on from a weak branch) on the side whose branch
// holds, so the tree scrolls, leaves burst at each landing and coins fly to the panel, until
// the 37th tap reaches the trophy: its shower, the big burst and the level-complete popup.
#include <cstdio>

#include "activities/puzzle/tree_climb_view.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"

namespace {

using game::Tree_Climb_View;
using Kind = Tree_Climb_View::Branch_Kind;

bool Go_Left(int layout, int row) {
    const Kind l = Tree_Climb_View::Kind_Of(layout, 2 * row - 1);
    const Kind r = Tree_Climb_View::Kind_Of(layout, 2 * row);
    if (l == Kind::Missing) return false;
    if (r == Kind::Missing || l == r) return true;
    return l == Kind::Sound;
}

}  // namespace

int main() {
    qbbench::Scene_Bench bench("Tree_Climb_View", game::Create_Scene<Tree_Climb_View>);
    int moves = 0, coins = 0;
    bool top = false, falling = false;
    bench.Each_Frame([&](eng::Director& d, int f) {
        auto* view = dynamic_cast<Tree_Climb_View*>(d.runningScene()->rootLayer());
        if (!view) return;
        moves = view->Moves();
        coins = view->Coins();
        top = view->Top_Reached();
        falling = view->Falling();
        if (f % 21 != 20 || top || falling) return;
        const int row = moves + 1;
        const bool left = row > Tree_Climb_View::Climb_Jumps || Go_Left(view->Layout(), row);
        const eng::Vec2 p = view->toWorld(left ? eng::Vec2(100, 500) : eng::Vec2(540, 500));
        d.queueTouch(eng::InputEvent::Kind::TouchDown, p);
        d.queueTouch(eng::InputEvent::Kind::TouchUp, p);
    });
    const int rc = bench.Run(1200);
    std::printf("Tree_Climb_View played: %d jumps, %d coins, %s\n", moves, coins,
                top ? "the top reached" : falling ? "fell" : "still climbing");
    return rc;
}

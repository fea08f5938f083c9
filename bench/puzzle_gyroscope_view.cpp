// The tilt maze for 600 frames, kept moving: from 1.1 s on, a reading every frame steers the
// ball along a sweep over the board (rows 38 units apart), so it rolls, spins and is clamped at
// the bounds, drops into the hole when it passes it, and the scene starts over with a fade and
// a new hole, again and again.
#include <algorithm>
#include <cstdio>

#include "activities/puzzle/gyroscope_view.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"

namespace {

using game::GyroScope_View;

}  // namespace

int main() {
    qbbench::Scene_Bench bench("GyroScope_View", game::Create_Scene<GyroScope_View>);
    int catches = 0;
    const GyroScope_View* counted = nullptr;
    int row = 0;
    bench.Each_Frame([&](eng::Director& d, int) {
        auto* view = dynamic_cast<GyroScope_View*>(d.runningScene()->rootLayer());
        if (!view) return;
        if (view->Caught() && counted != view) {
            counted = view;
            ++catches;
            row = 0;
        }
        const eng::Node* ball = view->childByName("Ball");
        if (!ball) return;
        // Left and right along row `row`, up a row at each end.
        const float y = 420.0f + 38.0f * static_cast<float>(row % 15);
        const float x = row % 2 == 0 ? 480.0f : 160.0f;
        const eng::Vec2 d_to = eng::Vec2(x, y) - ball->position();
        if (d_to.length() < 12) ++row;
        eng::Acceleration a;
        a.x = std::clamp(d_to.x / 25.0f, -0.8f, 0.8f);
        a.y = std::clamp(d_to.y / 25.0f, -0.8f, 0.8f);
        d.queueTilt(a);
    });
    const int rc = bench.Run();
    std::printf("GyroScope_View played: %d catches\n", catches);
    return rc;
}

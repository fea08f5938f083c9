// The fidget spinner for 600 frames, kept moving: every 60 frames a finger goes down on an arm,
// turns the spinner a quarter round about its hub in 8 frames and lets go, so it free-spins
// (friction, the whirr starting and stopping) between flicks and follows the finger during
// them; every 150 frames the next chooser swaps the spinner.
#include <cmath>
#include <cstdio>

#include "activities/puzzle/fidget_spinner_view.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"

namespace {

using game::FidgetSpinner_View;

eng::Vec2 Around(float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    const eng::Vec2 hub = FidgetSpinner_View::Spinner_Point;
    return {hub.x + 180 * std::cos(a), hub.y - 180 * std::sin(a)};
}

constexpr eng::Vec2 Choosers[FidgetSpinner_View::Spinner_Count] = {{97, 77}, {261, 77}, {412, 77}, {553, 77}};

}  // namespace

int main() {
    qbbench::Scene_Bench bench("FidgetSpinner_View", game::Create_Scene<FidgetSpinner_View>);
    float fastest = 0;
    int spinning_frames = 0;
    bench.Each_Frame([&](eng::Director& d, int f) {
        eng::Node* root = d.runningScene()->rootLayer();
        auto* view = dynamic_cast<FidgetSpinner_View*>(root);
        if (!view) return;
        if (view->Speed() > fastest) fastest = view->Speed();
        if (view->Speed() > 1) ++spinning_frames;
        using Kind = eng::InputEvent::Kind;
        auto at = [&](eng::Vec2 p) { return root->toWorld(p); };
        if (f % 150 == 75) {
            const eng::Vec2 c = at(Choosers[(f / 150 + 1) % FidgetSpinner_View::Spinner_Count]);
            d.queueTouch(Kind::TouchDown, c);
            d.queueTouch(Kind::TouchUp, c);
            return;
        }
        const int step = f % 60;
        const float from = static_cast<float>(f / 60 % 4) * 90.0f;
        if (step == 0) d.queueTouch(Kind::TouchDown, at(Around(from)));
        else if (step <= 8) d.queueTouch(Kind::TouchMove, at(Around(from + 11.25f * static_cast<float>(step))));
        else if (step == 9) d.queueTouch(Kind::TouchUp, at(Around(from + 90)));
    });
    const int rc = bench.Run();
    std::printf("FidgetSpinner_View played: fastest %.0f deg/s, spinning in %d of 600 frames\n", fastest,
                spinning_frames);
    return rc;
}

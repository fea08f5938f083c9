// The house of windows for 600 frames: a knock every 0.2 s walks the eight windows in turn,
// so several stand open at once, characters greet and loop, empty rooms open for a second
// and the shutters close behind them. All 64 skeleton nodes live through the run.
#include <vector>

#include "activities/pop/knock_window_view.h"
#include "bench/scene_bench.h"

int main() {
    using game::KnockWindow_View;
    std::vector<eng::Vec2> taps;
    for (int w = 1; w <= KnockWindow_View::Window_Count; ++w) taps.push_back(KnockWindow_View::Window_Point(w));
    qbbench::Scene_Bench bench("KnockWindow_View", game::Create_Scene<KnockWindow_View>);
    bench.Tap_Every(0.2, taps);
    return bench.Run();
}

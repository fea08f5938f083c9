// The letter board for 600 frames: a tap every 0.2 s walks the board letter by letter, so the
// run pops all 26, rests through the reset, pops again and presses the replay button.
#include <vector>

#include "activities/pop/abcd_popit.h"
#include "bench/scene_bench.h"

int main() {
    std::vector<eng::Vec2> taps;
    for (int i = 0; i < game::ABCD_Popit::Letter_Count; ++i) taps.push_back(game::ABCD_Popit::Letter_Point(i));
    taps.push_back({500, 940});  // the replay button
    qbbench::Scene_Bench bench("ABCD_Popit", game::Create_Scene<game::ABCD_Popit>);
    bench.Tap_Every(0.2, taps);
    return bench.Run();
}

// The surprise egg for 600 frames: a tap on the egg every quarter second cracks it open (11
// taps), the toy jumps out, the next egg comes 4 s later and is cracked again.
#include "activities/pop/surprise_egg.h"
#include "bench/scene_bench.h"

int main() {
    qbbench::Scene_Bench bench("Surprise_Egg", game::Create_Scene<game::Surprise_Egg>);
    bench.Tap_Every(0.25, {{318, 381}});
    return bench.Run();
}

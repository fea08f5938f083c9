// Dress-up for 600 frames: a tap every quarter second walks through items and categories, so
// copies fly, sparkles burst, the mouth smiles and the column goes out and back in over and
// over (taps while it moves are dropped, as in play).
#include "activities/kitchen/dressup.h"
#include "bench/scene_bench.h"

int main() {
    qbbench::Scene_Bench bench("Dressup", game::Create_Scene<game::Dressup>);
    // Side circles 1..5 stand at y 325 + 108 (k - 1), x 571; the category circles at y 80.
    bench.Tap_Every(0.25, {{571, 433}, {571, 541}, {571, 649}, {320, 80}, {571, 757}, {571, 325}, {571, 541},
                           {536, 80}, {571, 433}, {571, 649}, {212, 80}, {571, 325}, {571, 757}, {428, 80},
                           {571, 541}, {571, 433}, {104, 80}});
    return bench.Run();
}

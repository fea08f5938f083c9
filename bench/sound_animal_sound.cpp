// Animal sounds for 600 frames: every 0.55 s a finger taps the next thumbnail or the animal in
// turn, so plates drop, names and voices play, bodies swap, wiggle, breathe and blink.
#include "activities/sound/animal_sound.h"
#include "bench/scene_bench.h"

int main() {
    qbbench::Scene_Bench bench("Animal_Sound", game::Create_Scene<game::Animal_Sound>);
    bench.Tap_Every(0.55, {{194, 200}, {320, 500}, {444, 82}, {320, 500}, {569, 200}, {69, 82}, {320, 500}});
    return bench.Run();
}

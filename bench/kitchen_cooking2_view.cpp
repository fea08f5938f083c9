// The second kitchen scene played whole: four donuts into the oil, frying, the tongs, a cube
// into the melter, the power and the melter on and off.
#include <cstdio>

#include "activities/kitchen/cooking2_view.h"
#include "app/globals.h"
#include "app/scene_factory.h"
#include "bench/kitchen_bench.h"

namespace {

// The same touches as the end-to-end script, from the scene's build on.
constexpr const char* Play = R"(
wait 1
wait 0.6                   # the serving plate slides in
drag 86.5 171 315 520 0.4  # the cut donuts into the oil, one by one
wait 1.1
drag 176.5 100 315 520 0.4
wait 1.1
drag 265.5 173 315 520 0.4
wait 1.1
drag 353.5 100 315 520 0.4
wait 1.1
wait 1
tap 148.5 336              # the stove on: the donuts fry
wait 5.6
tap 148.5 336              # and off
wait 2.2
down 542 131               # the tongs: each donut from the pan to the plate
move 513 911
move 300 500
wait 0.3
move 340.6 908.4
move 300 500
wait 0.3
move 363.7 1074.8
move 300 500
wait 0.3
move 491.7 1044.9
move 300 500
up 300 500
wait 9.6                   # the stove goes, the melter opens, the cubes come
drag 332 98 289 300 0.4    # cube 2 into the melter
wait 4.2
tap 553 926.4              # the power on
wait 0.5
tap 544.7 466.5            # the melter runs
wait 2
wait 2.2
tap 544.7 466.5            # and stops
wait 0.5
tap 553 926.4              # the power off: 1 s later the fade
wait 0.5                   # (the fade would build the next scene)
)";

}  // namespace

int main() {
    qbbench::Kitchen_Bench bench("Cooking2_View", game::Create_Scene<game::Cooking2_View>, Play);
    bench.At_End([](eng::Node* root) {
        if (auto* c = dynamic_cast<game::Cooking2_View*>(root)) std::printf("Cooking2_View  played to step %d: %d donuts fried and served, chocolate %d\n", c->Step(), c->Donuts_Served(), game::SELECT_CHOCOLATE);
    });
    return bench.Run();
}

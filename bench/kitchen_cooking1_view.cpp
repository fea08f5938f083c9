// The first kitchen scene played whole: two eggs, butter, flour, sugar, chocolate and milk
// into the bowl, the spoon, nine strokes of stirring, rolling, four donuts cut and tapped onto
// the plate, and the slide-out before the fade.
#include <cstdio>

#include "activities/kitchen/cooking1_view.h"
#include "app/globals.h"
#include "app/scene_factory.h"
#include "bench/kitchen_bench.h"

namespace {

// The same touches as the end-to-end script, from the scene's build on.
constexpr const char* Play = R"(
wait 3                     # the bowl, then the egg tray slide in
drag 74 806 200 460 0.5    # egg 1 into the bowl
wait 2.5
drag 155 804 200 460 0.5   # egg 2; then the butter comes
wait 4.5
drag 517 765 232 324 0.5   # butter
wait 5.5
drag 517 765 232 324 0.5   # flour
wait 5.5
drag 517 765 232 324 0.5   # sugar
wait 5.5
drag 517 765 232 324 0.5   # chocolate
wait 5.5
drag 517 765 232 417 0.5   # milk
wait 6
drag 479 767 279 475 0.5   # the spoon
wait 1.5
drag 180 470 420 470 0.5   # stirring, a stroke each
drag 420 470 180 470 0.5
drag 180 470 420 470 0.5
drag 420 470 180 470 0.5
drag 180 470 420 470 0.5
drag 420 470 180 470 0.5
drag 180 470 420 470 0.5
drag 420 470 180 470 0.5
drag 180 470 420 470 0.5
drag 420 470 180 470 0.5
drag 180 470 420 470 0.5
drag 420 470 180 470 0.5
wait 6.5                   # the bowl goes, the dough and the roller come
drag 316 526 316 690 1.1   # rolling: the dough grows once a second
drag 316 690 316 526 1.1
drag 316 526 316 690 1.1
drag 316 690 316 526 1.1
drag 316 526 316 690 1.1
drag 316 690 316 526 1.1
drag 316 526 316 690 1.1
drag 316 690 316 526 1.1
drag 316 526 316 690 1.1
wait 3                     # the roller goes, the cutter and the plate come
drag 523 760 216 530 0.5   # the cutter onto donut 1
wait 1
tap 216 628              # tap the cutter: the donut hops to the plate
wait 4.5
drag 523 760 445 521 0.5   # donut 2
wait 1
tap 445 619
wait 4.5
drag 523 760 216 314 0.5   # donut 3
wait 1
tap 216 412
wait 4.5
drag 523 760 431 308 0.5   # donut 4
wait 1
tap 431 406
wait 4.5
wait 0.5                   # everything slides out (the fade would build the next scene)
)";

}  // namespace

int main() {
    qbbench::Kitchen_Bench bench("Cooking1_View", game::Create_Scene<game::Cooking1_View>, Play);
    bench.At_End([](eng::Node* root) {
        if (auto* c = dynamic_cast<game::Cooking1_View*>(root)) std::printf("Cooking1_View  played to step %d: %d eggs, %d strokes, %d donuts served\n", c->Step(), c->Eggs_Added(), c->Stir_Count(), c->Donuts_Served());
    });
    return bench.Run();
}

// The third kitchen scene played whole: 51 strokes of glazing, two creams, a topping, the
// done button twice, the big burst and the overlay's done control shown.
#include <cstdio>

#include "activities/kitchen/cooking3_view.h"
#include "app/globals.h"
#include "app/scene_factory.h"
#include "bench/kitchen_bench.h"

namespace {

// The same touches as the end-to-end script, from the scene's build on.
constexpr const char* Play = R"(
wait 1.2
wait 1.5                   # the plate, the brush and the chocolate slide in
down 212 828               # the brush: 51 strokes of chocolate over the donut
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
move 345 485
move 350 490
up 350 490
wait 3                     # the brush goes, the creams come
tap 380 111                # a cream
wait 0.7
tap 560 111                # another one instead
wait 0.7
tap 584 257                # done
wait 2.3                   # the toppings come
tap 200 111                # a topping
wait 1
tap 584 257                # done: the panel goes, the big burst
wait 4.2                   # 2 s after the burst the done control
wait 1
)";

}  // namespace

int main() {
    qbbench::Kitchen_Bench bench("Cooking3_View", game::Create_Scene<game::Cooking3_View>, Play);
    bench.At_End([](eng::Node* root) {
        if (auto* c = dynamic_cast<game::Cooking3_View*>(root)) std::printf("Cooking3_View  played to step %d: %d items applied\n", c->Step(), c->Applies());
    });
    return bench.Run();
}

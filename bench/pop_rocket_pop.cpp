// The rockets for 600 frames: every quarter second a tap lands on the next rocket in number
// order that is in flight, so bursts and relaunches run alongside the sixteen flames.
#include <string>

#include "activities/pop/rocket_pop.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"

int main() {
    qbbench::Scene_Bench bench("Rocket_Pop", game::Create_Scene<game::Rocket_Pop>);
    bench.Each_Frame([next = 1](eng::Director& d, int frame) mutable {
        if (frame % 15 != 0 || !d.runningScene()) return;
        auto* pop = dynamic_cast<game::Rocket_Pop*>(d.runningScene()->rootLayer());
        if (!pop) return;
        for (int k = 0; k < game::Rocket_Pop::Rocket_Count; ++k, next = next % game::Rocket_Pop::Rocket_Count + 1) {
            const eng::Node* r = pop->childByName("Rocket_" + std::to_string(next));
            if (!r || !r->isVisible() || r->opacity() != 255) continue;
            const eng::Vec2 p = pop->toWorld(r->position());
            d.queueTouch(eng::InputEvent::Kind::TouchDown, p);
            d.queueTouch(eng::InputEvent::Kind::TouchUp, p);
            next = next % game::Rocket_Pop::Rocket_Count + 1;
            break;
        }
    });
    return bench.Run();
}

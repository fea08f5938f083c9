// The blank tool scene for 600 frames: a tool is picked up and dragged round in circles, lifted
// every 100 frames and picked up again, while the progress frame slides in and out.
#include <cmath>

#include "activities/kitchen/editing.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"
#include "engine/media/texture.h"
#include "engine/scene/sprite.h"

int main() {
    qbbench::Scene_Bench bench("Editing", game::Create_Scene<game::Editing>);
    eng::TextureRef tool;  // loaded once the bench has its assets, outside the timed frames
    bench.Each_Frame([&](eng::Director& d, int f) {
        auto* editing = dynamic_cast<game::Editing*>(d.runningScene()->rootLayer());
        if (!editing) return;
        if (!tool) tool = eng::textures().get("C1V_Use_Egg_1.png");
        using Kind = eng::InputEvent::Kind;
        const float a = static_cast<float>(f) * 0.1f;
        const eng::Vec2 p = editing->toWorld({320 + 200 * std::cos(a), 568 + 300 * std::sin(a)});
        if (f % 100 == 0) {
            d.queueTouch(Kind::TouchDown, p);
            editing->Click_Common_Action(nullptr, tool, editing->toLocal(p));
        } else if (f % 100 == 99) {
            d.queueTouch(Kind::TouchUp, p);
        } else {
            d.queueTouch(Kind::TouchMove, p);
        }
        if (f % 60 == 30) editing->Progress_Entry_Exit();
    });
    return bench.Run();
}

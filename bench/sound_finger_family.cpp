// The finger family for 600 frames: a finger taps the next unused thumbnail every 18 frames
// once the thumbnails are in, so puppets pop up, speak and sway, stages drop away and the
// next sets come in (about two stages in the 10 s).
#include <cstdio>
#include <string>

#include "activities/sound/finger_family.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"

namespace {

using game::Finger_Family;

eng::Vec2 World_Of(const eng::Node* n) { return n->parent()->toWorld(n->position()); }

}  // namespace

int main() {
    game::FINGER_LEVEL_NO = 1;
    qbbench::Scene_Bench bench("Finger_Family", game::Create_Scene<Finger_Family>);
    bench.Each_Frame([&](eng::Director& d, int f) {
        auto* view = dynamic_cast<Finger_Family*>(d.runningScene()->rootLayer());
        if (!view || f % 18 != 17) return;
        const eng::Node* panel = view->childByName("Puppet_Panel");
        for (int k = 1; k <= Finger_Family::Puppet_Count; ++k) {
            const eng::Node* thumb = panel->childByName("Puppet_Thumb_" + std::to_string(k));
            if (thumb->opacity() != 255 || thumb->scale() < 1) continue;
            const eng::Vec2 p = World_Of(thumb);
            d.queueTouch(eng::InputEvent::Kind::TouchDown, p);
            d.queueTouch(eng::InputEvent::Kind::TouchUp, p);
            return;
        }
    });
    const int rc = bench.Run();
    std::printf("Finger_Family played: set %d is up\n", game::FINGER_LEVEL_NO);
    return rc;
}

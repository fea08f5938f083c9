// Drums and guitar for 600 frames: the drums are struck in turn every 0.15 s for three seconds,
// then the guitar is chosen and a finger slides to and fro over its strings, strumming notes
// with particles, then the drums again.
#include <cmath>

#include "activities/sound/musical_view.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"

namespace {

eng::Vec2 World(eng::Director& d, eng::Vec2 p) {
    eng::Scene* s = d.runningScene();
    eng::Node* root = s ? s->rootLayer() : nullptr;
    return root ? root->toWorld(p) : p;
}

void Tap(eng::Director& d, eng::Vec2 p) {
    d.queueTouch(eng::InputEvent::Kind::TouchDown, World(d, p));
    d.queueTouch(eng::InputEvent::Kind::TouchUp, World(d, p));
}

}  // namespace

int main() {
    qbbench::Scene_Bench bench("Musical_View", game::Create_Scene<game::Musical_View>);
    bench.Each_Frame([](eng::Director& d, int f) {
        if (f >= 40 && f < 220 && f % 9 == 0) Tap(d, f % 18 ? eng::Vec2{170, 120} : eng::Vec2{477, 120});
        if (f == 230) Tap(d, {398, 915});  // the guitar
        if (f == 240) d.queueTouch(eng::InputEvent::Kind::TouchDown, World(d, {250, 130}));
        if (f > 240 && f < 520) {
            const float x = 306 + 60 * std::sin(static_cast<float>(f) * 0.1f);
            d.queueTouch(eng::InputEvent::Kind::TouchMove, World(d, {x, 130}));
        }
        if (f == 520) d.queueTouch(eng::InputEvent::Kind::TouchUp, World(d, {306, 130}));
        if (f == 530) Tap(d, {247, 915});  // the drums
        if (f > 540 && f % 10 == 0) Tap(d, {477, 120});
    });
    return bench.Run();
}

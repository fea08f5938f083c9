// The toy phone for 600 frames: once the keys have grown in, a finger presses the shape keys in
// turn and taps the shape on the display; at 5 s the category icon builds the vehicle scene,
// whose keys then send the vehicles off (wheels, frames, exhausts) one after another.
#include "activities/sound/voice_object.h"
#include "app/globals.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace {

void Tap_Node(eng::Director& d, const char* name) {
    eng::Scene* s = d.runningScene();
    eng::Node* layer = s ? s->rootLayer() : nullptr;
    if (!layer) return;
    eng::Node* phone = layer->childByName("Phone");
    eng::Node* n = phone ? phone->childByName(name) : nullptr;
    if (!n) n = layer->childByName(name);
    if (!n || !n->parent()) return;
    const eng::Vec2 p = n->parent()->toWorld(n->boundingBox().centre());
    d.queueTouch(eng::InputEvent::Kind::TouchDown, p);
    d.queueTouch(eng::InputEvent::Kind::TouchUp, p);
}

const char* const Keys[] = {"Key_1", "Key_2", "Key_3", "Key_4", "Key_5", "Key_6", "Key_7", "Key_8", "Key_9"};

}  // namespace

int main() {
    game::SEL_VO_Category = 1;
    qbbench::Scene_Bench bench("Voice_Object", game::Create_Scene<game::Voice_Object>);
    int key = 0;
    bench.Each_Frame([&key](eng::Director& d, int f) {
        if (f == 300) Tap_Node(d, "Category_Icon");
        if (f < 100 || f == 300 || f % 25 != 0) return;
        if (f < 300 && f % 50 == 0) Tap_Node(d, "Object_1");
        else Tap_Node(d, Keys[key++ % 9]);
    });
    return bench.Run();
}

// The pretend phone for 600 frames: a finger presses the next dial key every 12 frames, so
// the display grows and scrolls, every tenth key rings the phone (the caller animates and the
// phone wobbles) and the next press hangs up. Then the display's size after 20 and after
// 1,000 keys: the nodes alive and the characters the label holds.
#include <cstdio>
#include <string>

#include "activities/sound/phone_view.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"
#include "engine/scene/label.h"

namespace {

using game::Phone_View;

eng::Vec2 World_Of(const eng::Node* n) { return n->parent()->toWorld(n->position()); }

void Display_Figures() {
    eng::HeadlessBackend backend(eng::HeadlessOptions{.decodePictures = true});  // decoded as a window does
    eng::Runtime runtime(backend);
    eng::Director& d = runtime.director();
    d.runScene(game::Create_Scene<Phone_View>());
    d.frame(1.0f / 60.0f);
    auto* view = dynamic_cast<Phone_View*>(d.runningScene()->rootLayer());
    const auto* label = dynamic_cast<const eng::Label*>(view->childByName("Phone_Container")
                                                            ->childByName("Display")
                                                            ->childByName("Display_Text"));
    for (int i = 1; i <= 1000; ++i) {
        view->Number_Click((i * 7) % 12 + 1);
        d.frame(1.0f / 60.0f);
        if (i == 20 || i == 1000)
            std::printf("Phone_View display after %4d keys: %zu nodes, %zu glyphs\n", i, eng::liveNodeCount(),
                        label->string().size());
    }
}

}  // namespace

int main() {
    qbbench::Scene_Bench bench("Phone_View", game::Create_Scene<Phone_View>);
    int key = 0;
    bench.Each_Frame([&](eng::Director& d, int f) {
        auto* view = dynamic_cast<Phone_View*>(d.runningScene()->rootLayer());
        if (!view || f % 12 != 11) return;
        const eng::Node* container = view->childByName("Phone_Container");
        const eng::Node* call = container->childByName("Call_Screen");
        const eng::Node* target = call->isVisible() ? call->childByName("Hang_Up_Key")
                                                    : container->childByName("Phone_Key_" + std::to_string(key++ % 12 + 1));
        const eng::Vec2 p = World_Of(target);
        d.queueTouch(eng::InputEvent::Kind::TouchDown, p);
        d.queueTouch(eng::InputEvent::Kind::TouchUp, p);
    });
    const int rc = bench.Run();
    Display_Figures();
    return rc;
}

// The messenger for 600 frames: a finger taps the next emoji of the page on show every 15
// frames and turns the page every 150, so bubbles stream in, the friend answers and the
// special emoji burst. Then the cost of a frame with 5 messages sent and with 500.
#include <chrono>
#include <cstdio>
#include <string>

#include "activities/sound/message_view.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"

namespace {

using game::Message_View;

eng::Vec2 World_Of(const eng::Node* n) { return n->parent()->toWorld(n->position()); }

double Mean_Frame_Ms(eng::Director& d, int frames) {
    double sum = 0;
    for (int f = 0; f < frames; ++f) {
        const auto t0 = std::chrono::steady_clock::now();
        d.frame(1.0f / 60.0f);
        d.buildDrawList();
        sum += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    return sum / frames;
}

void Long_Chat() {
    eng::HeadlessBackend backend(eng::HeadlessOptions{.decodePictures = true});  // decoded as a window does
    eng::Runtime runtime(backend);
    eng::Director& d = runtime.director();
    d.runScene(game::Create_Scene<Message_View>());
    d.frame(1.0f / 60.0f);
    auto* view = dynamic_cast<Message_View*>(d.runningScene()->rootLayer());
    // Each figure once the messages' bursts have come and gone (6 s later), over 5 s.
    const auto report = [&] {
        Mean_Frame_Ms(d, 360);
        const double ms = Mean_Frame_Ms(d, 300);
        std::printf("Message_View after %3d messages: frame mean %7.4f ms, %zu nodes, %zu bubbles\n",
                    view->Message_Count(), ms, eng::liveNodeCount(), view->Bubbles().size());
    };
    for (int i = 0; i < 4; ++i) view->Boy_Message();
    report();
    for (int i = 0; i < 495; ++i) view->Boy_Message();
    report();
}

}  // namespace

int main() {
    qbbench::Scene_Bench bench("Message_View", game::Create_Scene<Message_View>);
    int next = 0;
    bench.Each_Frame([&](eng::Director& d, int f) {
        auto* view = dynamic_cast<Message_View*>(d.runningScene()->rootLayer());
        if (!view) return;
        const eng::Node* target = nullptr;
        if (f % 150 == 149) {
            target = view->childByName(view->Page() == Message_View::Page_Count ? "Prev_Arrow" : "Next_Arrow");
        } else if (f % 15 == 14) {
            const int first = view->Page() == 1 ? 1 : view->Page() == 2 ? 7 : 13;
            const int count = view->Page() == 3 ? 4 : 6;
            target = view->childByName("Emoji_Btn_" + std::to_string(first + next++ % count));
        }
        if (!target) return;
        const eng::Vec2 p = World_Of(target);
        d.queueTouch(eng::InputEvent::Kind::TouchDown, p);
        d.queueTouch(eng::InputEvent::Kind::TouchUp, p);
    });
    const int rc = bench.Run();
    Long_Chat();
    return rc;
}

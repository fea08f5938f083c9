// The germ stage for 600 frames (stage 1): the tutorial germ is hit at 0.5 s, then a finger
// taps the newest germ in flight every 0.1 s, so germs stream in every 0.3 s, spin away when
// hit, "+1" rises at each hit and the clock ticks; the twentieth hit stops the stage and the
// level-complete panel opens with its stars.
#include <cstdio>

#include "activities/pop/germs_hits.h"
#include "app/globals.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"

namespace {

using game::Germs_Hits;

/// The newest germ in flight on screen, in design space.
bool Newest_Germ(const Germs_Hits& g, eng::Vec2& out) {
    const eng::Node* found = nullptr;
    g.forEachChild([&](const eng::Node& n) {
        if (n.tag() < 1 || n.rotation() != 0) return;
        const eng::Vec2 c = n.boundingBox().centre();
        if (c.x > 80 && c.x < 560 && c.y > 80 && c.y < 820 && (!found || n.tag() > found->tag())) found = &n;
    });
    if (!found) return false;
    out = g.toWorld(found->boundingBox().centre());
    return true;
}

}  // namespace

int main() {
    game::GERMS_LEVEL_NO = 1;
    qbbench::Scene_Bench bench("Germs_Hits", game::Create_Scene<Germs_Hits>);
    int hits = 0, state = 0;
    bench.Each_Frame([&](eng::Director& d, int f) {
        eng::Scene* s = d.runningScene();
        auto* g = s ? dynamic_cast<Germs_Hits*>(s->rootLayer()) : nullptr;
        if (!g) return;
        hits = g->Hits();
        state = g->State();
        if (f < 30 || f % 6 != 0) return;
        eng::Vec2 p;
        if (!Newest_Germ(*g, p)) return;
        d.queueTouch(eng::InputEvent::Kind::TouchDown, p);
        d.queueTouch(eng::InputEvent::Kind::TouchUp, p);
    });
    const int rc = bench.Run();
    std::printf("Germs_Hits played: %d hits, stage %s\n", hits,
                state == Germs_Hits::Stage_Complete ? "complete" : "running");
    return rc;
}

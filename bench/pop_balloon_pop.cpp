// The balloon scene.
//
// 1. 600 frames of play: every 0.1 s a finger taps the first balloon on screen, so balloons pop
//    with bursts nearly all the time and every second one drops its toy into the world.
// 2. Does the frame grow with the toys caught so far? The scene is built, 1 (then 50) toys are
//    dropped one by one into the basket, they all end, and then 600 frames of the same play
//    without drops are measured. A catch test that walked every toy ever dropped would make
//    the second figure grow with the count; it must stay where the first is.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "activities/pop/balloon_pop.h"
#include "bench/scene_bench.h"
#include "engine/core/random.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"

namespace {

using game::Balloon_Pop;
using Clock = std::chrono::steady_clock;
using Kind = eng::InputEvent::Kind;

Balloon_Pop* Running(eng::Director& d) {
    eng::Scene* s = d.runningScene();
    return s ? dynamic_cast<Balloon_Pop*>(s->rootLayer()) : nullptr;
}

void Tap(eng::Director& d, eng::Vec2 world) {
    d.queueTouch(Kind::TouchDown, world);
    d.queueTouch(Kind::TouchUp, world);
}

/// The first balloon (of the given parity, 0 for any) flying on screen, in design space.
bool Balloon_On_Screen(const Balloon_Pop& pop, int parity, eng::Vec2& out) {
    for (int k = 1; k <= Balloon_Pop::Balloon_Count; ++k) {
        const eng::Sprite* b = pop.Balloon(k);
        if (parity && k % 2 != parity % 2) continue;
        if (b->isVisible() && b->positionX() > 60 && b->positionX() < 580) {
            out = pop.toWorld(b->position());
            return true;
        }
    }
    return false;
}

struct Figures {
    double mean = 0, worst = 0;
    int dropped = 0, caught = 0;
};

/// Drops `toys` toys into the basket (one every 0.25 s, each from an even balloon held above
/// it), lets them end, then measures 600 frames of taps on odd balloons only.
Figures After_Catching(int toys) {
    eng::seedRandom(7);  // the same balloons for every count
    eng::HeadlessBackend backend(eng::HeadlessOptions{.decodePictures = true});  // decoded as a window does
    eng::Runtime runtime(backend);
    eng::Director& d = runtime.director();
    d.runScene(game::Create_Scene<Balloon_Pop>());
    d.frame(1.0f / 60.0f);
    Balloon_Pop* pop = Running(d);
    Figures out;
    if (!pop) return out;

    std::set<int> caught;
    int k = 2;
    for (int f = 0; out.dropped < toys || !pop->Live_Toys().empty(); ++f) {
        if (out.dropped < toys && f % 15 == 0) {
            eng::Sprite* b = pop->Balloon(k);
            k = k + 2 > Balloon_Pop::Balloon_Count ? 2 : k + 2;
            const eng::Vec2 above = pop->childByName("Basket_Front")->position() + eng::Vec2(-8, 230);
            b->stopAllActions();
            b->setRotation(0);
            b->setPosition(above);
            b->setVisible(true);
            Tap(d, pop->toWorld(above));
            ++out.dropped;
        }
        d.frame(1.0f / 60.0f);
        const eng::Vec2 basket = pop->childByName("Basket_Front")->position();
        for (const auto& t : pop->Live_Toys()) {
            const eng::Vec2 p = t.Sprite->position();
            if (std::fabs(p.x - basket.x) < 96 && p.y > 20 && p.y < 120) caught.insert(t.Sprite->tag());
        }
    }
    out.caught = static_cast<int>(caught.size());

    double sum = 0;
    for (int f = 0; f < 600; ++f) {
        eng::Vec2 p;
        if (f % 6 == 0 && Balloon_On_Screen(*pop, 1, p)) Tap(d, p);
        const auto t0 = Clock::now();
        d.frame(1.0f / 60.0f);
        d.buildDrawList();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        sum += ms;
        out.worst = std::max(out.worst, ms);
    }
    out.mean = sum / 600;
    return out;
}

}  // namespace

int main() {
    qbbench::Scene_Bench bench("Balloon_Pop", game::Create_Scene<Balloon_Pop>);
    bench.Each_Frame([](eng::Director& d, int f) {
        Balloon_Pop* pop = Running(d);
        eng::Vec2 p;
        if (pop && f % 6 == 0 && Balloon_On_Screen(*pop, 0, p)) Tap(d, p);
    });
    const int rc = bench.Run();

    // Seven rounds each, interleaved, so that a busy moment of the machine hits both alike; the
    // lowest of the means (the cost with the least outside noise) and the worst of the worst
    // frames are reported.
    constexpr int Rounds = 7;
    std::vector<Figures> one, fifty;
    for (int r = 0; r < Rounds; ++r) {
        one.push_back(After_Catching(1));
        fifty.push_back(After_Catching(50));
    }
    double ratio = 0;
    for (std::vector<Figures>* runs : {&one, &fifty}) {
        std::vector<double> means;
        double worst = 0;
        for (const Figures& f : *runs) {
            means.push_back(f.mean);
            worst = std::max(worst, f.worst);
        }
        const double best = *std::min_element(means.begin(), means.end());
        const Figures& f = runs->front();
        std::printf("Balloon_Pop after %2d toys dropped (%2d caught): frame mean %7.4f ms   worst %7.4f ms\n",
                    f.dropped, f.caught, best, worst);
        ratio = ratio == 0 ? best : best / ratio;
    }
    std::printf("Balloon_Pop frame mean, 50 caught over 1 caught: %.2f\n", ratio);
    return rc;
}

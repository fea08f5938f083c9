// Shadow match for 600 frames: a finger picks the offered picture up and carries it over twelve
// frames onto its silhouette; every third picture goes to a wrong silhouette first and is let go
// there, so it flies back and is picked again. Matches, bursts, praise and the rebuild with the
// next set all fall inside the run.
#include <cstdio>
#include <string>

#include "activities/puzzle/shadow_match.h"
#include "bench/scene_bench.h"
#include "engine/director/director.h"
#include "engine/scene/sprite.h"

namespace {

using game::Shadow_Match;
using Kind = eng::InputEvent::Kind;

constexpr eng::Vec2 Grip{0, 126};  // the held picture hangs this far above the finger

}  // namespace

int main() {
    qbbench::Scene_Bench bench("Shadow_Match", game::Create_Scene<Shadow_Match>);
    int step = 0, picks = 0, matched = 0;
    const Shadow_Match* view_seen = nullptr;
    int offered_seen = 0;
    bench.Each_Frame([&](eng::Director& d, int) {
        auto* view = dynamic_cast<Shadow_Match*>(d.runningScene()->rootLayer());
        if (!view) return;
        if (view != view_seen) {  // a new set
            view_seen = view;
            offered_seen = view->Offered();
        }
        if (view->Offered() > offered_seen) ++matched;  // each match offers the next picture
        offered_seen = view->Offered();
        const int k = view->Current_Picture();
        if (k == 0) return;
        const eng::Node* held = view->childByName("Held_Tool");
        if (!held->isVisible() || held->runningActionCount() > 0) {  // lift and press on the offer
            step = 0;
            d.queueTouch(Kind::TouchUp, view->toWorld(Shadow_Match::Offer_Point));
            d.queueTouch(Kind::TouchDown, view->toWorld(Shadow_Match::Offer_Point));
            return;
        }
        if (step == 0) ++picks;
        const bool wrong = picks % 3 == 0;
        const int target = wrong ? k % 4 + 1 : k;
        const eng::Vec2 to = view->childByName("Shadow_" + std::to_string(target))->position() - Grip;
        step = step < 12 ? step + 1 : 12;
        const eng::Vec2 p = Shadow_Match::Offer_Point + (to - Shadow_Match::Offer_Point) * (step / 12.0f);
        d.queueTouch(Kind::TouchMove, view->toWorld(p));
        if (wrong && step == 12) d.queueTouch(Kind::TouchUp, view->toWorld(p));
    });
    const int status = bench.Run();
    std::printf("%-22s pictures matched: %d\n", "", matched);
    return status;
}

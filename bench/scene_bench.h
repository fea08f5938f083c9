// Measures one scene of the game: how long it takes to build, and what each of 600 frames
// costs (input, timers, actions, physics and the draw-list traversal; rasterisation excluded)
// while a script of taps plays on it. Pictures are decoded in full when loaded, as a window
// does, so the build's figure includes decoding. Prints the mean and the worst frame, and the
// memory of the pictures the scene holds at the end.
//
//   int main() {
//       qbbench::Scene_Bench bench("ToysPopit_View", game::Create_Scene<game::ToysPopit_View>);
//       bench.Tap_Every(0.25, {{200, 400}, {320, 600}});   // design units of the root layer
//       return bench.Run();
//   }
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/settings.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/director/runtime.h"
#include "engine/media/texture.h"
#include "engine/scene/layer.h"

namespace qbbench {

struct Build_Times {
    double Sum = 0, Worst = 0;  // ms
};

/// Builds a scene `builds` times with `make` (timing only the build, as a button's callback
/// would run it) and starts each, one frame apiece.
template <class Make>
Build_Times Time_Builds(eng::Director& d, const Make& make, int builds) {
    using Clock = std::chrono::steady_clock;
    Build_Times t;
    for (int b = 0; b < builds; ++b) {
        const auto t0 = Clock::now();
        auto scene = make();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        t.Sum += ms;
        t.Worst = std::max(t.Worst, ms);
        d.runScene(std::move(scene));
        d.frame(1.0f / 60.0f);
    }
    return t;
}

class Scene_Bench {
public:
    using Maker = std::unique_ptr<eng::Scene> (*)();

    Scene_Bench(std::string name, Maker maker) : m_Name(std::move(name)), m_Maker(maker) {}

    /// Taps the points in turn, one every `seconds` of game time.
    void Tap_Every(double seconds, std::vector<eng::Vec2> points) {
        m_Tap_Interval = seconds;
        m_Points = std::move(points);
    }
    /// Called before every frame with the frame number (for scripted drags, tilts, ...).
    void Each_Frame(std::function<void(eng::Director&, int)> fn) { m_Each = std::move(fn); }
    /// Builds the scene `builds` times and runs it for `frames` frames.
    int Run(int frames = 600, int builds = 5) {
        eng::setLogToStderr(false);
        const char* assets = std::getenv("QB_ASSETS");
        eng::setAssetRoot(assets ? assets : QB_BENCH_ASSETS);
        eng::seedRandom(1);
        eng::HeadlessOptions options;
        options.decodePictures = true;
        eng::HeadlessBackend backend(options);
        eng::Runtime runtime(backend);
        eng::Director& d = runtime.director();
        const Build_Times built = Time_Builds(d, m_Maker, builds);
        double sum = 0, worst = 0;
        double nextTap = m_Tap_Interval;
        std::size_t tapIndex = 0;
        for (int f = 0; f < frames; ++f) {
            const double now = f / 60.0;
            if (!m_Points.empty() && now >= nextTap) {
                const eng::Vec2 p = ToWorld(d, m_Points[tapIndex++ % m_Points.size()]);
                d.queueTouch(eng::InputEvent::Kind::TouchDown, p);
                d.queueTouch(eng::InputEvent::Kind::TouchUp, p);
                nextTap += m_Tap_Interval;
            }
            if (m_Each) m_Each(d, f);
            const auto t0 = Clock::now();
            d.frame(1.0f / 60.0f);
            d.buildDrawList();
            const double ms = Ms(Clock::now() - t0);
            sum += ms;
            worst = std::max(worst, ms);
        }
        // What the running scene holds (pictures no node or member uses any more let go first).
        eng::textures().purgeUnused();
        std::printf("%-22s build %7.3f ms (worst %7.3f)   frame mean %7.4f ms   worst %7.4f ms   nodes %zu"
                    "   pictures %.1f MB\n",
                    m_Name.c_str(), built.Sum / builds, built.Worst, sum / frames, worst, eng::liveNodeCount(),
                    static_cast<double>(eng::textures().bytes()) / (1024.0 * 1024.0));
        return 0;
    }

private:
    using Clock = std::chrono::steady_clock;
    static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
    static eng::Vec2 ToWorld(eng::Director& d, eng::Vec2 p) {
        eng::Scene* s = d.runningScene();
        eng::Node* root = s ? s->rootLayer() : nullptr;
        return root ? root->toWorld(p) : p;
    }

    std::string m_Name;
    Maker m_Maker;
    double m_Tap_Interval = 0.5;
    std::vector<eng::Vec2> m_Points;
    std::function<void(eng::Director&, int)> m_Each;
};

}  // namespace qbbench

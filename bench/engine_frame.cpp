// What the scene graph costs per frame over the least work that draws the same frames.
//
// Ours: 2,000 sprites, each running forever(sequence(move by, rotate by, fade to, move back,
// fade back)) through the action manager; one frame = input, timers, actions, removals, then
// the scene traversal building the draw list (rasterisation excluded).
// Baseline: a flat array of the same 2,000 motions stepped by a hand-written loop with the same
// formulas, no scene graph and no virtual calls, handing the same quads to the same draw list.
// Also: building and destroying a scene of 200 sprites.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/action/actions.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/director/runtime.h"
#include "engine/media/texture.h"
#include "engine/scene/sprite.h"

namespace {

using namespace eng;

constexpr int kSprites = 2000;
constexpr float kDt = 1.0f / 60.0f;
// The motion cycle, in seconds per part.
constexpr float kMove = 1.0f, kTurn = 0.5f, kFade = 0.25f;

Vec2 startOf(int i) { return {20.0f + (i % 50) * 12.0f, 40.0f + (i / 50) * 26.0f}; }

struct Engine {
    HeadlessBackend backend;
    Runtime runtime{backend};
    TextureRef picture;
    Engine() {
        setLogToStderr(false);
        static const std::uint8_t px[16 * 16 * 4] = {};
        picture = textures().fromPixels("bench", px, 16, 16);
    }
};

std::unique_ptr<Scene> movingScene(const TextureRef& picture, int count) {
    auto scene = Scene::create();
    for (int i = 0; i < count; ++i) {
        auto* s = scene->addChild(Sprite::create(picture));
        s->setPosition(startOf(i));
        s->run(forever(sequence(moveBy(kMove, {30, 0}), rotateBy(kTurn, 90), fadeTo(kFade, 100),
                                moveBy(kMove, {-30, 0}), fadeTo(kFade, 255))));
    }
    return scene;
}

void BM_SceneGraphFrame(benchmark::State& state) {
    Engine e;
    Director& d = e.runtime.director();
    d.runScene(movingScene(e.picture, kSprites));
    for (int i = 0; i < 120; ++i) {  // warm up: buffers reach their steady size
        d.frame(kDt);
        d.buildDrawList();
    }
    const std::size_t before = qbbench::allocations();
    std::size_t quads = 0;
    for (auto _ : state) {
        d.frame(kDt);
        quads = d.buildDrawList().quadCount();
        benchmark::DoNotOptimize(quads);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(qbbench::allocations() - before) / static_cast<double>(state.iterations());
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_SceneGraphFrame)->Unit(benchmark::kMicrosecond);

// The same motions, computed directly.
struct Flat {
    Vec2 pos;
    float rotation = 0;
    std::uint8_t opacity = 255;
    int part = 0;
    float elapsed = 0;
    Vec2 fromPos;
    float fromRot = 0;
    std::uint8_t fromOpacity = 255;
};

void startPart(Flat& f) {
    f.elapsed = 0;
    f.fromPos = f.pos;
    f.fromRot = f.rotation;
    f.fromOpacity = f.opacity;
}

void stepFlat(Flat& f, float dt) {
    static constexpr float durations[5] = {kMove, kTurn, kFade, kMove, kFade};
    float left = dt;
    while (left > 0) {
        const float d = durations[f.part];
        f.elapsed += left;
        const bool done = f.elapsed >= d;
        const float t = done ? 1.0f : f.elapsed / d;
        switch (f.part) {
            case 0: f.pos = done ? f.fromPos + Vec2{30, 0} : f.fromPos + Vec2{30, 0} * t; break;
            case 1: f.rotation = done ? f.fromRot + 90 : f.fromRot + 90 * t; break;
            case 2: f.opacity = done ? 100 : toByte(f.fromOpacity + (100.0f - f.fromOpacity) * t); break;
            case 3: f.pos = done ? f.fromPos + Vec2{-30, 0} : f.fromPos + Vec2{-30, 0} * t; break;
            case 4: f.opacity = done ? 255 : toByte(f.fromOpacity + (255.0f - f.fromOpacity) * t); break;
        }
        if (!done) break;
        left = f.elapsed - d;
        f.part = (f.part + 1) % 5;
        startPart(f);
    }
}

void BM_FlatBaselineFrame(benchmark::State& state) {
    Engine e;
    std::vector<Flat> sprites(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        sprites[i].pos = startOf(i);
        startPart(sprites[i]);
    }
    DrawList list;
    const int tex = e.picture->id();
    const Size size = e.picture->size();
    const float uv[4] = {0, 0, 1, 1};
    auto frame = [&] {
        for (Flat& f : sprites) stepFlat(f, kDt);
        list.clear();
        for (const Flat& f : sprites) {
            // Same transform as a centred sprite: rotate about the anchor, then place.
            const float r = degToRad(f.rotation);
            const float c = std::cos(r), s = std::sin(r);
            const float ax = size.width * 0.5f, ay = size.height * 0.5f;
            Affine m{c, -s, s, c, 0, 0};
            m.tx = f.pos.x - (m.a * ax + m.c * ay);
            m.ty = f.pos.y - (m.b * ax + m.d * ay);
            const Vec2 corners[4] = {m.apply({0, 0}), m.apply({size.width, 0}), m.apply({0, size.height}),
                                     m.apply({size.width, size.height})};
            list.quad(tex, Blend::Alpha, corners, uv, {255, 255, 255, f.opacity});
        }
    };
    for (int i = 0; i < 120; ++i) frame();
    const std::size_t before = qbbench::allocations();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(list.quadCount());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(qbbench::allocations() - before) / static_cast<double>(state.iterations());
    state.counters["quads"] = static_cast<double>(list.quadCount());
}
BENCHMARK(BM_FlatBaselineFrame)->Unit(benchmark::kMicrosecond);

void BM_BuildAndDestroy200(benchmark::State& state) {
    Engine e;
    Director& d = e.runtime.director();
    for (auto _ : state) {
        d.runScene(movingScene(e.picture, 200));
        d.frame(kDt);
    }
}
BENCHMARK(BM_BuildAndDestroy200)->Unit(benchmark::kMicrosecond);

// Prints the ratio the engine costs over the baseline after the benchmarks ran.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // With repetitions: the median (not the mean, the spread or each repetition).
            if (r.run_type == Run::RT_Aggregate ? r.aggregate_name != "median" : r.repetitions > 1) continue;
            const double perIter = r.GetAdjustedRealTime();
            if (r.benchmark_name().find("SceneGraph") != std::string::npos) ours = perIter;
            if (r.benchmark_name().find("FlatBaseline") != std::string::npos) flat = perIter;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (ours > 0 && flat > 0)
            std::printf("\nscene graph / flat baseline = %.2f (target: at most 1.3)\n", ours / flat);
    }

private:
    double ours = 0, flat = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

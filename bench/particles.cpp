// What a thousand live particles cost a frame: stepping them and handing them to the draw list
// (rasterisation excluded). One frame is the director's whole frame (timers, actions, removals)
// plus the scene traversal that builds the draw list. Target: well under a millisecond.
//
// Cases: a free-mode gravity emitter under a moved and turned parent (every particle keeps its
// own emission frame: the dearest path) and a grouped radial one. Also counts heap allocations
// per steady frame (expected: none).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/director/runtime.h"
#include "engine/fx/emitter.h"
#include "engine/media/texture.h"

namespace {

using namespace eng;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kParticles = 1000;

std::shared_ptr<ParticleDef> definition(EmitterMode mode) {
    auto def = std::make_shared<ParticleDef>();
    def->name = "bench.plist";
    def->textureFile = "bench-dot";
    EmitterSettings& s = def->settings;
    s.mode = mode;
    s.maxParticles = kParticles;
    s.duration = -1;
    s.life = {2.0f, 0.5f};
    s.emissionRate = kParticles;  // twice what dies: the pool stays full
    s.angle = {90, 180};
    s.sourceVariance = {40, 10};
    s.startSize = {30, 10};
    s.endSize = {8, 4};
    s.startSpin = {0, 180};
    s.endSpin = {360, 180};
    s.startColor = {1, 0.8f, 0.2f, 1};
    s.startColorVariance = {0, 0.2f, 0.2f, 0};
    s.endColor = {1, 0.2f, 0.1f, 0};
    s.blend = Blend::Additive;
    s.speed = {200, 80};
    s.gravity = {0, -300};
    s.radialAccel = {20, 10};
    s.tangentialAccel = {30, 20};
    s.startRadius = {200, 40};
    s.endRadius = {10, 5};
    s.turnRate = {90, 30};
    return def;
}

struct Engine {
    HeadlessBackend backend;
    Runtime runtime{backend};
    TextureRef picture;
    Engine() {
        setLogToStderr(false);
        static const std::uint8_t px[16 * 16 * 4] = {};
        picture = textures().fromPixels("bench-dot", px, 16, 16);  // the emitter finds it by name
    }
};

void runParticles(benchmark::State& state, EmitterMode mode, PositionType type) {
    Engine e;
    Director& d = e.runtime.director();
    auto scene = Scene::create();
    Node* parent = scene->addChild(Node::create());
    parent->setPosition(320, 400);
    parent->setRotation(20);
    parent->setScale(-1.2f, 1.2f);
    Emitter* emitter = parent->addChild(Emitter::create(definition(mode)));
    emitter->setPositionType(type);
    d.runScene(std::move(scene));
    // Warm up: the pool fills and the draw list's buffers reach their steady size.
    for (int i = 0; i < 240; ++i) {
        emitter->setPositionX(static_cast<float>(i % 60));  // a moving emitter
        d.frame(kDt);
        d.buildDrawList();
    }
    std::size_t live = 0, minLive = static_cast<std::size_t>(-1);
    std::size_t vertices = 0;
    int i = 0;
    const std::size_t before = qbbench::allocations();
    for (auto _ : state) {
        emitter->setPositionX(static_cast<float>(++i % 60));
        d.frame(kDt);
        vertices = d.buildDrawList().vertices().size();
        live = emitter->particleCount();
        if (live < minLive) minLive = live;
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(qbbench::allocations() - before) / static_cast<double>(state.iterations());
    state.counters["live_min"] = static_cast<double>(minLive);
    state.counters["vertices"] = static_cast<double>(vertices);
}

void BM_FreeGravity1000(benchmark::State& state) {
    runParticles(state, EmitterMode::Gravity, PositionType::Free);
}
void BM_GroupedRadial1000(benchmark::State& state) {
    runParticles(state, EmitterMode::Radial, PositionType::Grouped);
}
BENCHMARK(BM_FreeGravity1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroupedRadial1000)->Unit(benchmark::kMicrosecond);

class FrameCostReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto allocs = r.counters.find("allocs_per_frame");
            const double perFrame = allocs != r.counters.end() ? allocs->second.value : -1.0;
            m_lines.push_back(r.benchmark_name() + ": mean frame cost " +
                              std::to_string(r.GetAdjustedRealTime()) + " us, allocations per frame " +
                              std::to_string(perFrame));
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const auto& l : m_lines) std::printf("%s\n", l.c_str());
        std::printf("target: well under 1000 us a frame for 1,000 live particles\n");
    }

private:
    std::vector<std::string> m_lines;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FrameCostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

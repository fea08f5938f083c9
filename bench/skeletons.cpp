// What sixty-four instances of one skeleton cost a frame, all visible and animated: posing them
// and handing their attachments to the draw list (rasterisation excluded), inside the
// director's whole frame. The skeleton is a standing figure of seven bones and seven
// attachments with rotate, translate and scale timelines, as the game's characters are.
// Also counts heap allocations per steady frame (expected: none), and what building the 64
// nodes costs once the skeleton is parsed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/director/runtime.h"
#include "engine/fx/skeleton_data.h"
#include "engine/fx/skeleton_node.h"
#include "engine/media/texture.h"

namespace {

using namespace eng;

// The fixed step handed to every frame. Animation time advances by this amount however long a
// frame really takes, so the sequence of poses does not depend on the machine's speed.
constexpr float kDt = 1.0f / 60.0f;
// Fills the grid of eight columns and eight rows laid out in crowd. The number in the benchmarks'
// names is plain text and does not follow this constant.
constexpr int kInstances = 64;

// The page name and its 512 by 256 size must agree with the texture the Engine constructor
// registers, because the page is found by name. All four regions lie inside that size; the lowest,
// lids, ends at y 204 + 40 = 244.
const char* kAtlas = R"(
bench-figure.png
size: 512,256
format: RGBA8888
filter: Linear,Linear
repeat: none
head
  rotate: false
  xy: 2, 2
  size: 200, 200
  orig: 200, 200
  offset: 0, 0
  index: -1
body
  rotate: false
  xy: 204, 2
  size: 150, 150
  orig: 150, 150
  offset: 0, 0
  index: -1
limb
  rotate: true
  xy: 356, 2
  size: 92, 36
  orig: 92, 36
  offset: 0, 0
  index: -1
lids
  rotate: false
  xy: 2, 204
  size: 120, 40
  orig: 120, 40
  offset: 0, 0
  index: -1
)";

// Slots are listed from back to front, so arm_r goes behind the body and the lids go over the
// head. Every timeline in Happy that moves a bone begins and ends on the same value, 1.2 s apart,
// so the loop closes without a jump. The lids start with zero alpha and their stepped keys show
// them only from 0.5 s to 0.65 s, a blink.
const char* kJson = R"({
  "skeleton": { "width": 240, "height": 330 },
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "y": 60, "length": 80 },
    { "name": "leg_l", "parent": "root", "x": -32, "y": 60 },
    { "name": "leg_r", "parent": "root", "x": 32, "y": 60 },
    { "name": "arm_l", "parent": "body", "x": -58, "y": 70 },
    { "name": "arm_r", "parent": "body", "x": 58, "y": 70 },
    { "name": "head", "parent": "body", "y": 110, "length": 60 }
  ],
  "slots": [
    { "name": "leg_l", "bone": "leg_l", "attachment": "limb" },
    { "name": "leg_r", "bone": "leg_r", "attachment": "limb" },
    { "name": "arm_r", "bone": "arm_r", "attachment": "limb" },
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "arm_l", "bone": "arm_l", "attachment": "limb" },
    { "name": "head", "bone": "head", "attachment": "head" },
    { "name": "lids", "bone": "head", "attachment": "lids", "color": "ffffff00" }
  ],
  "skins": { "default": {
    "leg_l": { "limb": { "y": -32, "width": 36, "height": 92 } },
    "leg_r": { "limb": { "y": -32, "width": 36, "height": 92 } },
    "arm_r": { "limb": { "y": -40, "width": 36, "height": 92 } },
    "body": { "body": { "y": 40, "width": 150, "height": 150 } },
    "arm_l": { "limb": { "y": -40, "width": 36, "height": 92 } },
    "head": { "head": { "y": 40, "width": 200, "height": 200 } },
    "lids": { "lids": { "y": 60, "width": 120, "height": 40 } }
  } },
  "animations": {
    "Happy": {
      "bones": {
        "root": { "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 0.3, "x": 0, "y": 28 },
                                 { "time": 0.6, "x": 0, "y": 0 }, { "time": 0.9, "x": 0, "y": 28 },
                                 { "time": 1.2, "x": 0, "y": 0 } ] },
        "body": { "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 0.6, "x": 1.02, "y": 1.05 },
                             { "time": 1.2, "x": 1, "y": 1 } ] },
        "arm_l": { "rotate": [ { "time": 0, "angle": -140 }, { "time": 0.3, "angle": -160 },
                               { "time": 0.6, "angle": -140 }, { "time": 0.9, "angle": -160 },
                               { "time": 1.2, "angle": -140 } ] },
        "arm_r": { "rotate": [ { "time": 0, "angle": 140 }, { "time": 0.3, "angle": 160 },
                               { "time": 0.6, "angle": 140 }, { "time": 0.9, "angle": 160 },
                               { "time": 1.2, "angle": 140 } ] },
        "head": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.3, "angle": 6 },
                              { "time": 0.9, "angle": -6 }, { "time": 1.2, "angle": 0 } ] },
        "leg_l": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.6, "angle": -15 },
                               { "time": 1.2, "angle": 0 } ] },
        "leg_r": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.6, "angle": 15 },
                               { "time": 1.2, "angle": 0 } ] }
      },
      "slots": {
        "lids": { "color": [ { "time": 0, "color": "ffffff00", "curve": "stepped" },
                             { "time": 0.5, "color": "ffffffff", "curve": "stepped" },
                             { "time": 0.65, "color": "ffffff00" } ] }
      }
    }
  }
})";

// Member order matters: runtime is built on backend, so backend must be declared first, and it is
// then destroyed after it. The skeleton is parsed as a member initialiser, before the constructor
// body registers the page.
struct Engine {
    HeadlessBackend backend;
    Runtime runtime{backend};
    TextureRef page;
    std::shared_ptr<const SkeletonData> data = parseSkeleton("bench-figure", kJson, kAtlas);
    Engine() {
        setLogToStderr(false);
        const std::vector<std::uint8_t> px(512 * 256 * 4, 255);
        page = textures().fromPixels("bench-figure.png", px.data(), 512, 256);  // found by its name
    }
};

// Builds one scene of figures that all receive the same parsed data, so calling this repeatedly
// never parses again.
std::unique_ptr<Scene> crowd(const Engine& e) {
    auto scene = Scene::create();
    for (int i = 0; i < kInstances; ++i) {
        auto* s = scene->addChild(std::make_unique<SkeletonNode>(e.data));
        // Column is i % 8 and row is i / 8: figure 10 stands in column 2, row 1, at (200, 190).
        s->setPosition(40.0f + (i % 8) * 80.0f, 60.0f + (i / 8) * 130.0f);
        s->setScale(i % 2 ? -0.5f : 0.5f, 0.5f);  // half of them mirrored
        s->setAnimation(0, "Happy", true);
        // Must follow setAnimation, as there is no track to advance before it. From figure 33 on
        // the offset passes the 1.2 s loop (33 * 0.037 = 1.221) and wraps round, which relies on
        // the animation being set to loop.
        s->step(i * 0.037f);  // out of step with each other
    }
    return scene;
}

// Measures the steady state: the crowd is built and warmed up outside the timed loop, so only
// whole frames and their draw lists are timed.
void BM_SixtyFourSkeletons(benchmark::State& state) {
    Engine e;
    Director& d = e.runtime.director();
    d.runScene(crowd(e));
    // 120 frames are 2 s, more than one full loop of Happy, so every figure has passed all its
    // keys, and buffers that grow on first use have grown, before counting starts.
    for (int i = 0; i < 120; ++i) {
        d.frame(kDt);
        d.buildDrawList();
    }
    std::size_t quads = 0;
    // Read after the warm-up, so that building the scene does not count towards the frames.
    const std::size_t before = qbbench::allocations();
    for (auto _ : state) {
        d.frame(kDt);
        // Four vertices make a quad. The value is overwritten each time, so the counter reports
        // the last frame, not a mean.
        quads = d.buildDrawList().vertices().size() / 4;
        benchmark::DoNotOptimize(quads);
    }
    // A mean over the timed frames: 640 allocations in 320 iterations would show as 2. A single
    // stray allocation therefore gives a small fraction rather than zero.
    state.counters["allocs_per_frame"] =
        static_cast<double>(qbbench::allocations() - before) / static_cast<double>(state.iterations());
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_SixtyFourSkeletons)->Unit(benchmark::kMicrosecond);

// The engine and the parse stay outside the loop. Each iteration times building the nodes, handing
// the scene to the director and its first frame, so the figure is more than construction alone.
void BM_Build64(benchmark::State& state) {
    Engine e;
    Director& d = e.runtime.director();
    for (auto _ : state) {
        d.runScene(crowd(e));
        d.frame(kDt);
    }
}
BENCHMARK(BM_Build64)->Unit(benchmark::kMicrosecond);

// Prints the usual console table, and gathers a one-line summary of each run to print together at
// the end.
class FrameCostReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto allocs = r.counters.find("allocs_per_frame");
            // The adjusted time is per iteration in the run's own unit. The "us" added below is
            // fixed text, so every benchmark here has to be registered in microseconds.
            std::string line = r.benchmark_name() + ": mean " + std::to_string(r.GetAdjustedRealTime());
            line += " us";
            // Only the steady-frame benchmark sets this counter; the build benchmark's line ends
            // after its time.
            if (allocs != r.counters.end())
                line += ", allocations per frame " + std::to_string(allocs->second.value);
            m_lines.push_back(line);
        }
    }
    // Called once after the last run, which puts the summaries below the finished table.
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n");
        for (const auto& l : m_lines) std::printf("%s\n", l.c_str());
    }

private:
    std::vector<std::string> m_lines;
};

}  // namespace

// Written out instead of using the library's ready-made main, because the custom reporter has to
// be passed to the run.
int main(int argc, char** argv) {
    // Comes first because it reads the library's command-line flags, such as the filter, which
    // decide what runs.
    benchmark::Initialize(&argc, argv);
    FrameCostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

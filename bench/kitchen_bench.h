// Measures one kitchen scene played from start to end: the build (five times), every frame of
// a whole play that a script of touches drives (the desktop program's script commands: wait,
// tap, down, move, up, drag; points in design units of the scene's root layer), and the bytes
// of the pictures the scene holds (decoded RGBA, counted as the backend decodes and releases
// them). Frames cost input, timers, actions and the draw-list traversal; rasterisation is not
// counted.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>

#include "bench/scene_bench.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/director/runtime.h"
#include "engine/media/image_provider.h"
#include "engine/scene/layer.h"

namespace qbbench {

/// Passes every call to the backend's provider and keeps the bytes of what is decoded.
class Counting_Images : public eng::ImageProvider {
public:
    explicit Counting_Images(eng::ImageProvider& inner) : m_Inner(inner) {}
    eng::ImageInfo loadImage(const std::string& path) override { return Count(m_Inner.loadImage(path)); }
    eng::ImageInfo renderText(const eng::TextSpec& request) override { return Count(m_Inner.renderText(request)); }
    eng::ImageInfo fromPixels(const std::uint8_t* rgba, int width, int height) override {
        return Count(m_Inner.fromPixels(rgba, width, height));
    }
    eng::ImageInfo decodeImage(const std::uint8_t* data, std::size_t size) override {
        return Count(m_Inner.decodeImage(data, size));
    }
    void release(int id) override {
        const auto it = m_Sizes.find(id);
        if (it != m_Sizes.end()) {
            m_Bytes -= it->second;
            m_Sizes.erase(it);
        }
        m_Inner.release(id);
    }
    std::size_t Bytes() const { return m_Bytes; }
    std::size_t Peak() const { return m_Peak; }

private:
    eng::ImageInfo Count(eng::ImageInfo info) {
        if (info.id != 0) {
            const std::size_t bytes = static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4;
            m_Sizes[info.id] = bytes;
            m_Bytes += bytes;
            m_Peak = std::max(m_Peak, m_Bytes);
        }
        return info;
    }
    eng::ImageProvider& m_Inner;
    std::unordered_map<int, std::size_t> m_Sizes;
    std::size_t m_Bytes = 0, m_Peak = 0;
};

class Kitchen_Bench {
public:
    using Maker = std::unique_ptr<eng::Scene> (*)();

    Kitchen_Bench(std::string name, Maker maker, std::string script)
        : m_Name(std::move(name)), m_Maker(maker), m_Script(std::move(script)) {}

    /// Called with the scene's root layer once the play is over (to say how far it got).
    void At_End(std::function<void(eng::Node*)> fn) { m_At_End = std::move(fn); }

    int Run(int builds = 5) {
        eng::setLogToStderr(false);
        const char* assets = std::getenv("QB_ASSETS");
        eng::setAssetRoot(assets ? assets : QB_BENCH_ASSETS);
        eng::seedRandom(1);
        // Pictures decoded in full as they load, as a window does (see scene_bench.h).
        eng::HeadlessOptions options;
        options.decodePictures = true;
        eng::HeadlessBackend backend(options);
        eng::Runtime runtime(backend);
        Counting_Images images(backend.images());
        eng::setImageProvider(&images);
        eng::Director& d = runtime.director();
        const Build_Times built = Time_Builds(d, m_Maker, builds);
        Play(d);
        if (m_At_End && d.runningScene()) m_At_End(d.runningScene()->rootLayer());
        std::printf("%-14s build %7.3f ms (worst %7.3f)   frame mean %7.4f ms   worst %7.4f ms (at %.2f s)   %d frames\n",
                    m_Name.c_str(), built.Sum / builds, built.Worst, m_Sum / m_Frames, m_Worst, m_Worst_Frame / 60.0,
                    m_Frames);
        std::printf("%-14s pictures held %6.1f MB (peak %6.1f MB)   nodes %zu   script %s\n", m_Name.c_str(),
                    static_cast<double>(images.Bytes()) / 1048576.0, static_cast<double>(images.Peak()) / 1048576.0,
                    eng::liveNodeCount(), m_Bad_Line ? "BROKEN" : "played");
        eng::setImageProvider(&backend.images());
        return m_Bad_Line ? 1 : 0;
    }

private:
    using Clock = std::chrono::steady_clock;
    static double Ms(Clock::duration t) { return std::chrono::duration<double, std::milli>(t).count(); }

    void Frame(eng::Director& d) {
        const auto t0 = Clock::now();
        d.frame(1.0f / 60.0f);
        d.buildDrawList();
        const double ms = Ms(Clock::now() - t0);
        m_Sum += ms;
        if (ms > m_Worst) {
            m_Worst = ms;
            m_Worst_Frame = m_Frames;
        }
        ++m_Frames;
    }
    void Touch(eng::Director& d, eng::InputEvent::Kind kind, eng::Vec2 p) {
        eng::Scene* s = d.runningScene();
        eng::Node* root = s ? s->rootLayer() : nullptr;
        d.queueTouch(kind, root ? root->toWorld(p) : p);
        Frame(d);
    }
    void Play(eng::Director& d) {
        using K = eng::InputEvent::Kind;
        std::istringstream lines(m_Script);
        std::string line;
        while (std::getline(lines, line)) {
            line = line.substr(0, line.find('#'));
            std::istringstream in(line);
            std::string cmd;
            if (!(in >> cmd)) continue;
            float x = 0, y = 0, x2 = 0, y2 = 0, s = 0;
            if (cmd == "wait" && in >> s) {
                for (int i = static_cast<int>(std::lround(s * 60)); i > 0; --i) Frame(d);
            } else if ((cmd == "tap" || cmd == "down" || cmd == "move" || cmd == "up") && in >> x >> y) {
                if (cmd == "tap" || cmd == "down") Touch(d, K::TouchDown, {x, y});
                if (cmd == "move") Touch(d, K::TouchMove, {x, y});
                if (cmd == "tap" || cmd == "up") Touch(d, K::TouchUp, {x, y});
            } else if (cmd == "drag" && in >> x >> y >> x2 >> y2 >> s) {
                Touch(d, K::TouchDown, {x, y});
                const int n = std::max(1, static_cast<int>(std::lround(s * 60)));
                for (int i = 1; i <= n; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(n);
                    Touch(d, K::TouchMove, {x + (x2 - x) * t, y + (y2 - y) * t});
                }
                Touch(d, K::TouchUp, {x2, y2});
            } else {
                std::fprintf(stderr, "%s: cannot read \"%s\"\n", m_Name.c_str(), line.c_str());
                m_Bad_Line = true;
            }
        }
    }

    std::string m_Name;
    Maker m_Maker;
    std::string m_Script;
    std::function<void(eng::Node*)> m_At_End;
    double m_Sum = 0, m_Worst = 0;
    int m_Frames = 0;
    int m_Worst_Frame = 0;
    bool m_Bad_Line = false;
};

}  // namespace qbbench

// Shared set-up of the widget tests: a headless engine running one plain layer, a throw-away
// asset folder with a few pictures, and helpers to read what the frame draws.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/media/draw_list.h"
#include "engine/scene/layer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_assets.h"

namespace qbtest {

class WidgetFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        assets->picture("btn.png", 100, 60, {200, 80, 40, 255});
        assets->picture("btn_down.png", 100, 60, {40, 80, 200, 255});
        assets->picture("bar.png", 200, 40, {0, 200, 0, 255});
        assets->picture("frame.png", 300, 60, {90, 90, 90, 255});
        layer = runLayer<eng::Layer>();
    }
    void TearDown() override {
        assets.reset();
        EngineFixture::TearDown();
    }

    /// The corners of every quad drawn with `texture`, in design units (4 per quad).
    std::vector<eng::Vertex> verticesOf(int texture) {
        const eng::DrawList& list = director().buildDrawList();
        std::vector<eng::Vertex> out;
        for (const eng::DrawCommand& c : list.commands()) {
            if (c.kind != eng::DrawCommand::Kind::Triangles || c.texture != texture) continue;
            std::vector<bool> seen(list.vertices().size(), false);
            for (std::uint32_t i = c.first; i < c.first + c.count; ++i) {
                const std::uint32_t v = list.indices()[i];
                if (!seen[v]) out.push_back(list.vertices()[v]);
                seen[v] = true;
            }
        }
        return out;
    }

    /// The bounding rectangle of some vertices.
    static eng::Rect boundsOf(const std::vector<eng::Vertex>& vs) {
        if (vs.empty()) return {};
        float x0 = vs[0].x, x1 = vs[0].x, y0 = vs[0].y, y1 = vs[0].y;
        for (const eng::Vertex& v : vs) {
            x0 = std::min(x0, v.x); x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y); y1 = std::max(y1, v.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    std::unique_ptr<TempAssets> assets;
    eng::Layer* layer = nullptr;
};

/// A layer that claims every touch and notes what it hears ("b", "m", "e").
class Backdrop : public eng::Layer {
public:
    std::string heard;
    Backdrop() {
        eng::TouchListener l;
        l.onBegan = [this](const eng::Touch&) { heard += 'b'; return true; };
        l.onMoved = [this](const eng::Touch&) { heard += 'm'; };
        l.onEnded = [this](const eng::Touch&) { heard += 'e'; };
        listen(std::move(l));
    }
};

}  // namespace qbtest

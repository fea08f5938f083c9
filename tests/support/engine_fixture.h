// The fixture every behaviour test uses: a fresh engine on the headless backend (virtual
// clock, recording audio, no window) with the trace and the log captured. Drive it with
// touches, keys, tilts and time; points are design units of the running scene's root layer
// (the point that a sprite placed at (x, y) in that layer sees), like the desktop program's
// scripts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backend/headless/headless_backend.h"
#include "engine/director/runtime.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace qbtest {

/// The first node called `name` in `under`'s subtree (depth first, `under` itself included).
eng::Node* Find_Named(const eng::Node* under, const std::string& name);

/// `n` as an N, or a failure of the running test (thrown, so a missing node never crashes it).
template <class N>
N* Expect_Node(eng::Node* n, const std::string& what) {
    N* typed = dynamic_cast<N*>(n);
    if (!typed) {
        ADD_FAILURE() << (n ? "not of the expected class: " : "no node named ") << what;
        throw std::runtime_error("missing node " + what);
    }
    return typed;
}

struct TraceLine {
    double t;
    std::string ev;
    nlohmann::json fields;
};

class EngineFixture : public ::testing::Test {
protected:
    /// Override before SetUp runs (in the derived constructor) to change the simulated device.
    eng::HeadlessOptions options;

    void SetUp() override;
    void TearDown() override;

    eng::Director& director() { return m_runtime->director(); }
    eng::HeadlessBackend& backend() { return *m_backend; }
    eng::RecordingAudio& audio() { return m_backend->recording(); }
    eng::Scene* scene() { return director().runningScene(); }
    /// The running scene's first child (its root layer), or the scene itself.
    eng::Node* root();

    /// Runs `scene` at once and advances one frame.
    void run(std::unique_ptr<eng::Scene> scene);
    /// Builds a scene holding one layer and runs it; returns the layer.
    template <class L, class... A>
    L* runLayer(A&&... args) {
        auto s = eng::Scene::create();
        L* layer = s->addChild(std::make_unique<L>(std::forward<A>(args)...));
        run(std::move(s));
        return layer;
    }

    /// Advances whole frames of 1/60 s until `seconds` have passed (at least one frame).
    void advance(double seconds);
    void frames(int n);

    void down(eng::Vec2 p);
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    /// down, one frame, up, one frame.
    void tap(eng::Vec2 p);
    /// down at a, moves over `seconds` to b (a frame per step), up at b.
    void drag(eng::Vec2 a, eng::Vec2 b, double seconds = 0.3);
    void back();
    void tilt(double x, double y, double z);

    /// Everything traced since SetUp (or clearTrace).
    const std::vector<TraceLine>& trace() const { return m_trace; }
    std::vector<TraceLine> traced(const std::string& ev) const;
    void clearTrace() { m_trace.clear(); }
    /// Log lines since SetUp.
    const std::vector<std::string>& logLines() const { return m_log; }
    bool logged(const std::string& fragment) const;

    /// Where a node's anchor lies, in the root layer's units (what tap() takes).
    eng::Vec2 At(const eng::Node* n);
    void Tap_On(const eng::Node* n) { tap(At(n)); }

    /// The first node in the running scene (depth first) with this name / tag.
    eng::Node* findByName(const std::string& name) const;
    eng::Node* findByTag(int tag) const;
    /// The node the scene names `name`, as an N; the test fails when there is none.
    template <class N = eng::Sprite>
    N* Find(const std::string& name) const {
        return Expect_Node<N>(findByName(name), name);
    }
    /// The same, looked for in `under`'s subtree only.
    template <class N = eng::Sprite>
    N* Find(const eng::Node* under, const std::string& name) const {
        return Expect_Node<N>(Find_Named(under, name), name);
    }

private:
    eng::Vec2 toDesign(eng::Vec2 rootPoint);

    std::unique_ptr<eng::HeadlessBackend> m_backend;
    std::unique_ptr<eng::Runtime> m_runtime;
    std::vector<TraceLine> m_trace;
    std::vector<std::string> m_log;
    int m_logListener = 0;
};

/// The engine fixture with one plain node already in a running scene (for tests of what runs
/// on a node: actions, timers).
class NodeFixture : public EngineFixture {
protected:
    eng::Node* node = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        auto s = eng::Scene::create();
        node = s->addChild(eng::Node::create());
        run(std::move(s));
    }
};

}  // namespace qbtest

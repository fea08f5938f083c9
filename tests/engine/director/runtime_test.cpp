// A runtime owns the engine's state: whatever one runtime left in the registries and caches,
// the next one starts from nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/director/runtime.h"
#include "engine/fx/particle_file.h"
#include "engine/fx/skeleton_data.h"
#include "engine/input/dispatcher.h"
#include "engine/time/scheduler.h"
#include "engine/physics/outline_loader.h"
#include "engine/scene/layer.h"

namespace {

using namespace eng;

// Fills the engine's shared registries and caches under one runtime, lets it be destroyed, then
// checks that a second one finds them at their defaults. The fixture's listener collects log lines
// across both runtimes, so a test can count what each of them logged.
class Runtimes : public ::testing::Test {
protected:
    std::vector<std::string> log;
    int listener = 0;

    void SetUp() override {
        const char* assets = std::getenv("QB_ASSETS");
        setAssetRoot(assets ? assets : "assets");
        setLogToStderr(false);
        listener = addLogListener([this](std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be removed before the fixture is
        // destroyed.
        removeLogListener(listener);
        setLogToStderr(true);
    }
    int lines(const std::string& text) const {
        int n = 0;
        for (const std::string& l : log) n += l == text;
        return n;
    }
};

TEST_F(Runtimes, ANewRuntimeStartsWithEveryRegistryAndCacheEmpty) {
    // Held outside the block so that the first runtime's objects outlive it: a new object then
    // cannot reuse their address, and differing pointers prove a fresh read.
    std::shared_ptr<const ParticleDef> particles;
    std::shared_ptr<const SkeletonData> skeleton;
    {
        // Declared before the runtime that uses it, so it is destroyed after it.
        HeadlessBackend backend;
        Runtime first(backend);
        particles = particleFile("ABCD_Popit_Click.plist");
        skeleton = skeletonData("1");
        ASSERT_NE(particles, nullptr);
        ASSERT_NE(skeleton, nullptr);
        ASSERT_TRUE(bodyOutlines().addFile("Pop_Item_Plist.plist"));
        bodyOutlines().setPixelsPerMetre(64);
        logOnce("TEST:once", "TEST: once");
        events().setEnabled(false);
        events().setAccelerometerEnabled(true);
        auto s = Scene::create();
        // Still pending when the runtime ends: 120 frames of 1/60 s are 2 s of the 100, so the
        // scheduler has something to clear.
        s->addChild(Node::create())->scheduleOnce("late", 100.0f, [] {});
        first.director().runScene(std::move(s));
        for (int i = 0; i < 120; ++i) first.director().frame(1.0f / 60.0f);
    }

    HeadlessBackend backend;
    Runtime second(backend);
    EXPECT_NE(particleFile("ABCD_Popit_Click.plist").get(), particles.get()) << "read afresh";
    EXPECT_NE(skeletonData("1").get(), skeleton.get()) << "read afresh";
    EXPECT_EQ(bodyOutlines().shapeCount(), 0u);
    EXPECT_EQ(bodyOutlines().pixelsPerMetre(), kPixelsPerMetre);
    logOnce("TEST:once", "TEST: once");
    // One line from each runtime; a count of 1 would mean the once-only key had survived.
    EXPECT_EQ(lines("TEST: once"), 2) << "a new runtime logs a once-only line again";
    EXPECT_TRUE(events().isEnabled());
    EXPECT_FALSE(events().accelerometerEnabled());
    EXPECT_EQ(scheduler().size(), 0u);

    // And its timers count from its own first frame.
    auto s = Scene::create();
    int fired = 0;
    s->addChild(Node::create())->scheduleOnce("now", 0.0f, [&] { ++fired; });
    second.director().runScene(std::move(s));
    second.director().frame(1.0f / 60.0f);
    // A zero delay is due on the very first frame, and fires once.
    EXPECT_EQ(fired, 1);
}

}  // namespace

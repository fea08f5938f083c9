/*
 * Runs the game's shared effect helpers and checks what they leave behind: sounds played, nodes
 * added or gone, scale, picture and clock text. Helpers that act on nodes get the fixture's layer,
 * which belongs to a scene that is already running. A test then moves time on with advance or
 * frames and reads the nodes and the audio record, so the order of calls and the seconds passed
 * decide what it sees.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/globals.h"
#include "common/effects.h"
#include "engine/fx/emitter.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace eng;

class Effects : public qbtest::GameFixture {
protected:
    Layer* layer = nullptr;
    void SetUp() override {
        // The base fixture is set up before the scene is made and run.
        GameFixture::SetUp();
        auto scene = Scene::create();
        // Keeps a plain pointer to the child; the scene is handed to run just after, so the layer
        // lives only as long as that scene.
        layer = scene->addChild(Layer::create());
        run(std::move(scene));
    }
};

TEST_F(Effects, PraiseIsOneOfTheFiveVoices) {
    for (int i = 0; i < 20; ++i) game::Appriciation();
    for (const auto& e : audio().effects()) EXPECT_EQ(e.file.rfind("Appriciation_", 0), 0u) << e.file;
    // Without this count the loop above would also pass if nothing had been played.
    EXPECT_EQ(audio().effects().size(), 20u);
}

TEST_F(Effects, ABurstStartsAfterItsDelayWithItsSoundAndRemovesItself) {
    game::Particle(layer, {100, 200}, 0.2f, false, 2);
    ASSERT_EQ(layer->childCount(), 1u);
    auto* e = dynamic_cast<Emitter*>(layer->childAt(0));
    ASSERT_NE(e, nullptr);
    // The burst removes itself, after which e must not be used; the handle can still be asked and
    // then gives null.
    NodeHandle<Emitter> h = e->handle<Emitter>();
    EXPECT_FALSE(e->isActive()) << "stopped until its delay is over";
    advance(0.3);
    EXPECT_EQ(e->position(), Vec2(100, 200));
    EXPECT_EQ(audio().countPlayed("tool_particle.mp3"), 1);
    EXPECT_GT(e->particleCount(), 0u);
    // It goes with its last particle, as every one-shot burst does.
    const auto& life = e->settings().life;
    // The whole life is the 0.2 s delay, the emission and the longest particle life; 0.3 s have
    // already passed, and two frames at 60 per second are added as slack.
    advance(0.2 + e->duration() + life.base + std::fabs(life.variance) - 0.3 + 2.0 / 60);
    EXPECT_EQ(h.get(), nullptr);
}

TEST_F(Effects, ParticleUsePlaysTheChosenSoundAndStays) {
    Emitter* e = game::Particle_Use(layer, "Tool_Complete.plist", 0.1f, {50, 60}, 1, 2);
    advance(5.0);
    EXPECT_EQ(audio().countPlayed("cheer sound.ogg"), 1);
    EXPECT_EQ(layer->childCount(), 1u);
    EXPECT_EQ(e->z(), 1);
}

TEST_F(Effects, ScaleInOutSqueezesByAnAbsoluteAmount) {
    Node* n = layer->addChild(Node::create());
    n->setScale(0.4f, 1.2f);
    game::Scale_In_out(n, 0.0f, 1);
    advance(0.32);
    // Both axes lose 0.08: 0.4 becomes 0.32 and 1.2 becomes 1.12. A proportional squeeze would
    // have taken 1.2 to 0.96.
    EXPECT_NEAR(n->scaleX(), 0.32f, 0.01f);
    EXPECT_NEAR(n->scaleY(), 1.12f, 0.01f);
    advance(0.4);
    EXPECT_FLOAT_EQ(n->scaleX(), 0.4f);
    EXPECT_EQ(n->runningActionCount(), 0);
}

TEST_F(Effects, FrameAnimationSkipsMissingFramesAndAnEmptyOneKeepsThePicture) {
    qbtest::TempAssets assets;
    assets.picture("Anim_1.png", 10, 10);
    assets.picture("Anim_3.png", 30, 30);
    assets.picture("Still.png", 5, 5);
    Sprite* s = layer->addChild(Sprite::create("Still.png"));
    game::Frame_Animation_WO_SOUND(s, 0, 5, 1, "Anim_", 1, 0.1f);  // first > last: nothing
    EXPECT_EQ(s->runningActionCount(), 0);
    // Anim_2.png was never created, so the run from 1 to 3 has to step over the gap and still end
    // on Anim_3.png.
    game::Frame_Animation_WO_SOUND(s, 0, 1, 3, "Anim_", 1, 0.1f);
    advance(1.0);
    EXPECT_EQ(s->pictureName(), "Anim_3.png");
    game::Reverse_Frame_Animation(s, 0, 1, 3, "Anim_", 1, 0.1f);
    advance(1.0);
    EXPECT_EQ(s->pictureName(), "Anim_1.png");
}

TEST_F(Effects, ThePhoneClockCountsOnFromTheSharedMinute) {
    game::_Timer = 58;
    game::Mbl_Object(layer, "Common_Wifi_1_", "Bar.png", "12:00", "Icon.png", {0, 0}, {0, 0}, {10, 10}, {0, 0});
    Label* clock = nullptr;
    // Keeps the last label among the children, so the clock must come after any other label on the
    // layer.
    for (std::size_t i = 0; i < layer->childCount(); ++i)
        if (auto* l = dynamic_cast<Label*>(layer->childAt(i))) clock = l;
    ASSERT_NE(clock, nullptr);
    frames(1);
    EXPECT_EQ(clock->string(), "12:58");
    advance(1.0);
    EXPECT_EQ(clock->string(), "12:59");
    advance(1.0);
    // After 59 the minute goes to 01, not 00, and the hour stays at 12.
    EXPECT_EQ(clock->string(), "12:01");
    EXPECT_EQ(clock->color(), (Color3{196, 183, 167}));
}

}  // namespace

// Frame animations on a sprite: the order frames show in, the last frame kept, missing files
// shown as placeholders, and an animation without frames that never runs (however often it is
// repeated).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/action/frame_animation.h"
#include "engine/media/placeholder.h"
#include "engine/scene/sprite.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace eng;

// Plays numbered picture files on a sprite and checks which pictures it shows, in what order and
// at what size. The fixture writes small pictures of different sizes, leaving out number 3, and
// puts a sprite showing Start.png into the running scene. Tests build a FrameAnimation, turn it
// into an action with animate, run it on that sprite and then step frames, sampling the picture
// name after each one. Start.png is not part of the animations, so seeing it at the end means that
// no frame was ever shown.
class FrameAnimations : public qbtest::EngineFixture {
protected:
    std::unique_ptr<qbtest::TempAssets> assets;
    // Owned by the scene that SetUp hands to run; this is only a way to reach it.
    Sprite* sprite = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<qbtest::TempAssets>();
        assets->picture("Start.png", 5, 5);
        // Frame 3 is missing on purpose; each frame has its own size.
        assets->picture("F_1.png", 10, 11);
        assets->picture("F_2.png", 20, 21);
        assets->picture("F_4.png", 40, 41);
        auto scene = Scene::create();
        sprite = scene->addChild(Sprite::create("Start.png"));
        run(std::move(scene));
    }
    void TearDown() override {
        // The engine goes down before the temporary pictures do, the reverse of SetUp, so the
        // files outlast whatever may still use them.
        EngineFixture::TearDown();
        assets.reset();
    }

    // The pictures the sprite shows, now and at each change over `seconds`.
    std::vector<std::string> shown(double seconds) {
        std::vector<std::string> seen = {sprite->pictureName()};
        // Sixty frames make a second, so 2.0 gives 120 samples.
        const int n = static_cast<int>(seconds * 60);
        for (int i = 0; i < n; ++i) {
            frames(1);
            const std::string p = sprite->pictureName();
            // Only changes are recorded, so a picture that follows itself appears once.
            if (seen.empty() || seen.back() != p) seen.push_back(p);
        }
        return seen;
    }
};

TEST_F(FrameAnimations, MissingFramesShowAsPlaceholdersAndTheLastFrameKeepsItsSize) {
    const FrameAnimation anim = FrameAnimation::numbered("F_", 1, 4, 0.1f);
    EXPECT_EQ(anim.frameCount(), 4u) << "a missing frame keeps its time, as a placeholder";
    EXPECT_TRUE(logged("F_3.png"));

    sprite->run(animate(anim));
    // Filled only when the picture changes, so it has four entries, without one for Start.png,
    // while seen has five.
    std::vector<Size> sizes;
    std::vector<std::string> seen = {sprite->pictureName()};
    // Sixty frames are one second, well over the 4 * 0.1 = 0.4 s of the animation, so the later
    // checks see it finished.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        if (seen.back() == sprite->pictureName()) continue;
        seen.push_back(sprite->pictureName());
        sizes.push_back(sprite->contentSize());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Start.png", "F_1.png", "F_2.png", "F_3.png", "F_4.png"}));
    const Size fallback(kFallbackPlaceholderSide, kFallbackPlaceholderSide);  // no index of sizes here
    EXPECT_EQ(sizes, (std::vector<Size>{{10, 11}, {20, 21}, fallback, {40, 41}})) << "each frame sets the content size";
    EXPECT_EQ(sprite->contentSize(), Size(40, 41));
    EXPECT_EQ(sprite->runningActionCount(), 0);
}

TEST_F(FrameAnimations, PlayInOrderReversedAndRepeated) {
    const FrameAnimation anim = FrameAnimation::numbered("F_", 1, 4, 0.1f);
    struct Case {
        const char* name;
        std::function<ActionPtr()> make;
        std::vector<std::string> expected;  // after the starting picture
        Size last;
    };
    // Looping inside the animation and repeating it from outside must look the same, so both cases
    // share this list.
    const std::vector<std::string> fwd2 = {"F_1.png", "F_2.png", "F_3.png", "F_4.png",
                                           "F_1.png", "F_2.png", "F_3.png", "F_4.png"};
    const Case cases[] = {
        {"reverse", [&] { return animate(anim, 1, true); }, {"F_4.png", "F_3.png", "F_2.png", "F_1.png"}, {10, 11}},
        {"two loops", [&] { return animate(anim, 2); }, fwd2, {40, 41}},
        {"repeat of one", [&] { return repeat(animate(anim), 2); }, fwd2, {40, 41}},
        {"two reversed",
         [&] { return animate(anim, 2, true); },
         {"F_4.png", "F_3.png", "F_2.png", "F_1.png", "F_4.png", "F_3.png", "F_2.png", "F_1.png"},
         {10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the starting picture, since the case before left its last frame on the sprite
        // and the front of the list is checked against Start.png.
        sprite->setPicture("Start.png");
        sprite->run(c.make());
        // The longest case is two passes of 0.4 s, so 2.0 s also shows that nothing plays on after
        // the end.
        auto seen = shown(2.0);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), "Start.png");
        seen.erase(seen.begin());
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(sprite->contentSize(), c.last);
        EXPECT_EQ(sprite->runningActionCount(), 0);
    }
}

TEST_F(FrameAnimations, WithoutFramesNothingRunsEvenRepeatedForever) {
    const FrameAnimation none(0.1f);
    // The first number is past the last, so the range holds no frames.
    const FrameAnimation backwards = FrameAnimation::numbered("F_", 4, 1, 0.1f);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(backwards.empty());
    EXPECT_EQ(animate(none), nullptr);
    // There are frames here, but zero loops also leave nothing to run.
    EXPECT_EQ(animate(FrameAnimation::numbered("F_", 1, 4, 0.1f), 0), nullptr);

    // animate gives null here, and repeat, forever and sequence must each take it. A repeat that
    // really counted through 4294967295 empty passes would hang the test.
    sprite->run(repeat(animate(none, 4294967295u), 4294967295u));
    sprite->run(forever(animate(backwards)));
    // The delay is real and runs for 0.1 s; only the part after it is empty, so the count is back
    // to zero by 0.3 s.
    sprite->run(sequence(delay(0.1f), animate(none)));
    advance(0.3);
    EXPECT_EQ(sprite->pictureName(), "Start.png");
    EXPECT_EQ(sprite->contentSize(), Size(5, 5));
    EXPECT_EQ(sprite->runningActionCount(), 0);
}

TEST_F(FrameAnimations, EndlessAnimationSurvivesAHugeStep) {
    sprite->run(animate(FrameAnimation::numbered("F_", 1, 4, 0.0f), FrameAnimate::kForever));
    // One ordinary frame first gets the action going, so that the huge step falls on a running
    // animation.
    frames(1);
    director().frame(1.0e7f);  // a frame time of zero and a step of months: no loop over passes
    frames(1);
    EXPECT_NE(sprite->pictureName(), "Start.png");
    EXPECT_EQ(sprite->runningActionCount(), 1);
}

}  // namespace

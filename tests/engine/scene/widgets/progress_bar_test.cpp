// Bar progress indicators: which part of the picture each direction covers (checked on the
// drawn quad), a bar in a frame turned by 90 degrees, clamping, and the progress-to action.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/action/actions.h"
#include "engine/action/progress.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "widget_fixture.h"

namespace {

using namespace eng;

// Checks the quad a progress bar draws against hand-worked screen rectangles and texture
// coordinates, then its clamping and the action that moves it. SetUp() places a 200 x 40 bar in
// the middle of the layer, and drawn() picks out the vertices that use the bar's texture. Tests
// change the bar through its setters and read the quad again, so each setter must show in the next
// draw list. The bar pointer may be replaced by a test, and drawn() then follows the new one.
class ProgressBarTest : public qbtest::WidgetFixture {
protected:
    ProgressBar* bar = nullptr;
    void SetUp() override {
        WidgetFixture::SetUp();
        bar = layer->addChild(ProgressBar::create("bar.png"));  // 200 x 40
        bar->setPosition(320, 568);                               // spans x 220..420, y 548..588
    }
    std::vector<Vertex> drawn() { return verticesOf(bar->texture()->id()); }
};


TEST_F(ProgressBarTest, EachDirectionCoversItsPartOfThePicture) {
    struct Case {
        const char* name;
        // The rate says how much of each axis follows the percentage: 1 shrinks it fully, 0 leaves
        // it whole. The midpoint is the spot that stays put, in fractions from the bottom-left. At
        // 25 % the middle case keeps 50 x 10 around (320, 568), so x runs 295 to 345 and u 0.375
        // to 0.625.
        Vec2 rate, mid;
        Rect onScreen;  // at 25 %
        float u0, u1, v0, v1;
    };
    const Case cases[] = {
        {"left to right", {1, 0}, {0, 1}, {220, 548, 50, 40}, 0, 0.25f, 0, 1},
        {"right to left", {1, 0}, {1, 0}, {370, 548, 50, 40}, 0.75f, 1, 0, 1},
        {"bottom to top", {0, 1}, {0, 0}, {220, 548, 200, 10}, 0, 1, 0.75f, 1},
        {"top to bottom", {0, 1}, {0, 1}, {220, 578, 200, 10}, 0, 1, 0, 0.25f},
        {"from the middle", {1, 1}, {0.5f, 0.5f}, {295, 563, 50, 10}, 0.375f, 0.625f, 0.375f, 0.625f},
    };
    // Set once, before the loop, so changing the rate or the midpoint alone has to update the
    // quad.
    bar->setPercentage(25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setChangeRate(c.rate);
        bar->setMidpoint(c.mid);
        const std::vector<Vertex> vs = drawn();
        ASSERT_EQ(vs.size(), 4u);
        const Rect r = boundsOf(vs);
        EXPECT_NEAR(r.minX(), c.onScreen.minX(), 0.01);
        EXPECT_NEAR(r.minY(), c.onScreen.minY(), 0.01);
        EXPECT_NEAR(r.maxX(), c.onScreen.maxX(), 0.01);
        EXPECT_NEAR(r.maxY(), c.onScreen.maxY(), 0.01);
        for (const Vertex& v : vs) {
            // Each corner shows the picture's own texel: u grows with x, v falls with y.
            const float u = c.u0 + (v.x - r.minX()) / r.size.width * (c.u1 - c.u0);
            const float tv = c.v1 - (v.y - r.minY()) / r.size.height * (c.v1 - c.v0);
            EXPECT_NEAR(v.u, u, 1e-4);
            EXPECT_NEAR(v.v, tv, 1e-4);
        }
    }
}

TEST_F(ProgressBarTest, InAFrameTurnedBy90DegreesItFillsBottomToTop) {
    Sprite* frame = layer->addChild(Sprite::create("frame.png"));  // 300 x 60
    frame->setPosition(600, 568);
    frame->setRotation(90);
    // The bar from SetUp() uses the same picture, so it has to go or its quad could be counted
    // with the new bar's.
    bar->removeFromParent();
    bar = frame->addChild(ProgressBar::create("bar.png"));
    bar->setPosition(150, 30);  // the frame's centre
    bar->setChangeRate({1, 0});
    // The fill is fixed at the bar's right end, which the quarter turn brings to the bottom of the
    // screen.
    bar->setMidpoint({1, 0});
    // On screen the bar stands upright: x 580..620, y 468..668.
    for (float percent : {25.0f, 50.0f, 100.0f}) {
        SCOPED_TRACE(percent);
        bar->setPercentage(percent);
        const std::vector<Vertex> vs = drawn();
        ASSERT_EQ(vs.size(), 4u);
        for (const Vertex& v : vs) {
            // Each corner must lie on one of the bar's two long sides, whichever is nearer, so the
            // vertex order does not matter. The next check does the same for the bottom and the
            // moving top edge, which is at y 518 for 25 %.
            EXPECT_NEAR(std::min(std::fabs(v.x - 580), std::fabs(v.x - 620)), 0, 0.01) << v.x;
            const float top = 468 + 200 * percent / 100;
            EXPECT_NEAR(std::min(std::fabs(v.y - 468), std::fabs(v.y - top)), 0, 0.01) << v.y;
        }
        const Rect r = boundsOf(vs);
        EXPECT_NEAR(r.minY(), 468, 0.01) << "grows from the bottom";
        EXPECT_NEAR(r.size.height, 2 * percent, 0.01);
    }
}

TEST_F(ProgressBarTest, PercentageIsClampedAndNothingShowsAtZero) {
    const struct {
        // NAN follows 150 in the list, so its reading of 0 cannot be left over from the step
        // before, which reads 100.
        float set, reads;
    } cases[] = {{-5, 0}, {150, 100}, {NAN, 0}, {42.5f, 42.5f}};
    for (const auto& c : cases) {
        bar->setPercentage(c.set);
        EXPECT_EQ(bar->percentage(), c.reads) << c.set;
    }
    bar->setPercentage(0);
    // At zero the bar adds no vertices at all, not a quad without width.
    EXPECT_TRUE(drawn().empty());
}

TEST_F(ProgressBarTest, ProgressToRunsFromTheCurrentValueAndKeepsTheBarBusy) {
    bar->setPercentage(20);
    bar->run(progressTo(1.0f, 70));
    frames(1);
    EXPECT_EQ(bar->runningActionCount(), 1);
    advance(0.5);
    // At 60 frames a second, one frame and then half a second make 31 frames, so about 45.8 is
    // expected. One frame is worth 0.83, so the tolerance of 0.5 also catches a step too many or
    // too few.
    EXPECT_NEAR(bar->percentage(), 20 + 50 * (31.0f / 60.0f), 0.5);
    advance(0.6);
    EXPECT_EQ(bar->percentage(), 70.0f);
    EXPECT_EQ(bar->runningActionCount(), 0);

    // The delay and the run take 0.7 s together, so both are over within the second advanced
    // below.
    bar->run(sequence(delay(0.2f), progressTo(0.5f, 250)));
    advance(1.0);
    EXPECT_EQ(bar->percentage(), 100.0f) << "the target is clamped too";
}

}  // namespace

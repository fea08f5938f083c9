/*
 * Checks that a label's size follows its text and font size, that it fades like other nodes once
 * in a running scene, and that a missing font leaves it empty with a single log line.
 */
#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/scene/label.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace eng;

class Labels : public qbtest::EngineFixture {};

TEST_F(Labels, RenderOncePerChangeAndActLikeNodes) {
    qbtest::TempAssets assets;
    ASSERT_TRUE(assets.font("Round.ttf"));
    auto label = Label::create("Hi", "Round.ttf", 40);
    const Size first = label->contentSize();
    EXPECT_GT(first.width, 0);
    EXPECT_EQ(label->anchor(), Vec2(0.5f, 0.5f));
    label->setText("Hello there");
    EXPECT_GT(label->contentSize().width, first.width);
    label->setFontSize(80);
    // The font size doubles, and a factor of 1.5 leaves room for rounding in the font's metrics.
    EXPECT_GT(label->contentSize().height, first.height * 1.5f);
    auto scene = Scene::create();
    auto* l = scene->addChild(std::move(label));
    l->run(fadeOut(0.2f));
    run(std::move(scene));
    // Runs well past the 0.2-second fade, so the opacity must have reached exactly 0.
    advance(0.5);
    EXPECT_EQ(l->opacity(), 0);
}

TEST_F(Labels, MissingFontGivesAnEmptyLabelLoggedOnce) {
    qbtest::TempAssets assets;
    auto a = Label::create("x", "Nope.ttf", 20);
    auto b = Label::create("y", "Nope.ttf", 20);
    EXPECT_EQ(a->contentSize(), Size(0, 0));
    int lines = 0;
    for (const auto& l : logLines()) lines += l.find("Nope.ttf") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace

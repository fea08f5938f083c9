// The surprise egg: eleven taps from the decorated shell to the toy, the squash that drops a
// tap, the 3 s praise and particle cooldown, spent particles cleaned up, the next egg, and a
// tap beside the egg.
#include <gtest/gtest.h>

#include <string>

#include "activities/pop/surprise_egg.h"
#include "app/globals.h"
#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"
#include "tests/support/activity_fixture.h"

namespace {

using namespace eng;
using game::Surprise_Egg;

constexpr Vec2 Egg_Middle{318, 381};  // the egg stands on (318, 226), 310 units tall

std::string Shell_Picture(int design, int crack) {
    return "SE_Outer_Egg_" + std::to_string(design) + "_" + std::to_string(crack) + ".png";
}

class Egg : public qbtest::ActivityFixture {
protected:
    Surprise_Egg* egg = nullptr;

    void Build() { egg = Open<Surprise_Egg>(); }
    Sprite* Part(const char* name) const { return Find(name); }
    /// A tap on the egg, then time for its squash to end.
    void Crack() {
        tap(Egg_Middle);
        advance(0.25);
    }
    int Praise() {
        int n = 0;
        for (const auto& e : audio().effects()) n += e.file.rfind("Appriciation_", 0) == 0;
        return n;
    }
    int Shell_Emitters() {
        int n = 0;
        for (std::size_t i = 0; i < egg->childCount(); ++i)
            if (auto* e = dynamic_cast<Emitter*>(egg->childAt(i)))
                n += e->fileName() == "SE_Egg_Broken_Particle.plist";
        return n;
    }
};

TEST_F(Egg, ElevenTapsCrackTheEggToItsToyAndTheNextEggComesFourSecondsLater) {
    Build();
    const int design = egg->Design(), toy = egg->Toy_Number();
    ASSERT_GE(design, 1);
    ASSERT_LE(design, 5);
    EXPECT_EQ(Part("Shell")->pictureName(), Shell_Picture(design, 1));
    EXPECT_EQ(Part("Toy")->pictureName(), "SE_Toy_" + std::to_string(toy) + ".png");

    for (int crack = 2; crack <= 5; ++crack) {
        Crack();
        EXPECT_EQ(Part("Shell")->pictureName(), Shell_Picture(design, crack));
    }
    Crack();  // 6: the shell falls away
    EXPECT_FALSE(Part("Shell")->isVisible());
    for (int crack = 2; crack <= 4; ++crack) {
        Crack();
        EXPECT_EQ(Part("Egg")->pictureName(), "SE_Inner_Egg_" + std::to_string(crack) + ".png");
    }
    Crack();  // 10: the inner egg vanishes, the capsule shows
    EXPECT_EQ(Part("Egg")->opacity(), 0);
    EXPECT_EQ(Part("Inner_Back")->opacity(), 0);
    EXPECT_EQ(Part("Capsule_Top")->opacity(), 255);
    const Vec2 centre = Part("Capsule_Top")->position();
    Crack();  // 11: the capsule's top lifts off
    EXPECT_EQ(Part("Capsule_Top")->position(), centre + Vec2(0, 60));
    EXPECT_EQ(Part("Capsule_Top")->opacity(), 0);
    EXPECT_EQ(audio().countPlayed("Gift_Open_sfx.mp3"), 0);
    tap(Egg_Middle);  // 12: open
    EXPECT_EQ(audio().countPlayed("Gift_Open_sfx.mp3"), 1);
    advance(0.55);
    EXPECT_FLOAT_EQ(Part("Toy")->scale(), 1.25f);
    EXPECT_EQ(Part("Capsule_Bottom")->position(), centre - Vec2(0, 60));
    EXPECT_EQ(Part("Ray")->opacity(), 255);
    EXPECT_EQ(egg->Stage(), 13);

    tap(Egg_Middle);  // an open egg takes no more taps
    EXPECT_EQ(audio().countPlayed("Egg_Shell_Remove.mp3"), 11);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 11);

    advance(3.5);  // 4 s after the opening tap
    EXPECT_EQ(egg->Stage(), 2);
    EXPECT_EQ(egg->Design(), design % 5 + 1);
    EXPECT_EQ(egg->Toy_Number(), toy % 5 + 1);
    EXPECT_TRUE(Part("Shell")->isVisible());
    EXPECT_EQ(Part("Shell")->pictureName(), Shell_Picture(egg->Design(), 1));
    EXPECT_EQ(Part("Egg")->pictureName(), "SE_Inner_Egg_1.png");
    EXPECT_EQ(Part("Egg")->opacity(), 255);
    EXPECT_EQ(Part("Toy")->pictureName(), "SE_Toy_" + std::to_string(egg->Toy_Number()) + ".png");
    EXPECT_FLOAT_EQ(Part("Toy")->scale(), 0.5f);
    EXPECT_EQ(Part("Toy")->opacity(), 255);
    EXPECT_EQ(Part("Capsule_Top")->position(), centre);
    EXPECT_EQ(Part("Capsule_Bottom")->opacity(), 255);
    EXPECT_EQ(Part("Ray")->opacity(), 0);
    Crack();
    EXPECT_EQ(Part("Shell")->pictureName(), Shell_Picture(egg->Design(), 2));
}

TEST_F(Egg, ATapDuringTheSquashIsDroppedOneRightAfterItCounts) {
    Build();
    struct Case {
        double wait;  // after the first tap's down and up
        int stage;    // after the second tap
    };
    const Case cases[] = {{0.0, 3}, {0.1, 3}, {0.25, 4}};
    for (const Case& c : cases) {
        if (egg->Stage() != 2) egg->Reset_Egg();
        advance(0.3);
        tap(Egg_Middle);
        if (c.wait > 0) advance(c.wait);
        tap(Egg_Middle);
        EXPECT_EQ(egg->Stage(), c.stage) << "second tap " << c.wait << " s later";
    }
}

TEST_F(Egg, TheFirstTapStopsTheRockingForGood) {
    Build();
    advance(0.5);
    EXPECT_NE(Part("Egg")->rotation(), 0) << "it rocks";
    Crack();
    advance(2.0);
    EXPECT_FLOAT_EQ(Part("Egg")->rotation(), 0);
    EXPECT_EQ(Part("Egg")->runningActionCount(), 0);
    egg->Reset_Egg();
    advance(2.0);
    EXPECT_FLOAT_EQ(Part("Egg")->rotation(), 0) << "nor after the next egg comes";
}

TEST_F(Egg, PraiseAndShellPiecesComeAtMostEveryThreeSecondsTheCrackSoundEveryTap) {
    Build();
    for (int i = 0; i < 5; ++i) Crack();  // 1.25 s
    EXPECT_EQ(audio().countPlayed("Egg_Shell_Remove.mp3"), 5);
    EXPECT_EQ(Praise(), 1);
    advance(2.0);
    Crack();
    EXPECT_EQ(Praise(), 2);
    EXPECT_EQ(audio().countPlayed("Egg_Shell_Remove.mp3"), 6);
}

TEST_F(Egg, SpentShellPiecesAreRemoved) {
    Build();
    tap(Egg_Middle);
    ASSERT_EQ(Shell_Emitters(), 1);
    // The pieces sit 180 units above the egg's foot, above the egg.
    for (std::size_t i = 0; i < egg->childCount(); ++i)
        if (auto* e = dynamic_cast<Emitter*>(egg->childAt(i))) {
            EXPECT_EQ(e->position(), Vec2(318, 406));
            EXPECT_EQ(e->z(), 1);
        }
    advance(2.0);  // emission 0.25 s, particles live 0.7 s at most
    EXPECT_EQ(Shell_Emitters(), 0);

    // A whole egg and more: the layer does not grow.
    const std::size_t children = egg->childCount();
    for (int i = 0; i < 11; ++i) {
        Crack();
        advance(1.0);
    }
    advance(5.0);
    EXPECT_EQ(egg->childCount(), children);
}

TEST_F(Egg, DesignsAndToysGoRoundFromFiveToOne) {
    Build();
    int design = egg->Design(), toy = egg->Toy_Number();
    for (int k = 0; k < 5; ++k) {
        egg->Reset_Egg();
        design = design == 5 ? 1 : design + 1;
        toy = toy == 5 ? 1 : toy + 1;
        EXPECT_EQ(egg->Design(), design);
        EXPECT_EQ(egg->Toy_Number(), toy);
        EXPECT_EQ(Part("Shell")->pictureName(), Shell_Picture(design, 1));
    }
}

TEST_F(Egg, NothingCracksBesideTheEgg) {
    Build();
    tap({100, 900});
    EXPECT_EQ(egg->Stage(), 2);
    EXPECT_EQ(audio().countPlayed("Egg_Shell_Remove.mp3"), 0);
}

}  // namespace

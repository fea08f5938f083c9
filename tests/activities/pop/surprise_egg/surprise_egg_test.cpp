// The surprise egg: eleven taps from the decorated shell to the toy, the squash that drops a
// tap, the 3 s praise and particle cooldown, spent particles cleaned up, the next egg, and the
// way back to the level select.
#include <gtest/gtest.h>

#include <string>

#include "activities/pop/surprise_egg.h"
#include "app/globals.h"
#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace eng;
using game::Surprise_Egg;

constexpr Vec2 Egg_Middle{318, 381};  // the egg stands on (318, 226), 310 units tall

std::string Shell_Picture(int design, int crack) {
    return "SE_Outer_Egg_" + std::to_string(design) + "_" + std::to_string(crack) + ".png";
}

class Egg : public qbtest::GameFixture {
protected:
    Surprise_Egg* egg = nullptr;

    void Build() {
        run(game::Create_Scene<Surprise_Egg>());
        egg = dynamic_cast<Surprise_Egg*>(root());
        ASSERT_NE(egg, nullptr);
    }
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
    EXPECT_EQ(egg->Shell()->pictureName(), Shell_Picture(design, 1));
    EXPECT_EQ(egg->Toy()->pictureName(), "SE_Toy_" + std::to_string(toy) + ".png");

    for (int crack = 2; crack <= 5; ++crack) {
        Crack();
        EXPECT_EQ(egg->Shell()->pictureName(), Shell_Picture(design, crack));
    }
    Crack();  // 6: the shell falls away
    EXPECT_FALSE(egg->Shell()->isVisible());
    for (int crack = 2; crack <= 4; ++crack) {
        Crack();
        EXPECT_EQ(egg->Egg()->pictureName(), "SE_Inner_Egg_" + std::to_string(crack) + ".png");
    }
    Crack();  // 10: the inner egg vanishes, the capsule shows
    EXPECT_EQ(egg->Egg()->opacity(), 0);
    EXPECT_EQ(egg->Inner_Back()->opacity(), 0);
    EXPECT_EQ(egg->Capsule_Top()->opacity(), 255);
    const Vec2 centre = egg->Capsule_Top()->position();
    Crack();  // 11: the capsule's top lifts off
    EXPECT_EQ(egg->Capsule_Top()->position(), centre + Vec2(0, 60));
    EXPECT_EQ(egg->Capsule_Top()->opacity(), 0);
    EXPECT_EQ(audio().countPlayed("Gift_Open_sfx.mp3"), 0);
    tap(Egg_Middle);  // 12: open
    EXPECT_EQ(audio().countPlayed("Gift_Open_sfx.mp3"), 1);
    advance(0.55);
    EXPECT_FLOAT_EQ(egg->Toy()->scale(), 1.25f);
    EXPECT_EQ(egg->Capsule_Bottom()->position(), centre - Vec2(0, 60));
    EXPECT_EQ(egg->Ray()->opacity(), 255);
    EXPECT_EQ(egg->Stage(), 13);

    tap(Egg_Middle);  // an open egg takes no more taps
    EXPECT_EQ(audio().countPlayed("Egg_Shell_Remove.mp3"), 11);
    EXPECT_EQ(audio().countPlayed("Button_Press.mp3"), 11);

    advance(3.5);  // 4 s after the opening tap
    EXPECT_EQ(egg->Stage(), 2);
    EXPECT_EQ(egg->Design(), design % 5 + 1);
    EXPECT_EQ(egg->Toy_Number(), toy % 5 + 1);
    EXPECT_TRUE(egg->Shell()->isVisible());
    EXPECT_EQ(egg->Shell()->pictureName(), Shell_Picture(egg->Design(), 1));
    EXPECT_EQ(egg->Egg()->pictureName(), "SE_Inner_Egg_1.png");
    EXPECT_EQ(egg->Egg()->opacity(), 255);
    EXPECT_EQ(egg->Toy()->pictureName(), "SE_Toy_" + std::to_string(egg->Toy_Number()) + ".png");
    EXPECT_FLOAT_EQ(egg->Toy()->scale(), 0.5f);
    EXPECT_EQ(egg->Toy()->opacity(), 255);
    EXPECT_EQ(egg->Capsule_Top()->position(), centre);
    EXPECT_EQ(egg->Capsule_Bottom()->opacity(), 255);
    EXPECT_EQ(egg->Ray()->opacity(), 0);
    Crack();
    EXPECT_EQ(egg->Shell()->pictureName(), Shell_Picture(egg->Design(), 2));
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
    EXPECT_NE(egg->Egg()->rotation(), 0) << "it rocks";
    Crack();
    advance(2.0);
    EXPECT_FLOAT_EQ(egg->Egg()->rotation(), 0);
    EXPECT_EQ(egg->Egg()->runningActionCount(), 0);
    egg->Reset_Egg();
    advance(2.0);
    EXPECT_FLOAT_EQ(egg->Egg()->rotation(), 0) << "nor after the next egg comes";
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
        EXPECT_EQ(egg->Shell()->pictureName(), Shell_Picture(design, 1));
    }
}

TEST_F(Egg, NothingCracksUnderTheExitPopupOrBesideTheEgg) {
    Build();
    tap({100, 900});  // beside the egg
    EXPECT_EQ(egg->Stage(), 2);
    back();
    ASSERT_TRUE(game::PopupOpen);
    advance(0.6);
    tap(Egg_Middle);
    EXPECT_EQ(egg->Stage(), 2);
    EXPECT_EQ(audio().countPlayed("Egg_Shell_Remove.mp3"), 0);
}

TEST_F(Egg, TheDoneControlComesAfterTenSecondsAndLeadsToTheLevelSelect) {
    Build();
    EXPECT_EQ(game::SE_STN.get(), egg->Overlay());
    advance(10.1);
    ASSERT_EQ(egg->Overlay()->Done_Btn()->opacity(), 255);
    clearTrace();
    tap(egg->Overlay()->Done_Point());
    advance(1.5);
    const auto scenes = traced("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].fields.value("name", ""), "LevelScreen");
    EXPECT_EQ(game::SE_STN.get(), nullptr) << "the overlay went with its scene";
}

}  // namespace

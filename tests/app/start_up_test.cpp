// Start-up and the random stage numbers: they are drawn when the game starts, from the engine's
// random source as the program has seeded it, so the same --seed gives the same stages.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "app/app_delegate.h"
#include "app/globals.h"
#include "engine/core/random.h"
#include "tests/support/game_fixture.h"

namespace {

class Start_Up : public qbtest::GameFixture {
protected:
    /// FINGER_LEVEL_NO, Shadow_Match_Type, Dot_Connect_Shape after one start-up from `seed`.
    std::array<int, 3> Start_With(std::uint64_t seed) {
        game::FINGER_LEVEL_NO = game::Shadow_Match_Type = game::Dot_Connect_Shape = 0;
        eng::seedRandom(seed);
        EXPECT_TRUE(game::Application_Did_Finish_Launching());
        frames(1);
        return {game::FINGER_LEVEL_NO, game::Shadow_Match_Type, game::Dot_Connect_Shape};
    }
};

TEST_F(Start_Up, TheStageNumbersComeFromTheSeededSourceInLoadOrder) {
    for (std::uint64_t seed : {1u, 2u, 77u, 4000000000u}) {
        SCOPED_TRACE(seed);
        eng::seedRandom(seed);
        const int finger = static_cast<int>(eng::random32() % 9) + 1;
        const int shadow = eng::randomInt(1, 3);
        const int dot = static_cast<int>(eng::random32() & 3) + 1;

        const std::array<int, 3> first = Start_With(seed);
        EXPECT_EQ(first, (std::array<int, 3>{finger, shadow, dot}));
        EXPECT_EQ(Start_With(seed), first) << "the same seed, the same stages";
    }
}

}  // namespace

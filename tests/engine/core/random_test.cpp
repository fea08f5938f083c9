// The seeded random source gives the same draws on every build: the desktop's and the
// browser's standard libraries each have their own uniform_int_distribution, so the engine
// reduces to a range itself.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/random.h"

namespace {

TEST(RandomInt, SeededDrawsAreTheSameOnEveryBuild) {
    struct Case {
        int lo, hi;
        std::vector<int> want;  // the next six draws, one range after another, from seed 1
    };
    const Case cases[] = {
        {0, 9, {6, 6, 3, 5, 6, 5}},
        {-5, 5, {-4, 1, 1, 0, -2, -3}},
        {1, 1000000, {623832, 73230, 75351, 651499, 662232, 158572}},
        {0, INT_MAX, {1731631013, 1926027305, 1812199462, 1760805973, 1493430425, 1494231189}},
        {INT_MIN, INT_MAX, {2051528054, -1045664649, -1561906752, -397540457, -231723736, 831835344}},
        {3, 4, {3, 3, 4, 3, 3, 3}},
    };
    eng::seedRandom(1);
    for (const Case& c : cases) {
        std::vector<int> got;
        for (std::size_t i = 0; i < c.want.size(); ++i) got.push_back(eng::randomInt(c.lo, c.hi));
        EXPECT_EQ(got, c.want) << c.lo << ".." << c.hi;
    }
}

TEST(RandomInt, StaysInItsRange) {
    eng::seedRandom(7);
    const std::pair<int, int> ranges[] = {{0, 0}, {5, 2}, {-3, 3}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    for (const auto& [lo, hi] : ranges) {
        for (int i = 0; i < 1000; ++i) {
            const int v = eng::randomInt(lo, hi);
            if (hi <= lo) ASSERT_EQ(v, lo);
            else ASSERT_TRUE(v >= lo && v <= hi) << v << " not in " << lo << ".." << hi;
        }
    }
}

}  // namespace

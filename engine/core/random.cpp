#include "engine/core/random.h"

#include <chrono>
#include <random>
#include <unistd.h>

namespace eng {
namespace {

std::mt19937& generator() {
    // Function-local so that it is ready whenever the first caller (maybe a static initialiser)
    // asks for it.
    static std::mt19937 gen([] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        std::seed_seq seq{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32),
                          static_cast<std::uint32_t>(::getpid())};
        return std::mt19937(seq);
    }());
    return gen;
}

}  // namespace

std::uint32_t random32() { return static_cast<std::uint32_t>(generator()()); }

int randomInt(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(generator());
}

float random01() { return static_cast<float>(random32() >> 8) * (1.0f / 16777216.0f); }

void seedRandom(std::uint64_t seed) {
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    generator().seed(seq);
}

}  // namespace eng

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
    // Our own reduction to the range, not std::uniform_int_distribution: the standard
    // libraries draw that differently (the browser build's is not the desktop's), and a seeded
    // run must be the same everywhere. This is the multiply-and-shift with rejection that the
    // desktop's library uses, so seeded runs stay as they were.
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo + 1);  // 0: all 2^32
    if (range == 0) return static_cast<int>(static_cast<std::uint32_t>(lo) + random32());
    std::uint64_t product = static_cast<std::uint64_t>(random32()) * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(random32()) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(product >> 32));
}

float random01() { return static_cast<float>(random32() >> 8) * (1.0f / 16777216.0f); }

void seedRandom(std::uint64_t seed) {
    std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    generator().seed(seq);
}

}  // namespace eng

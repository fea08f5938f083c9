// The engine's shared random source. Usable at any time, even while the game's globals are
// being initialised before the engine starts. Seeded once per process from the clock and the
// process id; `seedRandom` fixes it for repeatable runs (the desktop program's --seed).
#pragma once

#include <cstdint>

namespace eng {

/// A uniformly distributed 32-bit number.
std::uint32_t random32();

/// A uniform integer in the closed range [lo, hi]; returns lo when hi <= lo.
int randomInt(int lo, int hi);

/// A uniform float in [0, 1).
float random01();

/// Restarts the sequence from a fixed seed.
void seedRandom(std::uint64_t seed);

}  // namespace eng

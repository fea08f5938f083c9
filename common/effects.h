// Shared presentation helpers: praise voices, completion bursts, particles, pulses and frame
// animations.
#pragma once

#include "engine/core/math.h"

namespace eng {
class Node;
}

namespace game {

/// A random praise voice.
void Appriciation();
/// A completion burst with its sound at `p` in `parent` (z `z`) after `delay` seconds; `big`
/// picks the large one. It removes itself when done.
void Particle(eng::Node* parent, eng::Vec2 p, float delay, bool big, int z);

}  // namespace game

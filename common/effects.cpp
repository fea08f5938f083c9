// Placeholder until the effect helpers land.
#include "common/effects.h"

namespace game {

void Appriciation() {}
void Particle(eng::Node*, eng::Vec2, float, bool, int) {}

}  // namespace game

// What the tap-and-pop activities share: names made from the game's numbered patterns
// ("ABCD_Popit_%d.png"), pictures swapped without ever losing the one shown, and particle
// pictures loaded ahead of the first burst.
#pragma once

#include <string>

#include "common/scene_helpers.h"  // Numbered and the numbered picture sets
#include "engine/media/texture.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace game {

/// Shows `picture` on the sprite; a picture that did not load (nullptr) leaves the old one.
void Show_Picture(eng::Sprite* s, const eng::TextureRef& picture);

/// Parses a particle file and loads its picture now, so that the first burst made of it later
/// reads no file. Hold the picture returned for as long as bursts may come (the engine keeps
/// parsed files, but lets go of pictures that nobody holds).
eng::TextureRef Preload_Particle(const std::string& file);

}  // namespace game

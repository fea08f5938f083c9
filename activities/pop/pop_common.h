// What the tap-and-pop activities share: names made from the game's numbered patterns
// ("ABCD_Popit_%d.png"), pictures swapped without ever losing the one shown, and the clean-up
// of one-shot particle emitters, which the engine never removes by itself.
#pragma once

#include <string>

#include "common/scene_helpers.h"  // Numbered and the numbered picture sets
#include "engine/media/texture.h"

namespace eng {
class Emitter;
class Sprite;
}  // namespace eng

namespace game {

/// Shows `picture` on the sprite; a picture that did not load (nullptr) leaves the old one.
void Show_Picture(eng::Sprite* s, const eng::TextureRef& picture);

/// Removes a one-shot emitter from its parent once it is spent: `delay` seconds until it
/// starts, its emission time, then the longest life of a particle. An endless emitter is left
/// to its owner.
void Remove_When_Spent(eng::Emitter* e, float delay);

/// Parses a particle file and loads its picture now, so that the first burst made of it later
/// reads no file. Hold the picture returned for as long as bursts may come (the engine keeps
/// parsed files, but lets go of pictures that nobody holds).
eng::TextureRef Preload_Particle(const std::string& file);

}  // namespace game

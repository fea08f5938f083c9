// What every scene repeats, said once: the design centre and the press pulse as names, a
// sprite added at a point with a scale and a depth, a node's business as the guard against
// taps, a cooldown held as a wait on a node, and names and pictures of the game's numbered
// sets ("ABCD_Popit_%d.png" with 1..26).
#pragma once

#include <span>
#include <string>

#include "app/globals.h"
#include "engine/core/math.h"
#include "engine/media/texture.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace game {

/// The middle of the 640 x 1136 design area: backgrounds, dimmers and the big burst go here.
inline constexpr eng::Vec2 Design_Centre{320, 568};

/// How far a pressed control shrinks for a moment before it is back at Item_Scale.
inline const float Press_Scale = Item_Scale - 0.1f;

/// A sprite of `picture` added to `parent` at `at` with a uniform scale, at depth `z`.
eng::Sprite* Add_Sprite(eng::Node* parent, const std::string& picture, eng::Vec2 at, float scale = 1, int z = 0);
eng::Sprite* Add_Sprite(eng::Node* parent, const eng::TextureRef& picture, eng::Vec2 at, float scale = 1,
                        int z = 0);

/// True while the node runs an action: a moving, pulsing or waiting node takes no tap.
bool Busy(const eng::Node* n);

/// A cooldown kept on a node as a wait of `seconds` (the node must run nothing else).
void Start_Cooldown(eng::Node* guard, float seconds);
/// Starts the cooldown and returns true when the guard is free; false while it still waits.
bool Take_Cooldown(eng::Node* guard, float seconds);

/// The name a printf pattern with one or two numbers gives ("SE_Outer_Egg_%d_%d.png", 3, 2).
std::string Numbered(const char* pattern, int a, int b = 0);

/// Loads the pictures numbered 1..into.size() of `pattern` into `into`, so that showing one
/// later reads no file. A pattern with two numbers takes `lead` as its first number and the
/// picture's as its second.
void Load_Numbered(std::span<eng::TextureRef> into, const char* pattern, int lead = 0);

}  // namespace game

// The monkey: random input for a while, to shake out crashes, leaks and unbounded growth.
// Taps, drags, back keys and tilts anywhere on the screen, with short idle spells, drawn from
// the engine's random source, so a run with the same --seed repeats itself.
#pragma once

namespace shell {

class Session;

/// Plays random input for `seconds` of game time (or until the program is asked to quit),
/// then logs how many nodes are alive.
void runMonkey(Session& session, double seconds);

}  // namespace shell

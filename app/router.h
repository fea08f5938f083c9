// The activity catalogue and the router. Selected_Level names what is on screen (0 level
// select, -1 main screen, 1..20 activities, 101 phone, 102 messenger); Common_Replace_Level
// turns 0..20 into its scene and fades to it in one second. Other numbers do nothing.
#pragma once

#include <memory>

#include "engine/scene/layer.h"

namespace game {

using Scene_Maker = std::unique_ptr<eng::Scene> (*)();

/// The scene maker of a routed number (0..20), or null while that screen does not exist.
Scene_Maker Routed_Scene(int number);
/// Registers the maker of a routed number (each screen registers itself once).
void Register_Route(int number, Scene_Maker maker);

/// Replaces the running scene with the one Selected_Level names, through a 1 s fade.
void Common_Replace_Level();

}  // namespace game

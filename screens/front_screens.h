// The three front screens, as scenes ready to run: the loading screen (the first scene), the
// main (title) screen and the level select (also routed as number 0).
#pragma once

#include <memory>

#include "engine/scene/layer.h"

namespace game {

std::unique_ptr<eng::Scene> Make_Loading_Screen();
std::unique_ptr<eng::Scene> Make_Main_Screen();
std::unique_ptr<eng::Scene> Make_Level_Screen();

/// Registers the level select as route 0 (start-up calls it once).
void Register_Front_Screens();

}  // namespace game

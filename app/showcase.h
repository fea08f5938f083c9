// A small scene that shows what the engine can do: sprites running actions, a label, and a
// tap that answers. The desktop program opens it until the game's own start-up takes over.
#pragma once

#include <memory>

#include "engine/scene/layer.h"

namespace game {

std::unique_ptr<eng::Scene> makeShowcaseScene();

}  // namespace game

// A small scene that shows what the engine can do: bees running loops of actions, labels, a
// tap that answers (a ripple, a sound, a counter), a bee that can be picked up and dragged, a
// ball rolled by tilting the device, the back key. The desktop program opens it instead of the
// game with --showcase; it is part of that program, not of the game's library. Its pictures are
// drawn from pixels, so it needs no files but a font (without one, its labels are empty).
#pragma once

#include <memory>

#include "engine/scene/layer.h"

namespace shell {

/// The scene; its root layer's class is `Showcase`.
std::unique_ptr<eng::Scene> makeShowcaseScene();

}  // namespace shell

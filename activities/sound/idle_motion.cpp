/*
 * Starts endless loops as actions on the given node, so each call returns at once and the caller
 * updates nothing afterwards.
 */
#include "activities/sound/idle_motion.h"

#include "engine/action/actions.h"
#include "engine/scene/node.h"

namespace game {

using namespace eng;

void Breathe(Node* body, float sx, float low_y, float half) {
    body->run(forever(sequence(scaleTo(half, sx, low_y), scaleTo(half, sx))));
}

void Blink(Node* closed_eyes) {
    closed_eyes->run(forever(sequence(delay(0.3f), hide(), delay(2.0f), show())));
}

}  // namespace game

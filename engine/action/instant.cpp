/*
 * Applies a single change to the node, or calls a function, in one step that uses up no time.
 */
#include "engine/action/instant.h"

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace eng {

float InstantAction::advance(float dt) {
    if (isDone()) return dt;
    // Marked done before fire, because the function called there may stop actions or remove this
    // node.
    finish();
    fire();
    return dt;
}

void ShowAction::fire() { target()->setVisible(m_visible); }
void ToggleVisibility::fire() { target()->setVisible(!target()->isVisible()); }
void PlaceAction::fire() { target()->setPosition(m_position); }

void FlipAction::fire() {
    if (auto* s = dynamic_cast<Sprite*>(target())) s->setFlippedX(m_flipped);
}

void CallAction::fire() {
    if (m_fn) m_fn();
}

void RemoveSelf::fire() { target()->removeFromParent(); }

}  // namespace eng

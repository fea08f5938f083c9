/*
 * Reads the bar's percentage at the start and interpolates linearly from it; without a bar the
 * duration still runs out.
 */
#include "engine/action/progress.h"

#include "engine/scene/progress_bar.h"

namespace eng {

void ProgressTo::start(Node* target) {
    TimedAction::start(target);
    m_bar = dynamic_cast<ProgressBar*>(target);
    m_from = m_bar ? m_bar->percentage() : 0.0f;
}

void ProgressTo::update(float t) {
    if (!m_bar) return;
    m_bar->setPercentage(t == 1.0f ? m_to : m_from + (m_to - m_from) * t);
}

}  // namespace eng

// The progress-to action: moves a bar's percentage from wherever it stands when the action
// starts to a target, evenly over the duration. It is an ordinary action on the bar, so while
// it runs the bar counts as busy (runningActionCount). On a node that is not a ProgressBar it
// does nothing.
#pragma once

#include <memory>

#include "engine/action/timed.h"

namespace eng {

class ProgressBar;

class ProgressTo : public TimedAction {
public:
    ProgressTo(float duration, float percent) : TimedAction(duration), m_to(percent) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    ProgressBar* m_bar = nullptr;
    float m_from = 0, m_to = 0;
};

/// The bar goes from its current percentage to `percent` (clamped to 0..100) in `seconds`.
inline std::unique_ptr<TimedAction> progressTo(float seconds, float percent) {
    return std::make_unique<ProgressTo>(seconds, percent);
}

}  // namespace eng

// Easing: re-times a timed action's progress. Every curve maps 0 to 0 and 1 to exactly 1, so
// eased actions end on their exact end value.
#pragma once

#include <memory>

#include "engine/action/timed.h"

namespace eng {

namespace ease {
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceOut(float t);
float sineInOut(float t);
float quadOut(float t);
float quadIn(float t);
}  // namespace ease

class Eased : public TimedAction {
public:
    using Curve = float (*)(float);
    Eased(std::unique_ptr<TimedAction> inner, Curve curve);
    void start(Node* target) override;
    void update(float t) override;

private:
    std::unique_ptr<TimedAction> m_inner;
    Curve m_curve;
};

}  // namespace eng

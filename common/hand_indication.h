// The tutorial hand: a layer that shows a pointing hand, rings and an arrow to tell the child
// what to do, and hides them again on the first touch.
#pragma once

#include <memory>

#include "app/scene_factory.h"

namespace game {

class Hand_Indication : public Game_Layer {
public:
    static std::unique_ptr<Hand_Indication> Create();
    bool Build() override;

    void HideHand();
    void HideRound1();
    void HideRound2();
    void HideArrow1();
};

}  // namespace game

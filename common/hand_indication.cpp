// Placeholder until the tutorial hand lands.
#include "common/hand_indication.h"

namespace game {

std::unique_ptr<Hand_Indication> Hand_Indication::Create() {
    auto hand = std::make_unique<Hand_Indication>();
    hand->Build();
    return hand;
}

bool Hand_Indication::Build() { return true; }
void Hand_Indication::HideHand() {}
void Hand_Indication::HideRound1() {}
void Hand_Indication::HideRound2() {}
void Hand_Indication::HideArrow1() {}

}  // namespace game

// The second kitchen scene: frying and chocolate melting (reached from Cooking1_View).
#pragma once

#include "app/activity_layer.h"

namespace game {

class Cooking2_View : public Activity_Of<Activity_Id::Cooking2_View> {
protected:
    void Build_Content() override {}
};

}  // namespace game

// The third kitchen scene: glazing and decorating (reached from Cooking2_View).
#pragma once

#include "app/activity_layer.h"

namespace game {

class Cooking3_View : public Activity_Of<Activity_Id::Cooking3_View> {
protected:
    void Build_Content() override {}
};

}  // namespace game

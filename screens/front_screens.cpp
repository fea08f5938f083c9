// Placeholder makers until the front screens land: an empty scene each.
#include "screens/front_screens.h"

namespace game {

std::unique_ptr<eng::Scene> Make_Loading_Screen() { return eng::Scene::create(); }
std::unique_ptr<eng::Scene> Make_Main_Screen() { return eng::Scene::create(); }
std::unique_ptr<eng::Scene> Make_Level_Screen() { return eng::Scene::create(); }

}  // namespace game

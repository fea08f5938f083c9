/*
 * Hides the three front screens behind plain functions that return a scene, so other screens can
 * open them without including their classes; one also serves as route 0.
 */
#include "screens/front_screens.h"

#include "app/router.h"
#include "app/scene_factory.h"
#include "screens/level_screen.h"
#include "screens/loading_screen.h"
#include "screens/main_screen.h"

namespace game {

std::unique_ptr<eng::Scene> Make_Loading_Screen() { return Create_Scene<Loading_Screen>(); }
std::unique_ptr<eng::Scene> Make_Main_Screen() { return Create_Scene<MainScreen>(); }
std::unique_ptr<eng::Scene> Make_Level_Screen() { return Create_Scene<LevelScreen>(); }

void Register_Front_Screens() { Register_Route(0, Make_Level_Screen); }

}  // namespace game

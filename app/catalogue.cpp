#include "app/catalogue.h"

#include "activities/pop/abcd_popit.h"
#include "activities/pop/balloon_pop.h"
#include "activities/pop/germs_hits.h"
#include "activities/pop/knock_window_view.h"
#include "activities/pop/rocket_pop.h"
#include "activities/pop/surprise_egg.h"
#include "activities/pop/toys_popit_view.h"
#include "app/router.h"
#include "app/scene_factory.h"

namespace game {

void Register_Activities() {
    // Register_Route(number, Create_Scene<Activity_Class>);  one line per activity, by number.
    Register_Route(1, Create_Scene<ABCD_Popit>);
    Register_Route(3, Create_Scene<Balloon_Pop>);
    Register_Route(6, Create_Scene<ToysPopit_View>);
    Register_Route(9, Create_Scene<Rocket_Pop>);
    Register_Route(10, Create_Scene<Surprise_Egg>);
    Register_Route(17, Create_Scene<KnockWindow_View>);
    Register_Route(19, Create_Scene<Germs_Hits>);
}

}  // namespace game

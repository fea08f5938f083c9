#include "app/catalogue.h"

#include "activities/pop/abcd_popit.h"
#include "activities/pop/rocket_pop.h"
#include "activities/pop/surprise_egg.h"
#include "app/router.h"
#include "app/scene_factory.h"

namespace game {

void Register_Activities() {
    // Register_Route(number, Create_Scene<Activity_Class>);  one line per activity, by number.
    Register_Route(1, Create_Scene<ABCD_Popit>);
    Register_Route(9, Create_Scene<Rocket_Pop>);
    Register_Route(10, Create_Scene<Surprise_Egg>);
}

}  // namespace game

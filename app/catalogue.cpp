#include "app/catalogue.h"

#include "app/router.h"
#include "app/scene_factory.h"

namespace game {

void Register_Activities() {
    // Register_Route(number, Create_Scene<Activity_Class>);  one line per activity, by number.
}

}  // namespace game

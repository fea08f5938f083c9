#include "app/catalogue.h"

#include <algorithm>
#include <vector>

#include "activities/kitchen/cooking1_view.h"
#include "activities/kitchen/cooking2_view.h"
#include "activities/kitchen/cooking3_view.h"
#include "activities/pop/abcd_popit.h"
#include "activities/pop/balloon_pop.h"
#include "activities/pop/germs_hits.h"
#include "activities/pop/knock_window_view.h"
#include "activities/pop/rocket_pop.h"
#include "activities/pop/surprise_egg.h"
#include "activities/pop/toys_popit_view.h"
#include "screens/level_screen.h"

namespace game {

namespace {

std::vector<Registered_Activity>& Catalogue() {
    static std::vector<Registered_Activity> entries;
    return entries;
}

}  // namespace

void Register_Activities() {
    // One line per activity class.
    Register_Activity<ABCD_Popit>();
    Register_Activity<Balloon_Pop>();
    Register_Activity<ToysPopit_View>();
    Register_Activity<Rocket_Pop>();
    Register_Activity<Surprise_Egg>();
    Register_Activity<KnockWindow_View>();
    Register_Activity<Germs_Hits>();
    Register_Activity<Cooking1_View>();
    Register_Activity<Cooking2_View>();
    Register_Activity<Cooking3_View>();
}

std::span<const Registered_Activity> Registered_Activities() { return Catalogue(); }

void Register_Activity(Activity_Id id, Scene_Maker make) {
    std::vector<Registered_Activity>& entries = Catalogue();
    const auto known = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e.Id == id; });
    if (known != entries.end()) known->Make = make;
    else entries.push_back({id, make});

    const int number = Row_Of(id).Number;
    if (number == 101) Set_Phone_Scene_Maker(make);
    else if (number == 102) Set_Message_Scene_Maker(make);
    else if (number >= 1) Register_Route(number, make);
}

}  // namespace game

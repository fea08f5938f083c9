/*
 * Keeps one list of activity classes with their makers and feeds it to the code that opens them.
 * Registering a class records its maker, then uses the number in its table row to hand the maker
 * to the router or to a phone or message setter. Looking up a number goes the other way, trying
 * the router, then the review numbers, then the rows of the registered classes. Registration has
 * to run first, since an unregistered class is found by none of these.
 */
#include "app/catalogue.h"

#include <algorithm>
#include <vector>

#include "activities/kitchen/cooking1_view.h"
#include "activities/kitchen/cooking2_view.h"
#include "activities/kitchen/cooking3_view.h"
#include "activities/kitchen/dressup.h"
#include "activities/kitchen/editing.h"
#include "activities/pop/abcd_popit.h"
#include "activities/pop/balloon_pop.h"
#include "activities/pop/germs_hits.h"
#include "activities/pop/knock_window_view.h"
#include "activities/pop/rocket_pop.h"
#include "activities/pop/surprise_egg.h"
#include "activities/pop/toys_popit_view.h"
#include "activities/puzzle/dot_connect.h"
#include "activities/puzzle/fidget_spinner_view.h"
#include "activities/puzzle/gyroscope_view.h"
#include "activities/puzzle/item_sorting.h"
#include "activities/puzzle/rotate_puzzle.h"
#include "activities/puzzle/shadow_match.h"
#include "activities/puzzle/tree_climb_view.h"
#include "activities/sound/animal_sound.h"
#include "activities/sound/finger_family.h"
#include "activities/sound/message_view.h"
#include "activities/sound/musical_view.h"
#include "activities/sound/phone_view.h"
#include "activities/sound/voice_object.h"
#include "screens/level_screen.h"

namespace game {

namespace {

// Built on the first call, so it exists whenever the first registration comes. Returned by
// reference because registering edits this one list.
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
    Register_Activity<DotConnect>();
    Register_Activity<Shadow_Match>();
    Register_Activity<Item_Sorting>();
    Register_Activity<Animal_Sound>();
    Register_Activity<Musical_View>();
    Register_Activity<Voice_Object>();
    Register_Activity<FidgetSpinner_View>();
    Register_Activity<GyroScope_View>();
    Register_Activity<Rotate_Puzzle>();
    Register_Activity<Tree_Climb_View>();
    Register_Activity<Phone_View>();
    Register_Activity<Message_View>();
    Register_Activity<Finger_Family>();
    Register_Activity<Dressup>();
    Register_Activity<Editing>();
    Register_Activity<Cooking1_View>();
    Register_Activity<Cooking2_View>();
    Register_Activity<Cooking3_View>();
}

// The span looks straight into the list's storage. A later registration that adds an entry can
// move that storage, so take the span again after registering.
std::span<const Registered_Activity> Registered_Activities() { return Catalogue(); }

Scene_Maker Opened_Scene(int number) {
    // The router alone answers for 0..20, with null for an empty route. Number 0 therefore never
    // reaches the row search below, where a class without a number of its own could match it.
    if (number >= 0 && number <= 20) return Routed_Scene(number);
    for (const Review_Number& review : Review_Numbers)
        if (review.Number == number) {
            // A review number leads to an id, and the id to a maker: 103 gives Editing, then the
            // maker registered for it, or null if that class is not registered.
            for (const Registered_Activity& a : Catalogue())
                if (a.Id == review.Id) return a.Make;
            return nullptr;
        }
    for (const Registered_Activity& a : Catalogue())
        if (Row_Of(a.Id).Number == number) return a.Make;
    return nullptr;
}

// Registering an id again swaps its maker in place, so the list holds one entry per id and keeps
// its order.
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

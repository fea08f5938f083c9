// The activity catalogue: the activity classes that exist, one registration line each in
// catalogue.cpp (Register_Activity<Class>()). A class's row (activity_table.h) says where it is
// reached from: a routed number 1..20 goes to the router, 101 and 102 to the level select's
// phone buttons; a class with number 0 is only built by another scene. A number without a
// registered class routes nowhere (the router then does nothing).
#pragma once

#include <span>

#include "app/activity_table.h"
#include "app/router.h"
#include "app/scene_factory.h"

namespace game {

struct Registered_Activity {
    Activity_Id Id;
    Scene_Maker Make;
};

/// Registers every activity that exists (safe to call more than once).
void Register_Activities();

/// The activities registered so far, in registration order.
std::span<const Registered_Activity> Registered_Activities();

/// Records the class of row `id` and hands its maker to whatever opens it.
void Register_Activity(Activity_Id id, Scene_Maker make);

template <class T>
void Register_Activity() {
    Register_Activity(T::Id, Create_Scene<T>);
}

}  // namespace game

// The activity catalogue: the activity classes that exist, one registration line each in
// catalogue.cpp (Register_Activity<Class>()). A class's row (activity_table.h) says where it is
// reached from: a routed number 1..20 goes to the router, 101 and 102 to the level select's
// phone buttons; a class with number 0 is only built by another scene. A number without a
// registered class routes nowhere (the router then does nothing).
//
// For review (the desktop program's --open), a class that no route reaches has a number of its
// own in Review_Numbers; the level select never offers it.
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

/// The numbers --open takes for classes that only another scene opens (or none does).
struct Review_Number {
    Activity_Id Id;
    int Number;
};
inline constexpr Review_Number Review_Numbers[] = {{Activity_Id::Editing, 103}};

/// The scene `--open number` starts in: the routed scene of 0..20, the registered class whose
/// row has that number (101, 102), or the one of a review number; null when it is not in the
/// game.
Scene_Maker Opened_Scene(int number);

template <class T>
void Register_Activity() {
    Register_Activity(T::Id, Create_Scene<T>);
}

}  // namespace game

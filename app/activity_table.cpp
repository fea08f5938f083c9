/*
 * Holds the constant activity rows and the storage for the per-activity handles, both indexed by
 * the value of Activity_Id. The order of the rows is checked while compiling, which lets Row_Of
 * find a row by plain index without a search. The rows never change, while the handles are
 * rewritten as activities are built.
 */
#include "app/activity_table.h"

#include <array>

namespace game {

namespace {

using enum Activity_Id;

// Class, number, screen name, Direction, done control scheduled, Enter_Effect delay, z.
// Rotate_Puzzle sets its picture up during the build itself, hence no delay.
constexpr std::array<Activity_Row, Activity_Count> Rows = {{
    {ABCD_Popit, "ABCD_Popit", 1, "ABCD_Popit", 1, true, 0.5f, 3},
    {Animal_Sound, "Animal_Sound", 2, "Animal_Sound", 3, true, 0.5f, 3},
    {Balloon_Pop, "Balloon_Pop", 3, "Balloon_Pop", 1, true, 0.5f, 3},
    {Cooking1_View, "Cooking1_View", 12, "Cooking1_View", 1, false, 0.5f, 3},
    {Cooking2_View, "Cooking2_View", 0, "Cooking2_View", 1, false, 0.5f, 3},
    {Cooking3_View, "Cooking3_View", 0, "Cooking3_View", 1, false, 0.5f, 3},
    {DotConnect, "DotConnect", 11, nullptr, 1, true, 0.5f, 3},
    {Dressup, "Dressup", 4, "Dressup", 1, true, 0.5f, 3},
    {Editing, "Editing", 0, "Editing", 1, false, 0.5f, 3},
    {FidgetSpinner_View, "FidgetSpinner_View", 13, "FidgetSpinner_View", 1, true, 0.5f, 3},
    {Finger_Family, "Finger_Family", 18, "Finger_Family", 3, true, 1.0f, 3},
    {Germs_Hits, "Germs_Hits", 19, "Germs_Hits", 3, true, 0.1f, 3},
    {GyroScope_View, "GyroScope_View", 14, "GyroScope_View", 1, true, 0.5f, 3},
    {Item_Sorting, "Item_Sorting", 5, "Item_Sorting", 1, true, 0.5f, 3},
    {KnockWindow_View, "KnockWindow_View", 17, "KnockWindow_View", 1, true, 0.5f, 3},
    {Message_View, "Message_View", 102, "Message_View", 1, true, 0.5f, 3},
    {Musical_View, "Musical_View", 7, "Musical_View", 1, true, 0.5f, 5},
    {Phone_View, "Phone_View", 101, "Phone_View", 1, true, 0.5f, 3},
    {Rocket_Pop, "Rocket_Pop", 9, "Rocket_Pop", 1, true, 0.2f, 3},
    {Rotate_Puzzle, "Rotate_Puzzle", 20, "Rotate_Puzzle", 1, true, 0.0f, 3},
    {Shadow_Match, "Shadow_Match", 8, "Shadow_Match", 1, true, 0.2f, 3},
    {Surprise_Egg, "Surprise_Egg", 10, "Surprise_Egg", 1, true, 0.5f, 3},
    {ToysPopit_View, "ToysPopit_View", 6, "ToysPopit_View", 1, true, 0.5f, 3},
    {Tree_Climb_View, "Tree_Climb_View", 15, "Tree_Climb_View", 1, true, 0.5f, 3},
    {Voice_Object, "Voice_Object", 16, "Voice_Object", 1, true, 0.5f, 3},
}};

// The table is indexed by Activity_Id: a row out of place is a build error, not a wrong scene.
constexpr bool In_Id_Order() {
    // Swapping the first two rows fails at i = 0, where the Id found is 1. A row left out fails
    // too: the array's tail is zero-filled, so its last Id reads 0 instead of 24. A new activity
    // needs its enumerator, its row at the same position and a raised Activity_Count together.
    for (int i = 0; i < Activity_Count; ++i)
        if (static_cast<int>(Rows[static_cast<std::size_t>(i)].Id) != i) return false;
    return true;
}
static_assert(In_Id_Order());

}  // namespace

// The header's named references, such as VO_Hand, are bound to elements of this array, so it must
// keep static storage.
Activity_Handles Activity_Globals[Activity_Count];

std::span<const Activity_Row> Activity_Rows() { return Rows; }

// The index is not checked at run time, so id must be a declared enumerator. The reference stays
// valid for the whole run.
const Activity_Row& Row_Of(Activity_Id id) { return Rows[static_cast<std::size_t>(id)]; }

}  // namespace game

// The activity table: one row for each of the game's 25 activity classes, built or still to
// come, with what the shared skeleton (activity_layer.h) needs to build it: the screen name it
// reports, the overlay layout it asks for, whether the done control is scheduled, the delay of
// its opening step and the z of its hand and overlay. An activity class names its row
// (Activity_Of<Activity_Id::Rocket_Pop>); the catalogue (catalogue.h) registers the classes
// that exist.
//
// The per-activity overlay and hand handles live here too, one pair per row, so that no
// activity defines its own: Overlay_Of / Hand_Of give them by row, and the design's names
// (TPV_STN, C1V_Hand, ...) name the same handles. The skeleton writes them at every build; they
// turn null when the scene that holds the overlay and the hand is gone.
#pragma once

#include <span>

#include "engine/scene/node.h"

namespace game {

class Setting_Panel;
class Hand_Indication;

/// The activity classes, in the table's order (alphabetical, as the design lists them).
enum class Activity_Id {
    ABCD_Popit,
    Animal_Sound,
    Balloon_Pop,
    Cooking1_View,
    Cooking2_View,
    Cooking3_View,
    DotConnect,
    Dressup,
    Editing,
    FidgetSpinner_View,
    Finger_Family,
    Germs_Hits,
    GyroScope_View,
    Item_Sorting,
    KnockWindow_View,
    Message_View,
    Musical_View,
    Phone_View,
    Rocket_Pop,
    Rotate_Puzzle,
    Shadow_Match,
    Surprise_Egg,
    ToysPopit_View,
    Tree_Climb_View,
    Voice_Object,
};
inline constexpr int Activity_Count = 25;

struct Activity_Row {
    Activity_Id Id;
    const char* Class_Name;   // the class of the scene's layer, as the trace names it
    int Number;               // what opens it: Selected_Level 1..20 (routed), 101 or 102 (the level
                              // select's phone buttons); 0 when only another scene opens it
    const char* Screen_Name;  // reported to the host at build; nullptr: none
    int Direction;            // the overlay's layout (1: the fan opens right, 3: downward)
    bool Schedules_Next_Btn;  // the done control comes Btn_Show_Time seconds after the build
    float Enter_Delay;        // seconds from the build to Enter_Effect
    int Layer_Z;              // z of the hand and of the overlay (added in that order)
};

/// Every row, in Activity_Id order.
std::span<const Activity_Row> Activity_Rows();
const Activity_Row& Row_Of(Activity_Id id);

struct Activity_Handles {
    eng::NodeHandle<Setting_Panel> Overlay;
    eng::NodeHandle<Hand_Indication> Hand;
};

/// The overlay and hand handles of every row, indexed by Activity_Id.
extern Activity_Handles Activity_Globals[Activity_Count];

constexpr eng::NodeHandle<Setting_Panel>& Overlay_Of(Activity_Id id) {
    return Activity_Globals[static_cast<int>(id)].Overlay;
}
constexpr eng::NodeHandle<Hand_Indication>& Hand_Of(Activity_Id id) {
    return Activity_Globals[static_cast<int>(id)].Hand;
}

// The design's names of the same handles.
#define QB_ACTIVITY_GLOBALS(Id, Overlay_Name, Hand_Name)                            \
    inline eng::NodeHandle<Setting_Panel>& Overlay_Name = Overlay_Of(Activity_Id::Id); \
    inline eng::NodeHandle<Hand_Indication>& Hand_Name = Hand_Of(Activity_Id::Id);
QB_ACTIVITY_GLOBALS(ABCD_Popit, ABCD_POP_STN, ABCD_POP_Hand)
QB_ACTIVITY_GLOBALS(Animal_Sound, Animal_Sound_STN, Animal_Sound_Hand)
QB_ACTIVITY_GLOBALS(Balloon_Pop, Pop_STN, Pop_Hand)
QB_ACTIVITY_GLOBALS(Cooking1_View, C1V_STN, C1V_Hand)
QB_ACTIVITY_GLOBALS(Cooking2_View, C2V_STN, C2V_Hand)
QB_ACTIVITY_GLOBALS(Cooking3_View, C3V_STN, C3V_Hand)
QB_ACTIVITY_GLOBALS(DotConnect, DC_STN, DC_Hand)
QB_ACTIVITY_GLOBALS(Dressup, Dressup_STN, Dressup_Hand)
QB_ACTIVITY_GLOBALS(Editing, ET_STN, ET_Hand)
QB_ACTIVITY_GLOBALS(FidgetSpinner_View, FSV_STN, FSV_Hand)
QB_ACTIVITY_GLOBALS(Finger_Family, FFV_STN, FFV_Hand)
QB_ACTIVITY_GLOBALS(Germs_Hits, GRMHT_STN, GRMHT_Hand)
QB_ACTIVITY_GLOBALS(GyroScope_View, GSV_STN, GSV_Hand)
QB_ACTIVITY_GLOBALS(Item_Sorting, IS_STN, IS_Hand)
QB_ACTIVITY_GLOBALS(KnockWindow_View, KWV_STN, KWV_Hand)
QB_ACTIVITY_GLOBALS(Message_View, MV_STN, MV_Hand)
QB_ACTIVITY_GLOBALS(Musical_View, Music_STN, Music_Hand)
QB_ACTIVITY_GLOBALS(Phone_View, Phone_STN, Phone_Hand)
QB_ACTIVITY_GLOBALS(Rocket_Pop, RP_STN, RP_Hand)
QB_ACTIVITY_GLOBALS(Rotate_Puzzle, RTV_STN, RTV_Hand)
QB_ACTIVITY_GLOBALS(Shadow_Match, Shadow_STN, Shadow_Hand)
QB_ACTIVITY_GLOBALS(Surprise_Egg, SE_STN, SE_Hand)
QB_ACTIVITY_GLOBALS(ToysPopit_View, TPV_STN, TPV_Hand)
QB_ACTIVITY_GLOBALS(Tree_Climb_View, TCV_STN, TCV_Hand)
QB_ACTIVITY_GLOBALS(Voice_Object, VO_STN, VO_Hand)
#undef QB_ACTIVITY_GLOBALS

}  // namespace game

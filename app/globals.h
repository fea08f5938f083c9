// The game's process-wide state: what one screen leaves for the next (the current activity,
// the fit values, the popup flag, the ad clock, the stage numbers of the activities that
// rebuild themselves). Plain variables with static lifetime, set when the library is loaded (three
// stage numbers are drawn at start-up) and read and written by name on the main thread. Only three settings are persisted (see
// settings.h); none of these survives a restart.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace game {

// Screen fitting (start-up computes them once).
extern float Max_ScaleX;
extern float Max_ScaleY;
extern float Max_Gap_WIDTH;
extern float Max_Gap_HEIGHT;
extern eng::Size Device_SIZE;
extern const float Item_Scale;

// Routing and the overlay.
extern int Selected_Level;  // 0 level select, -1 main screen, 1..20 activities, 101 phone, 102 messenger
extern int Direction;       // overlay layout: 3 for a few activities, else 1
extern bool PopupOpen;
extern const int Btn_Show_Time;

// Ad cadence.
extern float Second_CNT;
extern int AD_COUNTER;
extern int PLAY_LEVEL_COUNT;

// The activity order the level select applied last (entries 1..20 used).
constexpr int LVL_Value_Count = 50;
extern std::string LVL_Value[LVL_Value_Count];

// Stages carried across rebuilds of an activity.
extern int GERMS_LEVEL_NO;
extern int FINGER_LEVEL_NO;
extern int ROTATE_PZL_LEVEL_NO;
extern int SELECT_CHOCOLATE;
extern int SEL_VO_Category;
extern int Shadow_Match_Type;
extern int Dot_Connect_Shape;
extern int Tree_Final_Score;
extern int _Timer;
// When the phone clocks last moved _Timer on (game seconds): the clocks of every status bar on
// screen tick together and share one step.
extern double Phone_Clock_Step_Time;

// The host activity's class path (a setting of the shell; see host/bridge_class.h).
extern std::string AppActivityClassName;

/// Draws FINGER_LEVEL_NO (1..9), Shadow_Match_Type (1..3) and Dot_Connect_Shape (1..4), in this
/// order, from the engine's random source. Start-up calls it, after the shell has seeded that
/// source, so a fixed seed gives fixed stages.
void Draw_Stage_Numbers();

/// Puts every global back to its value after start-up (tests start each case from a fresh
/// process state): the load-time values, and the three stage numbers drawn again.
void Reset_Globals();

}  // namespace game

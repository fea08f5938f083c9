/*
 * Defines the shared variables with their load-time values and the two functions that set them in
 * bulk. A variable added here needs a matching line in the reset if tests are to start from its
 * first value.
 */
#include "app/globals.h"

#include "engine/core/random.h"

namespace game {

float Max_ScaleX = 1.0f;
float Max_ScaleY = 1.0f;
float Max_Gap_WIDTH = 0.0f;
float Max_Gap_HEIGHT = 0.0f;
eng::Size Device_SIZE{0, 0};
const float Item_Scale = 0.6f;

int Selected_Level = 1;
int Direction = 1;
bool PopupOpen = false;
const int Btn_Show_Time = 10;

float Second_CNT = 40.0f;
int AD_COUNTER = 0;
int PLAY_LEVEL_COUNT = 0;

std::string LVL_Value[LVL_Value_Count];

int GERMS_LEVEL_NO = 1;
// FINGER_LEVEL_NO, Shadow_Match_Type and Dot_Connect_Shape are drawn by start-up
// (Draw_Stage_Numbers); 1 until then.
int FINGER_LEVEL_NO = 1;
int ROTATE_PZL_LEVEL_NO = 0;
int SELECT_CHOCOLATE = 1;
int SEL_VO_Category = 1;
int Shadow_Match_Type = 1;
int Dot_Connect_Shape = 1;
int Tree_Final_Score = 0;
int _Timer = 1;
double Phone_Clock_Step_Time = -1e9;

std::string AppActivityClassName = "com/quillabee/app/AppActivity";

// The order of the three draws is part of the result: swapping them gives other stages for the
// same seed.
void Draw_Stage_Numbers() {
    // The remainder is 0..8, so adding one gives 1..9; a draw of 14 leaves 5 and gives stage 6.
    FINGER_LEVEL_NO = static_cast<int>(eng::random32() % 9) + 1;
    Shadow_Match_Type = eng::randomInt(1, 3);
    // Keeps the two lowest bits, 0..3, then adds one; a draw of 7 gives 3, so shape 4.
    Dot_Connect_Shape = static_cast<int>(eng::random32() & 3) + 1;
}

void Reset_Globals() {
    Max_ScaleX = 1.0f;
    Max_ScaleY = 1.0f;
    Max_Gap_WIDTH = 0.0f;
    Max_Gap_HEIGHT = 0.0f;
    Device_SIZE = {0, 0};
    Selected_Level = 1;
    Direction = 1;
    PopupOpen = false;
    Second_CNT = 40.0f;
    AD_COUNTER = 0;
    PLAY_LEVEL_COUNT = 0;
    for (auto& v : LVL_Value) v.clear();
    GERMS_LEVEL_NO = 1;
    ROTATE_PZL_LEVEL_NO = 0;
    SELECT_CHOCOLATE = 1;
    SEL_VO_Category = 1;
    Tree_Final_Score = 0;
    _Timer = 1;
    Phone_Clock_Step_Time = -1e9;
    // Takes fresh draws instead of restoring earlier ones, so the same stages return only if the
    // random source is seeded again beforehand.
    Draw_Stage_Numbers();
}

}  // namespace game

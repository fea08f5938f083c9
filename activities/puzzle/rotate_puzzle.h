// Activity 20: a picture cut into a 4 x 5 grid of square parts sits in a frame. A second after
// the start every part turns away by a random quarter, half or three-quarter turn, one after
// another; each tap turns a part a further quarter turn clockwise, and a part that comes home
// sparkles. When all twenty are upright the parts fade into the whole picture, praise plays, and
// a level-complete board drops in with three stars, home (the level select) and next (the next
// of seven pictures, in place, with the full-screen-ad check). Touches rest 0.2 s after each
// part tap and 0.5 s when the board comes up and after its buttons. The overlay's done control
// appears after Btn_Show_Time; the tutorial hand is never shown, only hidden.
//
// Rules that keep a picture finishable:
// - Each part's completion check is bound to that part (it runs at the end of the part's own
//   turn), so a quick tap on another part never drops it.
// - Rotations are taken modulo 360 wherever they are checked: a part is home at any whole
//   number of turns, and its turn is brought back to 0..360 when it stops. An upright part
//   tapped again must still go a full turn round to come home.
// - The board's buttons answer only while the board is shown (from its opening until a
//   button is pressed), and "next" puts the stars back to nothing for the next board.
//
// Names: part k (1..20, row by row from the top left) "Part_k"; "Whole_Picture", "Frame",
// "Star_Burst"; the board "Board" with "Board_Dimmer", "Board_Panel", "Board_Star_1..3",
// "Board_Home" and "Board_Next".
#pragma once

#include "app/activity_layer.h"
#include "engine/media/texture.h"

namespace eng {
class Emitter;
class Sprite;
}  // namespace eng

namespace game {

class Result_Panel;

class Rotate_Puzzle : public Activity_Of<Activity_Id::Rotate_Puzzle> {
public:
    enum Puzzle_State { Entering = -1, Playing = 0, Complete = 1 };
    static constexpr int Part_Count = 20;
    static constexpr int Picture_Count = 7;

    /// Where part k (1..20) sits in the frame.
    static eng::Vec2 Part_Point(int k);
    /// A turn of a whole number of rounds (0, 360, -360, 720...).
    static bool Upright(float rotation);

    /// Puts the current picture up, whole parts upright, and shuffles it a second later.
    void Enter_Effects();
    void Tool_Entry_Exit();
    void Shuffle_Parts();
    /// The check at the end of part k's turn.
    void PartsComplete(int k);
    void Check_Level_Done();
    void Lvl_Complt();
    void Tap_Sound() override;

    // What tests look at.
    int State() const { return m_State; }
    int Tapped_Part() const { return m_Tapped_Part; }

protected:
    void Build_Content() override;
    void Touch_Began() override;

private:
    /// The pictures of one of the seven, loaded ahead so that putting it up reads no file.
    struct Picture_Set {
        int Number = 0;
        eng::TextureRef Parts[Part_Count];
        eng::TextureRef Whole;
        int Loaded = 0;  // of Part_Count + 1
    };

    void Build_Board();
    void Turn_Part(int k);
    void Go_Home();
    void Next_Picture();
    void Close_Board();
    static int Following(int picture) { return picture == Picture_Count ? 1 : picture + 1; }
    void Aim_Preload(Picture_Set& set, int picture);
    bool Load_One(Picture_Set& set);
    void Load_All(Picture_Set& set);
    Picture_Set& Current_Set() { return m_Sets[m_Current_Set]; }

    int m_State = Entering;
    int m_Tapped_Part = 1;
    int m_Checking = 0;  // the part whose own turn runs the check now (it is still busy)
    eng::Sprite* m_Parts[Part_Count] = {};
    eng::Sprite* m_Whole = nullptr;
    eng::Emitter* m_Stars = nullptr;
    Result_Panel* m_Board = nullptr;
    // The picture on show and the next one; the next is loaded a picture at a frame.
    Picture_Set m_Sets[2];
    int m_Current_Set = 0;
};

}  // namespace game

// Activity 6: pop-it fidget toys. Four silicone toys, one on show, each covered with bubbles.
// A tap, or a finger sliding over the toy, pops one bubble at a time: a sound, a vibration, a
// small burst and a wiggle of the toy. When the front is popped the toy turns over (mirrors)
// and all its bubbles stand up again; when the back is popped too it turns back and starts
// over. Two arrows under the toy swap it for the next or the previous one, and every swap puts
// all four toys back to their starting look. No end: the overlay's done control appears after
// Btn_Show_Time.
//
// State lives in the nodes: a bubble is unpopped exactly while its raised sprite is visible;
// a toy that runs an action (a wiggle, a turn, a carousel move) makes taps wait, though a
// dragging finger still pops. Every picture is made at build, so a pop reads no file.
//
// Names: toy k is "Toy_k" with its bubbles as children, each "Popped_Bubble_i" beneath
// "Bubble_i" (the raised one); its panel picture "Panel_Toy_k"; "Bottom_Panel",
// "Next_Arrow" and "Prev_Arrow".
#pragma once

#include <vector>

#include "app/activity_layer.h"
#include "engine/media/texture.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace game {

class ToysPopit_View : public Activity_Of<Activity_Id::ToysPopit_View> {
public:
    static constexpr int Toy_Count = 4;
    /// Where the toy on show stands, and where the incoming one starts (off to the right).
    static constexpr eng::Vec2 Toy_Point{323, 585};
    static constexpr eng::Vec2 Toy_Right_Point{1323, 585};
    static constexpr eng::Vec2 Toy_Left_Point{-677, 585};

    /// Bubbles on one side of toy k (1..4); the toy turns over at this count and back at twice it.
    static int Bubble_Count(int toy);

    /// All four toys back to their starting look: counters 0, unturned, every bubble raised.
    void Reset_Popit_Data();

    /// The toy on show (1..4), and toy k's pops since its last reset.
    int Current_Toy() const { return m_Current_Toy; }
    int Pop_Counter(int toy) const { return m_Toys[toy - 1].Counter; }

protected:
    void Build_Content() override;
    void Touch_Began() override;
    void Touch_Moved() override;

private:
    struct Toy {
        eng::Sprite* Main = nullptr;
        eng::Sprite* Panel = nullptr;
        std::vector<eng::Sprite*> Raised;
        std::vector<eng::Sprite*> Popped;
        int Counter = 0;
    };

    void Build_Toy(int toy);
    bool Any_Toy_Busy() const;
    /// Pops the first raised bubble of the toy on show under the touch; false when none is hit.
    bool Pop_Bubble();
    /// The turn at the end of a side: over (front done) or back and reset (back done).
    void Turn_Toy(Toy& t, bool back_done);
    /// A turn cut short by a carousel reset gives input back, which its own end would have done.
    void Stop_Turns();
    void Carousel();
    /// Swaps the toy on show for the next (+1) or previous (-1) one.
    void Swap_Toy(eng::Sprite* arrow, int step);

    Toy m_Toys[Toy_Count];
    int m_Current_Toy = 1;
    eng::Sprite* m_Background = nullptr;
    eng::Sprite* m_Bottom_Panel = nullptr;
    eng::Sprite* m_Next_Arrow = nullptr;
    eng::Sprite* m_Prev_Arrow = nullptr;
    // The pictures of the tap burst and of the small completion burst, loaded at build.
    eng::TextureRef m_Burst_Pictures[2];
};

}  // namespace game

// Activity 17: knock on the windows. A house front has eight shuttered windows. A tap on a
// closed window opens its shutters (a door sound, a vibration); the character inside (an animal
// or a princess) greets the child with its sound and an animation, then keeps playing, and 3 s
// later the shutters close. Each opening of a window shows the next of the eight characters.
// A character can show in one window at a time: a window whose next character is out elsewhere
// opens on an empty room and closes after 1 s. Any closing window marks its character as not
// out, even one that another window still shows. No end: the overlay's done control appears
// after Btn_Show_Time.
//
// Every window holds one instance of every character (64 skeleton nodes sharing eight parsed
// skeletons), hidden unless it shows. A shutter's name, "CLOSE" or "OPEN", is its state; it is
// drawn right after its window's frame "Window_Frame_w", and character c of window w is
// "Character_w_c".
#pragma once

#include <string>

#include "app/activity_layer.h"
#include "engine/media/texture.h"

namespace eng {
class SkeletonNode;
class Sprite;
}  // namespace eng

namespace game {

class KnockWindow_View : public Activity_Of<Activity_Id::KnockWindow_View> {
public:
    static constexpr int Window_Count = 8;
    static constexpr int Character_Count = 8;

    /// Where window w (1..8) and the characters in it stand, in design units.
    static eng::Vec2 Window_Point(int w);
    static eng::Vec2 Character_Point(int w);
    /// Character c's (1..8) greeting, played once, and the animation it then loops.
    static const char* Greeting(int c);
    static const char* Then_Loop(int c);

    void Preload_Mp3();
    /// The opening phase ends: taps count from now on, and the hand shows the first window.
    void Tool_Entry_Exit();
    void Tool_Indication();

    // State; windows and characters are 1..8. Ready is -1 in the opening phase, then 0.
    int Next_Character(int w) const { return m_Next_Character[w - 1]; }
    bool Character_Out(int c) const { return m_Character_Out[c - 1]; }
    int Ready() const { return m_Ready; }

protected:
    void Build_Content() override;
    void Start() override;
    void Touch_Began() override;

private:
    void Shuffle_Characters();
    void Open_Window(int w);
    /// Closes window w, which opened with character c.
    void Close_Window(int w, int c);

    int m_Next_Character[Window_Count] = {};
    bool m_Character_Out[Character_Count] = {};
    eng::SkeletonNode* m_Characters[Window_Count][Character_Count] = {};
    eng::Sprite* m_Shutters[Window_Count] = {};
    eng::Sprite* m_Frames[Window_Count] = {};
    int m_Ready = -1;

    // Made at build, so a knock neither reads a file nor formats a name.
    eng::TextureRef m_Open_Picture;
    eng::TextureRef m_Close_Picture;
    std::string m_Happy_Sounds[Character_Count];
    std::string m_Close_Keys[Window_Count];
};

}  // namespace game

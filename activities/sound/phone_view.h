// The pretend phone (opened by the level select's call button, Selected_Level 101). A toy
// smartphone with a twelve-key dial pad: each key types its character on the display (digits,
// "*" and "#"), which scrolls left as the number grows. The contacts key opens a list of five
// cartoon characters (the list has no close key: only a contact leaves it, by calling); the
// call key calls the contact chosen last. An incoming call rings 10 s after the scene opens,
// 10 s after every hang-up and on every tenth key press; the phone wobbles while it rings, and
// the call can be answered (the caller talks) or hung up. No goal, no end: the overlay's done
// control appears after Btn_Show_Time.
//
// Every key plays the same feedback (Tap_Sound): the ring or talk loop stops, the press sound,
// a short vibration, and 0.15 s in which the phone takes no touch.
//
// The display grows from its middle up to nine characters; from then on the newest character
// stays at the right end and the number scrolls left under the panel. It keeps only what can
// still be seen: characters that have scrolled wholly out of the number panel on the left are
// dropped and the text moved back by their width, so the label stays short however long the
// child types. A key press that rings the phone ends its touch there (the call screen that
// comes up is not pressed by the same finger).
//
// Names: the wobbling "Phone_Container"; "Phone_Key_k" (k 1..12: 1..9, "*", "0", "#"),
// "Call_Key", "Contacts_Key", "Number_Panel", "Display_Text"; the list "Contact_List" with
// "Contact_i" (1..5); the call screen "Call_Screen" with "Caller" (its "Lips"), "Caller_Name",
// "Answer_Key" and "Hang_Up_Key".
#pragma once

#include <array>
#include <string>

#include "app/activity_layer.h"
#include "engine/media/audio.h"
#include "engine/media/texture.h"

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng

namespace game {

class Phone_View : public Activity_Of<Activity_Id::Phone_View> {
public:
    static constexpr int Key_Count = 12;
    static constexpr int Contact_Count = 5;
    /// Seconds from the start, or from a hang-up, to the next incoming call.
    static constexpr float Auto_Dial_Delay = 10;

    /// Where key k (1..12) stands, in the phone's (design) units.
    static eng::Vec2 Key_Point(int k);
    /// The character key k types.
    static char Key_Character(int k);

    void Tap_Sound() override;

    void Contact_Popup_Create();
    void Call_From_Popup_Create();
    void Number_Click(int k);
    void Print_Number(int k);
    void Auto_Dial();
    void Open_Call_Popup();
    void Character_Animation();
    void Phone_Effect();

    // Handlers of the contacts key, the call key, contact i, the answer and hang-up keys.
    void Contact_Click_Method();
    void Call_Dial_Method();
    void Contact_List_Method(int i);
    void Call_Receive_Method();
    void Call_Cut_Method();

    int Key_Count_Since_Call() const { return m_Key_Count; }
    int Contact() const { return m_Contact; }
    bool Outgoing() const { return m_Outgoing; }
    /// Everything typed so far (the display shows its tail).
    const std::string& Typed() const { return m_Typed; }

protected:
    void Build_Content() override;
    void Start() override;
    void Touch_Began() override;

private:
    void Build_Phone();
    /// The status bar every screen of the phone carries.
    static void Status_Bar(eng::Node* screen);
    bool Popups_Hidden() const;
    /// The first dial-pad key under the touch (0 when none).
    int Key_At(eng::Vec2 p) const;
    /// Drops the characters that have scrolled wholly out of the panel on the left.
    void Drop_Hidden_Characters();
    /// How wide each key's character is in the display's font, measured at build.
    void Measure_Characters();
    float Advance(char c) const;
    void Stop_Wobble();
    void Loop_Sound(const char* file);

    int m_Key_Count = 0;
    int m_Contact = 1;
    bool m_Outgoing = false;
    eng::SoundId m_Current_Sound = 0;
    std::string m_Typed;
    std::string m_Shown;  // the tail of m_Typed that the display holds
    std::array<float, Key_Count> m_Advances{};
    eng::Vec2 m_Display_Target;  // where the display text rests once its step has landed

    eng::Sprite* m_Background = nullptr;
    eng::Node* m_Container = nullptr;
    eng::Sprite* m_Number_Panel = nullptr;
    std::array<eng::Sprite*, Key_Count> m_Keys{};
    eng::Sprite* m_Call_Key = nullptr;
    eng::Sprite* m_Contacts_Key = nullptr;
    eng::Label* m_Display_Text = nullptr;
    eng::Sprite* m_Contact_List = nullptr;
    std::array<eng::Sprite*, Contact_Count> m_Contacts{};
    eng::Sprite* m_Call_Screen = nullptr;
    eng::Sprite* m_Caller = nullptr;
    eng::Sprite* m_Lips = nullptr;
    eng::Sprite* m_Caller_Name = nullptr;
    eng::Sprite* m_Answer_Key = nullptr;
    eng::Sprite* m_Hang_Up_Key = nullptr;

    // Loaded at build, so a call reads no file.
    std::array<eng::TextureRef, Contact_Count> m_Caller_Pictures;
    std::array<eng::TextureRef, Contact_Count> m_From_Names;
    std::array<eng::TextureRef, Contact_Count> m_To_Names;
    std::array<eng::TextureRef, 3> m_Lip_Frames;
};

}  // namespace game

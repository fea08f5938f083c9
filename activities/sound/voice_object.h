// Activity 16: the toy phone of talking shapes and vehicles. Nine keys each call a character
// up on the phone's display with its sound: in set 1 nine shapes with faces, waving arms and
// rocking legs that jump and talk; in set 2 nine vehicles that drive (or fly) off the display
// and come back. A tap on the character plays it again. A pulsing icon at the top swaps the
// set by building the scene anew (SEL_VO_Category carries the set across, and across visits,
// for the life of the process). No goal and no end: the overlay's done control appears after
// Btn_Show_Time.
//
// The keys grow in with a spin half a second after the build and take presses once that is
// over; a key, a character or the icon that still moves takes no tap. The icon's tag is 1 once
// it was pressed (a switch is under way).
//
// As the design has it: a talking mouth's steps change the mouth of whichever shape is on the
// display when they run, so a shape called up while another still talks is driven by both
// sequences; and the drive of a tapped bus (object 10) leaves its sound playing.
//
// Mended: the rest of the touch that presses the icon acts on this scene's own hand, never
// through VO_Hand, which already names the new scene's; the icon takes no tap while a scene
// change is under way (a second tap would have reached the new scene and switched back); its
// press sound comes after the new scene is built, whose overlay would silence it at once; a
// shape called up again stands unsquashed, and a vehicle put away mid-flight has its exhaust
// put out.
//
// Names: "Phone" holds "Key_1".."Key_9", "Display_Bg", "Flash", "Battery", "Signal" and the
// characters "Object_1".."Object_18"; a shape holds "eyeball", "blush", "hand_1", "hand_2",
// "leg_1", "leg_2" and "mouth"; a vehicle its wheels "Wheel_t" (tag t) and objects 17 and 18
// their exhaust "Fire". The set switch is "Category_Icon".
#pragma once

#include "app/activity_layer.h"
#include "engine/action/frame_animation.h"
#include "engine/media/audio.h"
#include "engine/media/texture.h"

namespace eng {
class Emitter;
class Node;
class Sprite;
}  // namespace eng

namespace game {

class Voice_Object : public Activity_Of<Activity_Id::Voice_Object> {
public:
    static constexpr int Key_Count = 9;
    static constexpr int Object_Count = 18;
    static constexpr int Shape_Count = 9;  // objects 1..9; 10..18 are the vehicles

    /// The display background of object k ("VO_Object_Bg_n.png", n 0..3), and where vehicle k
    /// starts its motion.
    static int Display_Background(int k);
    static eng::Vec2 Start_Point(int k);

    void All_Object_Create();
    void Shape_Expression(eng::Sprite* shape, int k);
    void Wheel_Create(eng::Sprite* parent, int tag, float scale, eng::Vec2 position);
    void PreloadMp3();
    /// The keys grow in spinning; then the hand taps on key 1.
    void Phone_Button_Effect();
    void Phone_Button_Click();
    /// Shows the current object with its entrance motion and sound.
    void Object_Effect();
    void Phone_Object_Click();
    /// The wheel spin: half turns back, 0.5 s each, four times.
    static void Wheel_Roation(eng::Node* n);
    /// The squash of a tapped shape: across, then up, back, twice (1.2 s).
    static void JeLLY_Button(eng::Node* n);

    /// The character on the display (1..18), the set the scene was built with, the last sound.
    int Current_Object() const { return m_Current_Object; }
    int Creation_Category() const { return m_Creation_Category; }
    eng::SoundId Current_Sound() const { return m_Current_Sound; }

protected:
    void Build_Content() override;
    void Enter_Effect() override { Phone_Button_Effect(); }
    void Tap_Sound() override;
    void Touch_Began() override;
    void Touch_Moved() override;

private:
    void Phone_Create();
    void Keys_Create();
    void Category_Icon_Create();
    void Category_Switch();
    void Show_Display_Background(int n);
    void Shape_Parts(eng::Sprite* shape, int k);
    void Talk();
    void Play_Object_Sound();
    void Vehicle_Motion(int k, bool tapped);
    bool Is_Shape(int k) const { return k >= 1 && k <= Shape_Count; }

    eng::Sprite* m_Phone = nullptr;
    eng::Sprite* m_Keys[Key_Count] = {};
    eng::Sprite* m_Display_Bg = nullptr;
    eng::Sprite* m_Flash = nullptr;
    eng::Sprite* m_Objects[Object_Count] = {};
    eng::Sprite* m_Mouths[Shape_Count] = {};
    eng::Emitter* m_Fire = nullptr;   // object 17's exhaust
    eng::Emitter* m_Fire1 = nullptr;  // object 18's
    eng::Sprite* m_Category_Icon = nullptr;
    eng::Vec2 m_Phone_Point;

    eng::TextureRef m_Mouth_Pictures[3];
    eng::TextureRef m_Eyeball, m_Eyelash;
    eng::TextureRef m_Backgrounds[4];
    eng::FrameAnimation m_Police_Frames{0.15f};  // object 11
    eng::FrameAnimation m_Fire_Engine_Frames{0.15f};  // object 15

    int m_Creation_Category = 1;
    int m_Current_Object = 1;
    eng::SoundId m_Current_Sound = 0;
};

}  // namespace game

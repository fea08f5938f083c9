// Activity 18: the finger family. A hand rises from the bottom of the screen and opens, and a
// panel of five character thumbnails follows. Each thumbnail tapped puts its finger puppet on
// a finger of the hand: the puppet pops up, says its name and then sways. When all five are
// on, the hand, the panel and the puppets drop away 2 s later and, after a pause, the next set
// comes in. Nine sets, repeating without end (FINGER_LEVEL_NO, kept for the life of the
// process); some give the puppets arms, faces or legs, or move the fingers. No end: the
// overlay's done control appears after Btn_Show_Time.
//
// A thumbnail once used (opacity 250, greyed) takes no tap until the next set; each tap blocks
// input for 0.25 s. The puppet that pops up speaks and sways when its own pop-up ends, however
// quickly the next thumbnail is tapped.
//
// Names: the hand "Finger_Hand", the panel "Puppet_Panel" with "Puppet_Thumb_k" (k 1..5),
// puppet k - 1 "Puppet_k" with its parts "Left_Arm", "Right_Arm", "Hand5", "Eyes5", "Mouth5",
// "Leg6", "Hand6", "Eyes6", "Mouth6".
#pragma once

#include <array>
#include <string>

#include "app/activity_layer.h"
#include "engine/media/texture.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace game {

class Finger_Family : public Activity_Of<Activity_Id::Finger_Family> {
public:
    static constexpr int Puppet_Count = 5;
    static constexpr int Set_Count = 9;

    /// Where puppet p (0..4) stands and how it tilts at the start of a stage.
    static eng::Vec2 Home_Point(int p);
    static float Home_Rotation(int p);
    /// The name file of thumbnail k (1..5) in set s: ".wav" in set 9, ".mp3" in the others.
    static std::string Name_Sound(int s, int k);

    void Enter_Effect() override;
    /// Thumbnail k's puppet says its name.
    void Sound_Play(int k);
    /// Thumbnail k's puppet breathes (and, in set 1, waves) endlessly.
    void RunAnimation(int k);
    void Check_Complete();

    /// The thumbnail tapped last (1..5).
    int Selected() const { return m_Selected; }

protected:
    void Build_Content() override;
    void Touch_Began() override;

private:
    struct Puppet {
        eng::Sprite* Body = nullptr;
        eng::Sprite* Left_Arm = nullptr;
        eng::Sprite* Right_Arm = nullptr;
        eng::Sprite* Hand5 = nullptr;
        eng::Sprite* Eyes5 = nullptr;
        eng::Sprite* Mouth5 = nullptr;
        eng::Sprite* Leg6 = nullptr;
        eng::Sprite* Hand6 = nullptr;
        eng::Sprite* Eyes6 = nullptr;
        eng::Sprite* Mouth6 = nullptr;
    };

    void Build_Puppet(int p);
    void Load_Pictures();
    /// A new stage's pictures and start state for puppet p and its thumbnail.
    void Dress_Puppet(int p, int set);
    void Bring_In_Hand_And_Panel();
    /// The set's extra on a tap of thumbnail k.
    void Set_Extra(int set, int k);
    void Pop_Up(int k);
    void End_Stage();

    std::array<Puppet, Puppet_Count> m_Puppets{};
    std::array<eng::Sprite*, Puppet_Count> m_Thumbs{};
    eng::Sprite* m_Hand = nullptr;
    eng::Sprite* m_Panel = nullptr;
    int m_Selected = 1;

    // Every picture of every set, loaded at build, so a stage reads no file.
    std::array<std::array<eng::TextureRef, Puppet_Count>, Set_Count> m_Puppet_Pictures;
    std::array<std::array<eng::TextureRef, Puppet_Count>, Set_Count> m_Thumb_Pictures;
    std::array<eng::TextureRef, Puppet_Count> m_Left_Arms, m_Right_Arms, m_Hands5;
    std::array<eng::TextureRef, 3> m_Eyes5, m_Mouths5, m_Eyes6, m_Mouths6;
    std::array<eng::TextureRef, 4> m_Legs6, m_Hands6;
    std::array<eng::TextureRef, 6> m_Hand_Frames;
};

}  // namespace game

// Activity 10: a decorated egg rocks on the screen. Each tap cracks it further: four cracks
// of the decorated shell, the shell falls away, three cracks of the inner egg, the inner egg
// vanishes, the capsule's top lifts off, and the last tap opens the capsule: a toy jumps out
// in front of a spinning ray. Four seconds later the next egg (next design, next toy) is
// ready. No goal: the overlay's done control appears after Btn_Show_Time.
//
// The egg carries everything inside it as children behind its own picture (inner back, ray,
// toy, capsule bottom and top), which show through once the egg turns transparent; the shell
// is in front. A tap is dropped while the egg still squashes from the last one (tag 1 and a
// running action) and once the egg is open. The first tap stops the rocking for good.
//
// Names: "Background", "Egg", and in the egg "Inner_Back", "Ray", "Toy", "Capsule_Bottom",
// "Capsule_Top" and "Shell".
#pragma once

#include <memory>

#include "app/activity_layer.h"
#include "engine/fx/emitter.h"
#include "engine/media/texture.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace game {

class Surprise_Egg : public Activity_Of<Activity_Id::Surprise_Egg> {
public:
    static constexpr int Design_Count = 5;
    static constexpr int Toy_Count = 5;
    static constexpr int Last_Stage = 12;  // the tap that opens the capsule

    /// One tap on the egg.
    void Egg_Animation();
    /// The crack sound, and at most every 3 s a praise voice and shell particles.
    void Tool_Particle();
    /// The next egg: next design, next toy, back at the first crack.
    void Reset_Egg();

    /// The egg's design and toy (1..5 each), and the tap it waits for (2..12; 13 once open).
    int Design() const { return m_Design; }
    int Toy_Number() const { return m_Toy_Number; }
    int Stage() const { return m_Stage; }

protected:
    void Build_Content() override;
    void Touch_Began() override;

private:
    eng::Vec2 Egg_Centre() const;
    eng::Sprite* Add_To_Egg(const eng::TextureRef& picture, int z, const char* name);
    void Open_Capsule();

    eng::Sprite* m_Background = nullptr;
    eng::Sprite* m_Egg = nullptr;
    eng::Sprite* m_Inner_Back = nullptr;
    eng::Sprite* m_Ray = nullptr;
    eng::Sprite* m_Toy = nullptr;
    eng::Sprite* m_Capsule_Bottom = nullptr;
    eng::Sprite* m_Capsule_Top = nullptr;
    eng::Sprite* m_Shell = nullptr;
    int m_Design = 1;
    int m_Toy_Number = 1;
    int m_Stage = 2;
    // Every picture an egg can show, loaded at build so a tap reads no file:
    // [design][crack 1..5], inner egg cracks 1..4, toys.
    eng::TextureRef m_Shell_Pictures[Design_Count][5];
    eng::TextureRef m_Inner_Pictures[4];
    eng::TextureRef m_Toy_Pictures[Toy_Count];
    // Never shown: it holds the shell pieces' parsed file and decoded picture from the build
    // on, so the pieces of a tap read and decode nothing.
    std::unique_ptr<eng::Emitter> m_Pieces_Ready;
};

}  // namespace game

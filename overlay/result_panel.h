// A result panel: a dimmer over the scene, a panel picture that grows in with its texts, up to
// three stars and two buttons (home, and next or restart). The overlay's level-complete and
// game-over popups, the germ smash's two panels and the rotating puzzle's board are each one,
// built from a Result_Panel_Def that carries its user's own pictures, places, sizes, sounds and
// timings.
//
// Opening: the open sound plays; the panel grows from scale 0 to its open scale (0.5 s,
// back-out); the dimmer fades to its opacity (0.2 s, back-out), waits 0.3 s and then On_Dimmed
// runs. The reveal (the stars, the buttons that grow in, the reveal and star sounds) starts with
// the panel, or once the dimmer has waited, as the definition says.
//
// Buttons: Hit_Button says which button a touch (in world space) is on. A button answers from
// Open on, while the panel grows too, when the touch is inside it in the panel's space and it is
// visible and still; a panel at scale 0 has nothing to hit. Press spends the panel (one press
// leaves: no button answers again until the next Open), pulses the button where the definition
// asks for it, and then calls that button's callback. The panel only tests; its user decides
// when a touch is offered (its outcome, its popup flag).
//
// The node itself sits at its parent's origin; the dimmer and the panel are its children, the
// dimmer first, so the panel draws above it. Names (the user names the node itself): "Dimmer",
// "Panel", and inside the panel "Text_i" (i from 0, in the definition's order), "Star_1".."Star_3",
// "Home_Btn" and "Next_Btn". Callbacks run on the main thread from the panel's
// own actions and die with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace game {

/// One line of text on the panel (white, the panel's font).
struct Result_Text_Def {
    std::string Text{};
    eng::Vec2 Position{};  ///< in the panel picture's space
    float Size = 75;
};

/// One of the panel's two buttons; an empty picture leaves it out.
struct Result_Button_Def {
    std::string Picture{};
    eng::Vec2 Position{};  ///< in the panel picture's space
    float Scale = 1;       ///< its size when shown
    /// Below 0: shown at Scale from the build. Else it starts at scale 0 and grows to Scale
    /// (0.5 s, back-out) this many seconds after the reveal starts, playing Grow_Sound then.
    float Grow_Delay = -1;
    std::string Grow_Sound{};
    /// Above 0: a press scales it to this and back to Scale (0.15 s each) before its callback
    /// runs; 0: the callback runs at the press.
    float Press_Scale = 0;
};

struct Result_Panel_Def {
    std::string Dimmer_Picture = "Black_Screen.png";
    std::uint8_t Dimmer_Opacity = 200;  ///< what the dimmer fades to
    std::string Picture;                ///< the panel
    eng::Vec2 Position{320, 568};       ///< the panel's, in the parent's space
    float Open_Scale = 1;               ///< what the panel grows to
    std::string Open_Sound = "PanelIn.mp3";
    std::string Font = "Toadler.ttf";
    std::vector<Result_Text_Def> Texts;
    int Score_Text = -1;  ///< the text Set_Score writes (an index into Texts), -1: none
    bool Stars = false;   ///< three stars, at scale 0 until the reveal
    std::string Star_Pictures[3] = {"GH_Star_1.png", "GH_Star_2.png", "GH_Star_3.png"};
    eng::Vec2 Star_Positions[3] = {{157, 280}, {392, 294}, {625, 280}};  ///< in the panel's space
    float Star_Waits[3] = {0.5f, 0.75f, 1.0f};  ///< after the reveal; each then grows to 1 in 0.5 s (bounce-out)
    /// false: the reveal starts with the panel; true: once the dimmer has faded and waited.
    bool Reveal_After_Dimmer = false;
    std::string Reveal_Sound;  ///< played as the reveal starts, empty: none
    /// Played once per star, the first Star_Sound_Wait s after the reveal, then every Star_Sound_Gap s.
    std::string Star_Sound;
    float Star_Sound_Wait = 0.5f;
    float Star_Sound_Gap = 0.25f;
    Result_Button_Def Home;
    Result_Button_Def Next;  ///< next or restart
};

class Result_Panel : public eng::Node {
public:
    enum class Button { None, Home, Next };

    explicit Result_Panel(const Result_Panel_Def& def);
    static std::unique_ptr<Result_Panel> Create(const Result_Panel_Def& def) {
        return std::make_unique<Result_Panel>(def);
    }

    /// Grows the panel in (see the banner); its buttons answer from now on.
    void Open();
    /// At once: dimmer clear, panel at scale 0, buttons silent.
    void Close();
    void Set_Score(int score);

    /// The button under `world`, or None (see the banner for when a button answers).
    Button Hit_Button(eng::Vec2 world) const;
    /// Presses `b` (see the banner); false when it does not answer.
    bool Press(Button b);
    /// Hit_Button and Press in one: true when a button took the touch.
    bool Press_At(eng::Vec2 world) { return Press(Hit_Button(world)); }

    std::function<void()> On_Home;
    std::function<void()> On_Next;
    /// Runs once the dimmer has faded and waited.
    std::function<void()> On_Dimmed;

    bool Is_Open() const { return m_Open; }
    eng::Sprite* Dimmer() const { return m_Dimmer; }
    eng::Sprite* Panel() const { return m_Panel; }
    eng::Label* Text(int i) const { return m_Texts[static_cast<std::size_t>(i)]; }
    eng::Label* Score() const { return m_Def.Score_Text >= 0 ? Text(m_Def.Score_Text) : nullptr; }
    /// Star n (1..3), or nullptr on a panel without stars.
    eng::Sprite* Star(int n) const { return m_Stars[n - 1]; }
    eng::Sprite* Home() const { return m_Home; }
    eng::Sprite* Next() const { return m_Next; }

private:
    eng::Sprite* Add_Button(const Result_Button_Def& def, const char* name);
    void Reveal();
    void Grow_Button(eng::Sprite* button, const Result_Button_Def& def);

    Result_Panel_Def m_Def;
    eng::Sprite* m_Dimmer = nullptr;
    eng::Sprite* m_Panel = nullptr;
    std::vector<eng::Label*> m_Texts;
    eng::Sprite* m_Stars[3] = {};
    eng::Sprite* m_Home = nullptr;
    eng::Sprite* m_Next = nullptr;
    bool m_Open = false;
    bool m_Spent = false;
};

}  // namespace game

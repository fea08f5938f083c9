/*
 * Builds a result board once, then opens and closes it by animation. The constructor leaves the
 * dimmer transparent and the panel at scale 0; Open resets what an earlier showing left, grows the
 * panel and starts Reveal, either at once or after the dimmer. Hit_Button finds the button under a
 * point, and Press runs its animation and call-back. m_Open and m_Spent allow one press per
 * opening, so Open must run again before another press counts.
 */
#include "overlay/result_panel.h"

#include <string>

#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/media/audio.h"

namespace game {

using namespace eng;

namespace {

void Play(const std::string& sound) {
    if (!sound.empty()) audio().playEffect(sound);
}

Sprite* Add_Picture(Node* parent, const std::string& file, Vec2 p, float scale, const std::string& name) {
    Sprite* s = Add_Sprite(parent, file, p, scale);
    s->setName(name);
    return s;
}

}  // namespace

Result_Panel::Result_Panel(const Result_Panel_Def& def) : m_Def(def) {
    m_Dimmer = Add_Picture(this, m_Def.Dimmer_Picture, Design_Centre, 1, "Dimmer");
    m_Dimmer->setScaleY(1.5f);
    m_Dimmer->setOpacity(0);
    m_Panel = Add_Picture(this, m_Def.Picture, m_Def.Position, 0, "Panel");
    for (const Result_Text_Def& t : m_Def.Texts) {
        // Numbered from the count so far, so texts start at Text_0 while stars start at Star_1.
        const std::string name = "Text_" + std::to_string(m_Texts.size());
        Label* l = m_Panel->addChild(Label::create(t.Text, m_Def.Font, t.Size), 0, name);
        l->setPosition(t.Position);
        l->setColor(kWhite);
        m_Texts.push_back(l);
    }
    if (m_Def.Stars)
        for (int i = 0; i < 3; ++i)
            m_Stars[i] = Add_Picture(m_Panel, m_Def.Star_Pictures[i], m_Def.Star_Positions[i], 0,
                                     "Star_" + std::to_string(i + 1));
    m_Home = Add_Button(m_Def.Home, "Home_Btn");
    m_Next = Add_Button(m_Def.Next, "Next_Btn");
}

Sprite* Result_Panel::Add_Button(const Result_Button_Def& def, const char* name) {
    if (def.Picture.empty()) return nullptr;
    // A negative Grow_Delay puts the button at full scale from the start; otherwise it waits at 0
    // for Grow_Button.
    return Add_Picture(m_Panel, def.Picture, def.Position, def.Grow_Delay < 0 ? def.Scale : 0, name);
}

void Result_Panel::Set_Score(int score) {
    // Does nothing on a board without a score label.
    if (Label* l = Score()) l->setText(std::to_string(score));
}

// ---- opening and closing ------------------------------------------------------------------

void Result_Panel::Open() {
    m_Open = true;
    m_Spent = false;
    // The star sounds run on this node, so this cuts off those of an earlier opening.
    stopAllActions();
    m_Panel->stopAllActions();
    m_Dimmer->stopAllActions();
    // What the reveal grows starts from nothing again (a board opened a second time).
    for (Sprite* star : m_Stars)
        if (star) {
            star->stopAllActions();
            star->setScale(0);
        }
    const std::pair<Sprite*, const Result_Button_Def*> buttons[] = {{m_Home, &m_Def.Home}, {m_Next, &m_Def.Next}};
    for (auto [button, def] : buttons) {
        if (!button) continue;
        // Undoes the tag 1 that Press sets.
        button->setTag(-1);
        if (def->Grow_Delay >= 0) {
            button->stopAllActions();
            button->setScale(0);
        }
    }

    Play(m_Def.Open_Sound);
    m_Panel->run(easeBackOut(scaleTo(0.5f, m_Def.Open_Scale)));
    // The fade and the wait take 0.2 + 0.3 = 0.5 seconds, as long as the panel's growth, so a
    // reveal tied to the dimmer starts on a full-size panel. On_Dimmed runs in both modes, after
    // any reveal made here.
    m_Dimmer->run(sequence(easeBackOut(fadeTo(0.2f, m_Def.Dimmer_Opacity)), delay(0.3f), call([this] {
                               if (m_Def.Reveal_After_Dimmer) Reveal();
                               if (On_Dimmed) On_Dimmed();
                           })));
    if (!m_Def.Reveal_After_Dimmer) Reveal();
}

void Result_Panel::Reveal() {
    Play(m_Def.Reveal_Sound);
    for (int i = 0; i < 3; ++i)
        if (m_Stars[i]) m_Stars[i]->run(sequence(delay(m_Def.Star_Waits[i]), easeBounceOut(scaleTo(0.5f, 1.0f))));
    if (m_Home) Grow_Button(m_Home, m_Def.Home);
    if (m_Next) Grow_Button(m_Next, m_Def.Next);
    if (m_Def.Stars && !m_Def.Star_Sound.empty()) {
        const std::string sound = m_Def.Star_Sound;
        // Plays three times: with a wait of 0.5 and a gap of 0.3, at 0.5, 0.8 and 1.1 seconds.
        run(sequence(delay(m_Def.Star_Sound_Wait),
                     repeat(sequence(call([sound] { audio().playEffect(sound); }), delay(m_Def.Star_Sound_Gap)), 3)));
    }
}

// The sign of Grow_Delay picks the case: negative leaves the button as built, zero grows it at
// once, and positive waits that many seconds before the sound and the growth.
void Result_Panel::Grow_Button(Sprite* button, const Result_Button_Def& def) {
    if (def.Grow_Delay < 0) return;  // shown from the build
    if (def.Grow_Delay == 0) {
        Play(def.Grow_Sound);
        button->run(easeBackOut(scaleTo(0.5f, def.Scale)));
        return;
    }
    const std::string sound = def.Grow_Sound;
    button->run(sequence(delay(def.Grow_Delay), call([sound] { Play(sound); }), easeBackOut(scaleTo(0.5f, def.Scale))));
}

void Result_Panel::Close() {
    m_Open = false;
    stopAllActions();
    m_Panel->stopAllActions();
    // Also cancels the dimmer's pending call, so a board closed early neither reveals nor calls
    // On_Dimmed.
    m_Dimmer->stopAllActions();
    m_Dimmer->setOpacity(0);
    m_Panel->setScale(0);
}

// ---- the buttons --------------------------------------------------------------------------

Result_Panel::Button Result_Panel::Hit_Button(Vec2 world) const {
    if (!m_Open || m_Spent) return Button::None;
    const Vec2 p = m_Panel->toLocal(world);  // nowhere while the panel is at scale 0
    // Buttons are children of the panel, so their boxes are compared with the point in panel
    // coordinates.
    auto answers = [&](const Sprite* b) {
        return b && b->boundingBox().contains(p) && b->isVisible() && !Busy(b);
    };
    // Home wins where the two buttons overlap.
    if (answers(m_Home)) return Button::Home;
    if (answers(m_Next)) return Button::Next;
    return Button::None;
}

// True means the press was accepted, not that the call-back has already run.
bool Result_Panel::Press(Button b) {
    if (b == Button::None || !m_Open || m_Spent) return false;
    Sprite* button = b == Button::Home ? m_Home : m_Next;
    const Result_Button_Def& def = b == Button::Home ? m_Def.Home : m_Def.Next;
    if (!button) return false;
    // Set before the animation, so a second press during it is refused.
    m_Spent = true;
    button->setTag(1);  // pressed
    auto fire = [this, b] {
        // Looked up when it fires, so a handler changed during the animation is the one that runs.
        const std::function<void()>& then = b == Button::Home ? On_Home : On_Next;
        if (then) then();
    };
    // The call-back follows 0.15 + 0.15 = 0.3 seconds of scaling; with no Press_Scale it runs
    // before Press returns.
    if (def.Press_Scale > 0) {
        button->run(sequence(scaleTo(0.15f, def.Press_Scale), scaleTo(0.15f, def.Scale), call(fire)));
    } else {
        fire();
    }
    return true;
}

}  // namespace game

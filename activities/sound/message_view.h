// The pretend messenger (opened by the level select's message button, Selected_Level 102). A
// toy chat on a phone screen: sixteen emoji buttons in three pages (arrows page through them,
// 1024 units a step) let the child send an emoji. Each message is a speech bubble with its
// emoji pulsing inside; older bubbles move up 200 units as each new one comes. A cartoon
// friend answers 2 s after the first of a burst of taps with a random emoji (and speaks first,
// 0.5 s after the scene opens). Emoji 9, 13, 14 and 16 set off a sound and or a particle burst,
// whoever sends them. Two happy voices take turns every 5 s. No goal, no end: the overlay's
// done control appears after Btn_Show_Time.
//
// Each tap sends the emoji that was tapped, 0.25 s later, even when taps come faster than
// that. The chat keeps only what can be seen: a bubble that has moved wholly above the screen
// goes (with its emoji), and a finished burst removes itself, so a long chat costs no more
// than a short one.
//
// Names: "Next_Arrow", "Prev_Arrow", "Emoji_Btn_e" (e 1..16); each bubble "Bubble" (its tag
// is its message number) with its "Bubble_Emoji"; the bursts "Emoji_Burst".
#pragma once

#include <array>
#include <deque>
#include <string>

#include "app/activity_layer.h"
#include "engine/media/texture.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace game {

class Message_View : public Activity_Of<Activity_Id::Message_View> {
public:
    static constexpr int Emoji_Count = 16;
    static constexpr int Page_Count = 3;
    /// How far the emoji move for one page (not the 1052 between the pages' columns).
    static constexpr float Page_Step = 1024;
    /// Where emoji button e (1..16) stands at the start.
    static eng::Vec2 Emoji_Point(int e);

    void Boy_Message();
    void Message_Generate();
    void Common_Message_Code(const std::string& image, int emoji, float x, eng::Vec2 emoji_at);
    void Generate_Particle(const std::string& file, eng::Vec2 at);
    void Next_Prev_Call(float dx);

    int Page() const { return m_Page; }
    int Message_Count() const { return m_Message_Count; }
    bool Reply_Pending() const { return m_Reply_Pending; }
    /// The bubbles still on (or below) the screen, oldest first.
    const std::deque<eng::Sprite*>& Bubbles() const { return m_Bubbles; }

protected:
    void Build_Content() override;
    void Start() override;
    void Touch_Began() override;

private:
    /// The arrow's page turn: `step` +1 for the next page, -1 for the previous one.
    void Turn_Page(eng::Sprite* arrow, int step);
    void Emoji_Tapped(int e);
    /// Bubbles that have moved wholly above the screen go.
    void Drop_Gone_Bubbles();

    int m_Page = 1;
    int m_Message_Count = 0;
    int m_Selected_Emoji = 1;
    bool m_Friend_Turn = false;
    bool m_Reply_Pending = false;

    eng::Sprite* m_Background = nullptr;
    eng::Sprite* m_Next_Arrow = nullptr;
    eng::Sprite* m_Prev_Arrow = nullptr;
    std::array<eng::Sprite*, Emoji_Count> m_Emoji{};
    std::deque<eng::Sprite*> m_Bubbles;

    // Loaded at build, so a message reads no file.
    std::array<eng::TextureRef, Emoji_Count> m_Emoji_Pictures;
    std::array<eng::TextureRef, 2> m_Bubble_Pictures;
    std::array<eng::TextureRef, 3> m_Burst_Pictures;
};

}  // namespace game

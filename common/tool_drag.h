// Dragging a tool, as the kitchen scenes, Editing, the sorting and the shadow matching do it.
//
// The touched tool hides and one held-tool sprite of the scene takes its place under the finger
// (Click_Common_Action): the hint hand goes, the press sound plays, the overlay's buttons hide.
// The held tool follows every move (Follow), after which the scene runs its drop test for the
// step. A drop or a pour end settles the drag (Tool_End); a finger lifted too early sends the
// held tool back to where the tool stands (Send_Back), and the tool shows again when it lands.
//
// Touches: a drag that began under a popup plays nothing (the activity skeleton ignores it to its
// end), and while a popup is open the held tool does not follow, so nothing is dropped, poured
// or stirred under it; a finger lifted then still puts the tool back.
//
// Sounds: the last sound a tool or gesture started is remembered and stopped when the drag
// settles. A looping gesture sound (rolling, stirring, brushing) is throttled by a wait run on a
// node of the scene (the throttle): it plays only while that node runs nothing.
//
// Names: the held tool is "Held_Tool".
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/media/audio.h"
#include "engine/media/texture.h"
#include "engine/scene/node.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace game {

class Hand_Indication;
class Setting_Panel;

/// Rectangles meet when they overlap or touch (a shared edge counts).
bool Rects_Meet(const eng::Rect& a, const eng::Rect& b);

class Tool_Drag {
public:
    /// The anchor the held tool takes at every pick-up unless the scene asks for another.
    static constexpr eng::Vec2 Held_Anchor{0.5f, 0.0f};

    /// Adds the held tool (no picture, hidden, Item_Scale, Held_Anchor) to `layer` at depth `z`.
    /// The hand and the overlay are the activity's; `throttle` holds the gesture-sound wait
    /// (nullptr: the scene throttles nothing). The nodes must outlive this object's use.
    void Build(eng::Node* layer, Hand_Indication* hand, Setting_Panel* overlay, eng::Node* throttle, int z = 2);

    eng::Sprite* Held() const { return m_Held; }
    /// A tool is being dragged (or, for a tool dragged in place, held).
    bool Tool_Held() const { return m_Tool_Held; }
    /// Holds a tool that is dragged where it stands (the roller): no held-tool sprite.
    void Hold_In_Place() { m_Tool_Held = true; }

    /// Picks `tool` up: hint hidden, press sound, `tool` hidden, the held tool shows `image` at
    /// `point` (the layer's space), upright, opaque, unmirrored, at Item_Scale with `anchor`;
    /// the overlay's buttons hide.
    void Click_Common_Action(eng::Sprite* tool, const eng::TextureRef& image, eng::Vec2 point,
                             eng::Vec2 anchor = Held_Anchor);

    /// The held tool to the finger. False (nothing moved) when no tool is held or a popup is
    /// open: the scene's drop tests run only after a true.
    bool Follow(eng::Vec2 point);
    /// Whether a move may play at all now (no popup open): gestures without a held tool ask this.
    bool Live() const;

    /// The put-back: the held tool flies to `to` (the layer's space) in `seconds` and hides;
    /// `tool` waits as long and shows. With `stop_first` the held tool's own actions end first.
    void Send_Back(eng::Node* tool, eng::Vec2 to, float seconds, bool stop_first);
    /// The end of every drop, pour and put-back: hint hidden, the throttle's wait and the
    /// remembered sound stopped, the overlay's buttons shown, no tool held.
    void Tool_End();

    /// Plays an effect once and remembers it as the one Tool_End stops.
    eng::SoundId Play_Remembered(const std::string& file);
    /// Plays the gesture sound only while the throttle runs nothing, then makes it wait
    /// `seconds`; the sound is remembered (with `stop_last`, the one before is stopped first).
    /// True when it played.
    bool Play_Throttled(const std::string& file, float seconds, bool stop_last = false);
    /// The throttle waits (a gesture sound is still sounding).
    bool Throttled() const;
    eng::SoundId Effect_Id() const { return m_Effect_Id; }

    /// The centre of the held tool's box, in the layer's space.
    eng::Vec2 Held_Centre() const;

private:
    void Hide_Hint() const;

    eng::Sprite* m_Held = nullptr;
    eng::NodeHandle<Hand_Indication> m_Hand;
    eng::NodeHandle<Setting_Panel> m_Overlay;
    eng::Node* m_Throttle = nullptr;
    eng::SoundId m_Effect_Id = 0;
    bool m_Tool_Held = false;
};

}  // namespace game

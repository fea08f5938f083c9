// A push button: a picture per state (normal, pressed, disabled) and a call-back for each phase
// of a touch on it.
//
// Hits: a touch hits the button when it falls inside the button's picture through every
// ancestor's transform, while the button and all its ancestors are visible, none of them is at
// scale 0, every widget on the way is enabled, and the point lies inside the visible rectangle
// of any scroll view (or clipping rectangle) that holds it (see touch_gate.h). A button that is
// hit claims and swallows the touch: listeners below it do not hear it.
//
// Phases: Began at touch-down; Moved for each move while held; EndedInside for a release over
// the button; Cancelled for a release outside it, a touch the platform cancels, or a drag that a
// scroll view takes over (it is then the last phase of that touch). The pressed picture shows
// while the finger is held over the button; with `pressZoom` above 0 the button is drawn that
// much larger meanwhile (drawing only: its scale, bounding box and actions are untouched, so a
// pressed button is not "busy").
//
// A disabled button shows its disabled picture, or its normal one when it has none, and hears
// nothing (touches pass to what lies below).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/sprite.h"
#include "engine/scene/touch_gate.h"

namespace eng {

class Button;

enum class TouchPhase { Began, Moved, EndedInside, Cancelled };

using ButtonCallback = std::function<void(Button& sender, TouchPhase phase)>;

/// Everything a button is made from; the defaults make a plain enabled button.
struct ButtonDef {
    std::string normal;    ///< picture file of the normal state
    std::string pressed;   ///< empty: the normal picture
    std::string disabled;  ///< empty: the normal picture
    float scale = 1.0f;
    int tag = -1;
    bool enabled = true;
    bool visible = true;
    /// Extra size while pressed, as a fraction (0.1: 10 % larger); 0 turns the zoom off.
    float pressZoom = 0.1f;
    ButtonCallback onTouch;
};

class Button : public Sprite, public TouchGate {
public:
    explicit Button(const ButtonDef& def = {});
    static std::unique_ptr<Button> create(const ButtonDef& def = {}) {
        return std::make_unique<Button>(def);
    }

    /// Replaces the pictures (empty pressed or disabled: the normal one). A missing file is
    /// logged and that state keeps its old picture.
    void setPictures(const std::string& normal, const std::string& pressed = {},
                     const std::string& disabled = {});
    void setNormalPicture(const std::string& file);
    void setPressedPicture(const std::string& file);
    void setDisabledPicture(const std::string& file);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on);
    /// Held down with the finger over it.
    bool isHighlighted() const { return m_held && m_over; }

    float pressZoom() const { return m_zoom; }
    void setPressZoom(float zoom) { m_zoom = zoom > 0 ? zoom : 0; }

    void setCallback(ButtonCallback fn) { m_onTouch = std::move(fn); }

    bool admitsTouchAt(Vec2 /*world*/) const override { return m_enabled; }
    void visit(DrawContext& ctx, const Affine& parentWorld) const override;

private:
    bool hits(Vec2 world) const;
    void refreshLook();
    void fire(TouchPhase phase);
    bool began(const Touch& t);
    void moved(const Touch& t);
    void ended(const Touch& t);

    TextureRef m_normal, m_pressed, m_disabled;
    ButtonCallback m_onTouch;
    float m_zoom = 0.1f;
    bool m_enabled = true;
    bool m_held = false;  // this button holds the current touch
    bool m_over = false;  // the finger is over it
};

}  // namespace eng

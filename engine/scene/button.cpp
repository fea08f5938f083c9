/*
 * Shows one of three textures for the button's state and turns a claimed touch into phases for the
 * call-back. Setters and touch handlers change a picture or flag and then call refreshLook, which
 * picks the texture. A touch runs began, moved, ended; m_held ties the last two to a touch that
 * began here, and m_over follows the finger. Drawing takes its own path while highlighted, to add
 * the zoom.
 */
#include "engine/scene/button.h"

#include "engine/input/dispatcher.h"

namespace eng {
namespace {

// A picture for a state: the named file, or none when the name is empty or the file missing
// (the cache logs it).
TextureRef load(const std::string& file) { return file.empty() ? nullptr : textures().get(file); }

}  // namespace

Button::Button(const ButtonDef& def) : m_onTouch(def.onTouch) {
    m_normal = load(def.normal);
    m_pressed = load(def.pressed);
    m_disabled = load(def.disabled);
    setScale(def.scale);
    setTag(def.tag);
    setVisible(def.visible);
    setPressZoom(def.pressZoom);
    m_enabled = def.enabled;
    refreshLook();

    TouchListener l;
    l.swallow = true;
    l.onBegan = [this](const Touch& t) { return began(t); };
    l.onMoved = [this](const Touch& t) { moved(t); };
    l.onEnded = [this](const Touch& t) { ended(t); };
    listen(std::move(l));
}

void Button::setPictures(const std::string& normal, const std::string& pressed,
                         const std::string& disabled) {
    setNormalPicture(normal);
    setPressedPicture(pressed);
    setDisabledPicture(disabled);
}

// An empty name or a failed load keeps the old picture, unlike the pressed and disabled setters,
// where an empty name drops the picture so that the normal one shows.
void Button::setNormalPicture(const std::string& file) {
    if (TextureRef t = load(file)) m_normal = std::move(t);
    refreshLook();
}

void Button::setPressedPicture(const std::string& file) {
    if (file.empty()) m_pressed.reset();
    else if (TextureRef t = load(file)) m_pressed = std::move(t);
    refreshLook();
}

void Button::setDisabledPicture(const std::string& file) {
    if (file.empty()) m_disabled.reset();
    else if (TextureRef t = load(file)) m_disabled = std::move(t);
    refreshLook();
}

void Button::setEnabled(bool on) {
    m_enabled = on;
    refreshLook();
}

// The pressed picture needs m_enabled, so a disabled button without its own picture shows the
// normal one even while held.
void Button::refreshLook() {
    const TextureRef* shown = &m_normal;
    if (!m_enabled && m_disabled) shown = &m_disabled;
    else if (m_enabled && isHighlighted() && m_pressed) shown = &m_pressed;
    if (texture() != *shown) setTexture(*shown);
}

bool Button::hits(Vec2 world) const { return touchReaches(*this, world) && touchInside(*this, world); }

void Button::fire(TouchPhase phase) {
    if (m_onTouch) m_onTouch(*this, phase);
}

bool Button::began(const Touch& t) {
    if (!hits(t.location)) return false;
    m_held = true;
    m_over = true;
    refreshLook();
    fire(TouchPhase::Began);
    return true;
}

void Button::moved(const Touch& t) {
    if (!m_held) return;
    m_over = hits(t.location);
    refreshLook();
    fire(TouchPhase::Moved);
}

// The flags are cleared before the call-back runs, so it sees a button no longer highlighted. A
// cancelled touch counts as outside wherever the finger is.
void Button::ended(const Touch& t) {
    if (!m_held) return;
    const bool inside = !t.cancelled && hits(t.location);
    m_held = false;
    m_over = false;
    refreshLook();
    fire(inside ? TouchPhase::EndedInside : TouchPhase::Cancelled);
}

void Button::visit(DrawContext& ctx, const Affine& parentWorld) const {
    if (!isHighlighted() || m_zoom <= 0) {
        Sprite::visit(ctx, parentWorld);
        return;
    }
    // This path bypasses Sprite::visit, so it must test visibility itself.
    if (!isVisible()) return;
    // Grow about the picture's centre, for the picture and whatever sits on the button.
    const Size s = contentSize();
    const float k = 1.0f + m_zoom;
    Affine zoom;
    zoom.a = zoom.d = k;
    // Shifts by half the growth so that the centre stays put: width 100 and zoom 0.1 give k = 1.1
    // and tx = -5, so edges 0 and 100 land on -5 and 105.
    zoom.tx = s.width * 0.5f * (1.0f - k);
    zoom.ty = s.height * 0.5f * (1.0f - k);
    const Affine world = parentWorld * nodeToParent() * zoom;
    visitChildren(ctx, world, true);
    draw(ctx, world);
    visitChildren(ctx, world, false);
}

}  // namespace eng

/*
 * Swaps a touched tool for one shared sprite that follows the finger, and keeps hint, sounds and
 * overlay buttons in step with the drag. A pick-up or Hold_In_Place sets m_Tool_Held, Follow moves
 * nothing without it, and Tool_End clears it. Send_Back only starts the flight home, so the caller
 * still ends the drag with Tool_End. Build comes first, as it creates the held sprite.
 */
#include "common/tool_drag.h"

#include "app/globals.h"
#include "common/hand_indication.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/scene/sprite.h"
#include "overlay/setting_panel.h"

namespace game {

using namespace eng;

bool Rects_Meet(const Rect& a, const Rect& b) { return a.intersects(b); }

void Tool_Drag::Build(Node* layer, Hand_Indication* hand, Setting_Panel* overlay, Node* throttle, int z) {
    m_Held = layer->addChild(Sprite::create(), z, "Held_Tool");
    m_Held->setScale(Item_Scale);
    m_Held->setAnchor(Held_Anchor);
    m_Held->setVisible(false);
    if (hand) m_Hand = hand->handle<Hand_Indication>();
    if (overlay) m_Overlay = overlay->handle<Setting_Panel>();
    m_Throttle = throttle;
    m_Effect_Id = 0;
    m_Tool_Held = false;
}

// ---- picking up -----------------------------------------------------------------------

void Tool_Drag::Click_Common_Action(Sprite* tool, const TextureRef& image, Vec2 point, Vec2 anchor) {
    Hide_Hint();
    audio().playEffect("Button_Press.mp3");
    m_Tool_Held = true;
    if (tool) tool->setVisible(false);

    m_Held->setRotation(0);
    m_Held->setOpacity(255);
    // An empty picture keeps the one from the last pick-up.
    if (image) m_Held->setTexture(image);
    m_Held->setVisible(true);
    m_Held->setScale(Item_Scale);
    m_Held->setAnchor(anchor);
    m_Held->setPosition(point);
    m_Held->setFlippedX(false);
    if (m_Overlay) m_Overlay->Hide_All_Btn();
}

// ---- moving ---------------------------------------------------------------------------

bool Tool_Drag::Live() const { return !PopupOpen; }

bool Tool_Drag::Follow(Vec2 point) {
    if (!m_Tool_Held || !Live()) return false;
    m_Held->setPosition(point);
    return true;
}

Vec2 Tool_Drag::Held_Centre() const { return m_Held->boundingBox().centre(); }

// ---- putting down ---------------------------------------------------------------------

void Tool_Drag::Send_Back(Node* tool, Vec2 to, float seconds, bool stop_first) {
    if (stop_first) m_Held->stopAllActions();
    // Two separate nodes run for the same `seconds`, so the real tool shows as the held one hides.
    m_Held->run(sequence(moveTo(seconds, to), hide()));
    if (tool) tool->run(sequence(delay(seconds), show()));
}

void Tool_Drag::Tool_End() {
    Hide_Hint();
    // Ending the wait frees the throttle, so the next drag can sound at once instead of sitting
    // out the remaining time.
    if (m_Throttle) m_Throttle->stopAllActions();
    audio().stopEffect(m_Effect_Id);
    if (m_Overlay) m_Overlay->Show_All_Btn();
    m_Tool_Held = false;
}

// ---- sounds ---------------------------------------------------------------------------

SoundId Tool_Drag::Play_Remembered(const std::string& file) {
    m_Effect_Id = audio().playEffect(file);
    return m_Effect_Id;
}

bool Tool_Drag::Throttled() const { return m_Throttle && Busy(m_Throttle); }

bool Tool_Drag::Play_Throttled(const std::string& file, float seconds, bool stop_last) {
    if (!m_Throttle || Busy(m_Throttle)) return false;
    // This must precede Play_Remembered, which overwrites m_Effect_Id and with it the only record
    // of the earlier sound.
    if (stop_last) audio().stopEffect(m_Effect_Id);
    Play_Remembered(file);
    m_Throttle->run(delay(seconds));
    return true;
}

void Tool_Drag::Hide_Hint() const {
    if (m_Hand) m_Hand->Hide_All();
}

}  // namespace game

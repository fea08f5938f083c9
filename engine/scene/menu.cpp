/*
 * Lets one listener on the menu serve all its items, each of which swaps between two pictures.
 * began finds the item under the finger, holds it by handle and selects it; moved and ended then
 * act on that item alone, so sliding onto a neighbour does not select the neighbour. Lifting over
 * the held item activates it.
 */
#include "engine/scene/menu.h"

#include "engine/input/dispatcher.h"

namespace eng {
namespace {

TextureRef load(const std::string& file) { return file.empty() ? nullptr : textures().get(file); }

}  // namespace

// ---- items ----------------------------------------------------------------------------

MenuItem::MenuItem(const std::string& normal, const std::string& selected, MenuCallback onTap)
    : m_normal(load(normal)), m_selectedPicture(load(selected)), m_onTap(std::move(onTap)) {
    refreshLook();
}

// An empty name or a failed load keeps the old picture, as the normal one is the fallback for both
// states.
void MenuItem::setNormalPicture(const std::string& file) {
    if (TextureRef t = load(file)) m_normal = std::move(t);
    refreshLook();
}

void MenuItem::setSelectedPicture(const std::string& file) {
    if (file.empty()) m_selectedPicture.reset();
    else if (TextureRef t = load(file)) m_selectedPicture = std::move(t);
    refreshLook();
}

void MenuItem::setSelected(bool on) {
    m_selected = on;
    refreshLook();
}

void MenuItem::refreshLook() {
    const TextureRef& shown = m_selected && m_selectedPicture ? m_selectedPicture : m_normal;
    if (texture() != shown) setTexture(shown);
}

void MenuItem::activate() {
    if (m_onTap) m_onTap(*this);
}

// ---- menu -----------------------------------------------------------------------------

Menu::Menu() {
    TouchListener l;
    l.swallow = true;
    l.onBegan = [this](const Touch& t) { return began(t); };
    l.onMoved = [this](const Touch& t) { moved(t); };
    l.onEnded = [this](const Touch& t) { ended(t); };
    listen(std::move(l));
}

MenuItem* Menu::itemAt(Vec2 world) const {
    // Topmost first: children are kept in draw order.
    for (std::size_t i = childCount(); i-- > 0;) {
        // A child that is no item, or that the touch cannot reach, is passed over, so an item
        // below it can still be hit.
        auto* item = dynamic_cast<MenuItem*>(childAt(i));
        if (item && touchReaches(*item, world) && touchInside(*item, world)) return item;
    }
    return nullptr;
}

bool Menu::began(const Touch& t) {
    MenuItem* item = itemAt(t.location);
    if (!item) return false;
    m_pressed = item->handle<MenuItem>();
    item->setSelected(true);
    return true;
}

void Menu::moved(const Touch& t) {
    // The handle gives null once the item has been destroyed mid-touch. Another item lying on top
    // also deselects this one, since itemAt returns the topmost.
    if (MenuItem* item = m_pressed.get()) item->setSelected(itemAt(t.location) == item);
}

void Menu::ended(const Touch& t) {
    MenuItem* item = m_pressed.get();
    // The hold is dropped and the item deselected before activate, so the call-back finds the menu
    // idle.
    m_pressed.reset();
    if (!item) return;
    item->setSelected(false);
    if (!t.cancelled && itemAt(t.location) == item) item->activate();
}

}  // namespace eng

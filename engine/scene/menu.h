// Menus: a node holding menu items, pictures that call back when tapped.
//
// A menu is a plain node with no size; its items are its children, placed in its space. The
// menu listens for touches: a touch that begins on an item (topmost first) selects it (its
// selected picture shows while the finger is over it) and is swallowed; releasing over that
// same item calls the item back. A touch on the gaps between items is not claimed.
// An item can be hit only while it, the menu and every ancestor are visible, none is at scale 0
// (a popup box shrunk to nothing), the menu and the item are enabled, and the point lies inside
// any scroll view or clipping rectangle that holds them. Items are ordinary nodes, so actions
// (rotate, scale, ...) run on them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/sprite.h"
#include "engine/scene/touch_gate.h"

namespace eng {

class MenuItem;

using MenuCallback = std::function<void(MenuItem& sender)>;

class MenuItem : public Sprite, public TouchGate {
public:
    /// `selected` empty: the normal picture also shows while selected.
    MenuItem(const std::string& normal, const std::string& selected, MenuCallback onTap);
    static std::unique_ptr<MenuItem> create(const std::string& normal, const std::string& selected = {},
                                            MenuCallback onTap = {}) {
        return std::make_unique<MenuItem>(normal, selected, std::move(onTap));
    }

    /// Replaces the pictures; a missing file is logged and the old picture stays.
    void setNormalPicture(const std::string& file);
    void setSelectedPicture(const std::string& file);
    void setCallback(MenuCallback fn) { m_onTap = std::move(fn); }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool on);

    /// Calls the item back (as a tap does).
    void activate();

    bool admitsTouchAt(Vec2) const override { return m_enabled; }

private:
    void refreshLook();

    TextureRef m_normal, m_selectedPicture;
    MenuCallback m_onTap;
    bool m_enabled = true;
    bool m_selected = false;
};

class Menu : public Node, public TouchGate {
public:
    Menu();
    static std::unique_ptr<Menu> create() { return std::make_unique<Menu>(); }

    /// Adds an item (ownership moves in) and returns it.
    MenuItem* addItem(std::unique_ptr<MenuItem> item, int z = 0) { return addChild(std::move(item), z); }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    /// The item a touch at `world` would hit, or nullptr.
    MenuItem* itemAt(Vec2 world) const;

    bool admitsTouchAt(Vec2) const override { return m_enabled; }

private:
    bool began(const Touch& t);
    void moved(const Touch& t);
    void ended(const Touch& t);

    NodeHandle<MenuItem> m_pressed;
    bool m_enabled = true;
};

}  // namespace eng

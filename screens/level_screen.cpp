/*
 * Builds the activity grid and takes the player from it to the next scene. Build fetches the
 * host's order, creates the thumbnails and moves them into that order; Level_Start_Effect, half a
 * second later, sets off the scroll and the timer that lifts the input lock made in onEnter. A tap
 * then runs on timers: Level_Thumb_Click locks the controls and records Selected_Level, and
 * Replace_Scene either routes there or calls Stay to undo the lock. The phone buttons and the back
 * key bypass the router and replace the scene themselves.
 */
#include "screens/level_screen.h"

#include <cstdio>

#include "app/globals.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/core/log.h"
#include "engine/director/director.h"
#include "engine/fx/emitter.h"
#include "engine/input/dispatcher.h"
#include "engine/media/audio.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"
#include "overlay/ad_cadence.h"
#include "screens/front_screens.h"

namespace game {

using namespace eng;

namespace {

Scene_Maker& Phone_Maker() {
    static Scene_Maker maker = nullptr;
    return maker;
}

Scene_Maker& Message_Maker() {
    static Scene_Maker maker = nullptr;
    return maker;
}

}  // namespace

void Set_Phone_Scene_Maker(Scene_Maker maker) { Phone_Maker() = maker; }
void Set_Message_Scene_Maker(Scene_Maker maker) { Message_Maker() = maker; }

// Slots run left to right, then down. Slot 5 gives c = 4 % 3 = 1 and r = 4 / 3 = 1, so (322,
// 1120); slot 20 gives c = 1 and r = 6, so (322, 120). Slot 0 would give c = -1, outside Column_X,
// so callers count from 1.
Vec2 LevelScreen::Slot_Position(int slot) {
    static constexpr float Column_X[3] = {118, 322, 521};
    const int c = (slot - 1) % 3;
    const int r = (slot - 1) / 3;
    return {Column_X[c], 1320.0f - 200.0f * static_cast<float>(r)};
}

bool LevelScreen::Build() {
    audio().stopAllEffects();
    m_Defaults_Applied = false;
    Selected_Level = 0;

    BridgeClass::Hide_Banner_Ad();
    BridgeClass::Hide_Box_Ad();
    BridgeClass::Screen_Name("LevelScreen");

    Add_Sprite(this, "LS_NewBG.png", Design_Centre);
    addChild(Sprite::create("LS_Panel.png"))->setPosition(320, Max_Gap_HEIGHT + 1120);

    m_Order_Text = BridgeClass::Show_Level_No(0);
    Split_Value_Call();

    ScrollViewDef view;
    view.direction = ScrollDirection::Vertical;
    view.viewSize = {640, 965.6f};
    view.bounce = true;
    view.clipping = true;
    view.scrollBar = true;
    m_Scroll = addChild(ScrollView::create(view), 0, "Level_Grid");
    m_Scroll->setPosition(0, 120);
    m_Scroll->setVisible(false);
    scheduleOnce("Show_Scroll", 0.05f, [this] { m_Scroll->setVisible(true); });

    for (int n = 1; n <= Activity_Count; ++n) {
        char picture[32];
        std::snprintf(picture, sizeof picture, "LS_New_Level_%d.png", n);
        ButtonDef def;
        def.normal = picture;
        def.scale = Item_Scale;
        // The tag carries the activity number, which Level_Thumb_Click reads back as
        // Selected_Level, so moving a thumbnail to another slot does not change what it opens.
        def.tag = n;
        def.pressZoom = 0;
        def.onTouch = [this](Button& sender, TouchPhase phase) { Level_Thumb_Click(sender, phase); };
        Button* thumb = m_Scroll->content()->addChild(Button::create(def), 0, Numbered("Thumb_%d", n));
        thumb->setPosition(Slot_Position(n));
        m_Thumbs[static_cast<std::size_t>(n)] = thumb;
    }
    const Size first = m_Thumbs[1]->contentSize();
    m_Scroll->setInnerSize({first.width, 4.75f * first.height});  // never below the view

    // The host's first number names the activity in slot 1 (top left), and so on.
    for (int k = 1; k <= Activity_Count; ++k) {
        // Slots holds each of 1..20 once, so every thumbnail is moved once and no slot stays empty
        // or doubled. With an order starting 7, 3 the thumbnail of activity 7 goes to (118, 1320)
        // and that of activity 3 to (322, 1320).
        const std::size_t i = static_cast<std::size_t>(k - 1);
        LVL_Value[k] = m_Order.Values[i];
        m_Thumbs[static_cast<std::size_t>(m_Order.Slots[i])]->setPosition(Slot_Position(k));
    }

    m_Burst = m_Scroll->content()->addChild(Emitter::create("Tool_Complete.plist"));
    m_Burst->stop();

    m_Call_Menu = addChild(Menu::create(), 1);
    m_Call_Menu->setPosition(60 - Max_Gap_WIDTH, 60 - Max_Gap_HEIGHT);
    m_Call_Item = m_Call_Menu->addItem(
        MenuItem::create("LS_New_Level_Call.png", {}, [this](MenuItem& item) { Call_Button_Click(item); }));
    m_Call_Item->setName("Call_Btn");
    m_Call_Item->setScale(0.5f);
    m_Message_Menu = addChild(Menu::create(), 1);
    m_Message_Menu->setPosition(580 + Max_Gap_WIDTH, 60 - Max_Gap_HEIGHT);
    m_Message_Item = m_Message_Menu->addItem(
        MenuItem::create("LS_New_Level_Msg.png", {}, [this](MenuItem& item) { SMS_Button_Click(item); }));
    m_Message_Item->setName("Message_Btn");
    m_Message_Item->setScale(0.5f);

    Sprite* strip = addChild(Sprite::create("LS_Rectangle.png"));
    strip->setScale(Item_Scale);
    strip->setPosition(320, 20 - Max_Gap_HEIGHT);

    // Every input of this screen goes to the thumbnails and the two menus.
    TouchListener touches;
    touches.onBegan = [](const Touch&) { return true; };
    touches.onMoved = [](const Touch&) {};
    touches.onEnded = [](const Touch&) {};
    listen(std::move(touches));
    KeyListener keys;
    keys.onReleased = [this](Key key) { Key_Released(key); };
    listen(std::move(keys));

    setScale(Max_ScaleX, Max_ScaleY);
    scheduleUpdate([](float dt) { Second_CNT += dt; });

    m_Scroll->jumpTo(ScrollEnd::Bottom);
    m_Scroll->setEnabled(false);  // and the dispatching goes off as the screen comes in
    scheduleOnce("Level_Start_Effect", 0.5f, [this] { Level_Start_Effect(); });
    return true;
}

// Once Touch_Enable has run, entering again leaves input on: the timer that lifts the lock is set
// off by Build, not here, so a second lock would stay.
void LevelScreen::onEnter() {
    Game_Layer::onEnter();
    // Input goes off when the screen starts running rather than when it is built: a screen
    // that a later replacement drops before it starts never runs, and must not leave input off.
    if (!m_Opened) Touch_Disable();
}

void LevelScreen::Split_Value_Call() {
    m_Order = Parse_Level_Order(m_Order_Text);
    if (m_Order.Default_Applied) Default_Value_Show();
}

void LevelScreen::Default_Value_Show() {
    if (m_Defaults_Applied) return;
    m_Defaults_Applied = true;
    // Reached when this is called although the host's list was good. Empty text has no number in
    // its first value, so the parser falls back to 1..20.
    if (!m_Order.Default_Applied) m_Order = Parse_Level_Order({});  // the built-in order
    m_Order_Text.clear();
}

void LevelScreen::Level_Start_Effect() {
    scheduleOnce("Scroll_To_Top", 0.5f, [this] { m_Scroll->scrollTo(ScrollEnd::Top, 1.0f); });
    // The scroll starts at 0.5 s and takes 1 s; input comes back just after it ends, at 1.51 s.
    scheduleOnce("Touch_Enable", 1.51f, [this] { Touch_Enable(); });
    m_Call_Item->run(forever(sequence(rotateTo(0.25f, 5), rotateTo(0.25f, -5))));
    m_Message_Item->run(forever(sequence(rotateTo(0.25f, -5), rotateTo(0.25f, 5))));
}

void LevelScreen::Touch_Enable() {
    m_Opened = true;
    events().setEnabled(true);
    m_Scroll->setEnabled(true);
}

void LevelScreen::Touch_Disable() {
    events().setEnabled(false);
    m_Scroll->setEnabled(false);
}

void LevelScreen::Level_Thumb_Click(Button& sender, TouchPhase phase) {
    if (phase != TouchPhase::EndedInside || m_Leaving) return;
    m_Leaving = true;
    Selected_Level = sender.tag();
    audio().playEffect("Sparkle.mp3");

    // Dispatching stays on and just these controls are disabled, so that Stay can reverse the tap.
    for (int n = 1; n <= Activity_Count; ++n) m_Thumbs[static_cast<std::size_t>(n)]->setEnabled(false);
    m_Call_Menu->setEnabled(false);
    m_Message_Menu->setEnabled(false);

    m_Burst->setPosition(sender.position());
    m_Burst->restart();
    ScrollView* scroll = m_Scroll;
    // The two scalings take 0.15 + 0.15 = 0.3 s, then the grid hides. Replace_Scene has to come
    // later than that, here at 0.5 s: Stay shows the grid again, and a hide running after it would
    // leave the grid invisible.
    sender.run(sequence(scaleTo(0.15f, Press_Scale), scaleTo(0.15f, Item_Scale),
                        call([scroll] { scroll->setVisible(false); })));
    scheduleOnce("Replace_Scene", 0.5f, [this] { Replace_Scene(); });
}

void LevelScreen::Replace_Scene() {
    if (!Routed_Scene(Selected_Level)) {
        // Not in the game yet: no ad for nothing, and the grid stays usable.
        logOnce("LEVEL: no scene " + std::to_string(Selected_Level), "LEVEL: activity %d has no scene yet",
                Selected_Level);
        Stay();
        return;
    }
    Show_Full_Ad_When_Due();
    Common_Replace_Level();
}

// Reverses what Level_Thumb_Click and its action did; anything newly locked or hidden there needs
// its counterpart here.
void LevelScreen::Stay() {
    Selected_Level = 0;
    m_Leaving = false;
    for (int n = 1; n <= Activity_Count; ++n) m_Thumbs[static_cast<std::size_t>(n)]->setEnabled(true);
    m_Call_Menu->setEnabled(true);
    m_Message_Menu->setEnabled(true);
    m_Scroll->setVisible(true);
}

void LevelScreen::Call_Button_Click(MenuItem& sender) { Phone_Button(sender, 101, Phone_Maker()); }

void LevelScreen::SMS_Button_Click(MenuItem& sender) { Phone_Button(sender, 102, Message_Maker()); }

void LevelScreen::Phone_Button(MenuItem& item, int level, Scene_Maker maker) {
    if (m_Leaving) return;
    if (!maker) {
        logOnce("LEVEL: no phone scene " + std::to_string(level), "LEVEL: scene %d is not in this build", level);
        return;
    }
    // m_Leaving is not set on this path; turning dispatching off is what keeps a second tap or the
    // back key from starting another change.
    Touch_Disable();
    audio().playEffect("Tap_Button.mp3");

    item.stopAllActions();  // the rocking stops where it is
    item.setScale(0.5f);
    ScrollView* scroll = m_Scroll;
    // Selected_Level changes together with the scene, 0.1 + 0.1 + 0.2 = 0.4 s after the tap. The
    // lambda copies level and maker because the parameters are gone by then.
    item.run(sequence(scaleTo(0.1f, 0.45f), scaleTo(0.1f, 0.5f), delay(0.2f), call([scroll, level, maker] {
                          Selected_Level = level;
                          scroll->setVisible(false);
                          director().replaceScene(maker(), Transition::fade(0.3f));
                      })));
}

void LevelScreen::Key_Released(Key key) {
    logf("Key with keycode %d released", static_cast<int>(key));
    // After a thumbnail tap Replace_Scene is already scheduled, so the back key must not start a
    // second scene change.
    if (key != Key::Back || m_Leaving) return;
    events().setEnabled(false);
    m_Scroll->setEnabled(false);
    m_Scroll->setVisible(false);
    audio().stopAllEffects();
    director().replaceScene(Make_Main_Screen(), Transition::fade(0.5f));
}

}  // namespace game

#include "activities/sound/phone_view.h"

#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/scene/clip_node.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"

namespace game {

namespace {

using namespace eng;

constexpr const char* Ring_Sound = "Phone_Ring_Sfx.mp3";
constexpr const char* Talk_Sound = "Phone_Call_Talk.mp3";
constexpr const char* Display_Font = "MilkyNice-Clean.ttf";
constexpr float Display_Size = 60;

// Where the keys of a call stand on the call screen (its own picture units).
constexpr Vec2 Answer_Point{285, 330};
constexpr Vec2 Hang_Up_Ringing{632, 330};
constexpr Vec2 Hang_Up_Talking{466, 330};

// The hang-up key's opacity says whether it can be pressed.
constexpr std::uint8_t Live = 255;
constexpr std::uint8_t Spent = 254;

constexpr int Wobble_Tag = 85;

// A character still shows while any part of it is within this much of the panel's left edge
// (a bold glyph's ink may reach a little past its advance).
constexpr float Ink_Margin = 6;

}  // namespace

Vec2 Phone_View::Key_Point(int k) {
    const int row = (k - 1) / 3, col = (k - 1) % 3;
    return {180.0f + 138.0f * static_cast<float>(col), 650.0f - 120.0f * static_cast<float>(row)};
}

char Phone_View::Key_Character(int k) {
    if (k == 10) return '*';
    if (k == 11) return '0';
    if (k == 12) return '#';
    return static_cast<char>('0' + k);
}

// ---- the scene ----------------------------------------------------------------------------

void Phone_View::Build_Content() {
    m_Key_Count = 0;
    m_Contact = 1;
    Load_Numbered(m_Caller_Pictures, "Phone_Character_%d.png");
    Load_Numbered(m_From_Names, "Phone_Call_From_Name_%d.png");
    Load_Numbered(m_To_Names, "Phone_Call_To_Name_%d.png");
    Load_Numbered(m_Lip_Frames, "Phone_Ch_Lips_%d.png");
    for (const char* sound : {Ring_Sound, Talk_Sound, "Button_Press.mp3"}) audio().preloadEffect(sound);
    Measure_Characters();

    m_Background = Add_Sprite(this, "Phone_View_Bg.png", Design_Centre);
    m_Container = addChild(Node::create(), 0, "Phone_Container");
    Build_Phone();
    Contact_Popup_Create();
    Call_From_Popup_Create();
}

// The pad's keys, the call and contacts keys and the display, on the phone.
void Phone_View::Build_Phone() {
    Sprite* phone = Add_Sprite(m_Container, "Phone_View_Phone.png", {320, 518}, Item_Scale);
    Status_Bar(phone);
    m_Number_Panel = Add_Sprite(m_Container, "Phone_Number_Panel.png", {319, 796}, Item_Scale);
    m_Number_Panel->setName("Number_Panel");
    for (int k = 1; k <= Key_Count; ++k) {
        Sprite* key = Add_Sprite(m_Container, Numbered("Phone_Button_%d.png", k), Key_Point(k), Item_Scale);
        key->setName(Numbered("Phone_Key_%d", k));
        m_Keys[static_cast<std::size_t>(k - 1)] = key;
    }
    m_Call_Key = Add_Sprite(m_Container, "Phone_Call.png", {230, 150}, Item_Scale);
    m_Call_Key->setName("Call_Key");
    m_Contacts_Key = Add_Sprite(m_Container, "Phone_Contact.png", {405, 150}, Item_Scale);
    m_Contacts_Key->setName("Contacts_Key");

    ClipNode* display = m_Container->addChild(ClipNode::create(), 0, "Display");
    display->setStencil(*m_Number_Panel);
    display->setAlphaThreshold(0.2f);
    m_Display_Text = display->addChild(Label::create("", Display_Font, Display_Size), 0, "Display_Text");
    m_Display_Text->setPosition(321, 798);
    m_Display_Target = m_Display_Text->position();
}

void Phone_View::Status_Bar(Node* screen) {
    Mbl_Object(screen, "Common_Wifi_2_", "Common_BF_2.png", "12:00", "Common_BB_2.png", {630, 1575}, {663, 1575},
               {267, 1575}, {698, 1575});
}

void Phone_View::Contact_Popup_Create() {
    m_Contact_List = Add_Sprite(m_Container, "Phone_Contact_Popup.png", {320, 518}, Item_Scale);
    m_Contact_List->setName("Contact_List");
    m_Contact_List->setVisible(false);
    Status_Bar(m_Contact_List);
    for (int i = 1; i <= Contact_Count; ++i) {
        const Vec2 at{455, 1300.0f - 250.0f * static_cast<float>(i - 1)};
        Sprite* contact = Add_Sprite(m_Contact_List, Numbered("Phone_Contact_%d.png", i), at);
        contact->setName(Numbered("Contact_%d", i));
        m_Contacts[static_cast<std::size_t>(i - 1)] = contact;
    }
}

void Phone_View::Call_From_Popup_Create() {
    m_Call_Screen = Add_Sprite(m_Container, "Phone_Call_Popup.png", {320, 518}, Item_Scale);
    m_Call_Screen->setName("Call_Screen");
    m_Call_Screen->setVisible(false);
    Status_Bar(m_Call_Screen);
    m_Caller = Add_Sprite(m_Call_Screen, m_Caller_Pictures[0], {476, 759});
    m_Caller->setName("Caller");
    m_Caller->setAnchor({0.5f, 0.0f});
    m_Lips = Add_Sprite(m_Caller, m_Lip_Frames[0], {210, 426});
    m_Lips->setName("Lips");
    m_Caller_Name = Add_Sprite(m_Call_Screen, m_From_Names[0], {471, 584});
    m_Caller_Name->setName("Caller_Name");
    m_Answer_Key = Add_Sprite(m_Call_Screen, "Phone_Receive.png", Answer_Point);
    m_Answer_Key->setName("Answer_Key");
    m_Hang_Up_Key = Add_Sprite(m_Call_Screen, "Phone_Cut.png", Hang_Up_Ringing);
    m_Hang_Up_Key->setName("Hang_Up_Key");
    m_Hang_Up_Key->setOpacity(Spent);
}

void Phone_View::Start() { scheduleOnce("Auto_Dial", Auto_Dial_Delay, [this] { Auto_Dial(); }); }

// ---- touches ------------------------------------------------------------------------------

bool Phone_View::Popups_Hidden() const { return !m_Contact_List->isVisible() && !m_Call_Screen->isVisible(); }

int Phone_View::Key_At(Vec2 p) const {
    for (int k = 1; k <= Key_Count; ++k) {
        const Sprite* key = m_Keys[static_cast<std::size_t>(k - 1)];
        if (key->boundingBox().contains(p) && !Busy(key)) return k;
    }
    return 0;
}

void Phone_View::Touch_Began() {
    if (Busy(m_Background)) return;  // within 0.15 s of the last key sound
    const Vec2 phone = convertTo(*m_Container, Touch_Point);
    const Vec2 list = convertTo(*m_Contact_List, Touch_Point);
    const Vec2 call = convertTo(*m_Call_Screen, Touch_Point);

    if (Popups_Hidden()) {
        if (const int k = Key_At(phone)) {
            Number_Click(k);
            if (!Popups_Hidden()) return;  // that key rang the phone
        }
        if (m_Contacts_Key->boundingBox().contains(phone) && !m_Outgoing) return Contact_Click_Method();
        if (m_Call_Key->boundingBox().contains(phone)) return Call_Dial_Method();
        return;
    }
    if (m_Call_Screen->isVisible() && !m_Contact_List->isVisible()) {
        if (m_Answer_Key->isVisible() && m_Answer_Key->boundingBox().contains(call)) return Call_Receive_Method();
        if (m_Hang_Up_Key->isVisible() && m_Hang_Up_Key->opacity() == Live &&
            m_Hang_Up_Key->boundingBox().contains(call))
            return Call_Cut_Method();
        return;
    }
    if (m_Contact_List->isVisible() && !m_Call_Screen->isVisible()) {
        for (int i = 1; i <= Contact_Count; ++i)
            if (m_Contacts[static_cast<std::size_t>(i - 1)]->boundingBox().contains(list)) return Contact_List_Method(i);
    }
}

void Phone_View::Tap_Sound() {
    audio().stopEffect(m_Current_Sound);
    Hand()->Hide_All();
    audio().playEffect("Button_Press.mp3");
    BridgeClass::Vibrate(30);
    m_Background->run(delay(0.15f));
}

// ---- the dial pad -------------------------------------------------------------------------

void Phone_View::Number_Click(int k) {
    m_Key_Count += 1;
    Tap_Sound();
    Scale_In_out(m_Keys[static_cast<std::size_t>(k - 1)], 0, 1);
    Print_Number(k);
    if (m_Key_Count == 10) {
        m_Key_Count = 0;
        Auto_Dial();
    }
}

// From the tenth character on (decided before the character joins) the text steps left by half
// of what the character added, so its right end, the newest character, stays where it is while
// the front scrolls under the panel's left edge. With the design's font that is 10 units for
// "*" and "1" and 20 for the others; fixed steps with a narrower font would walk the whole
// number off the panel after a couple of hundred keys. What has scrolled wholly past the panel
// is dropped first.
void Phone_View::Print_Number(int k) {
    const char c = Key_Character(k);
    if (Busy(m_Display_Text)) {  // the last step has not landed yet
        m_Display_Text->stopAllActions();
        m_Display_Text->setPosition(m_Display_Target);
    }
    Drop_Hidden_Characters();
    const bool scrolls = m_Typed.size() > 8;
    const float before = m_Display_Text->contentSize().width;
    m_Typed += c;
    m_Shown += c;
    m_Display_Text->setText(m_Shown);
    if (!scrolls) return;
    const float step = (m_Display_Text->contentSize().width - before) / 2;
    m_Display_Target = m_Display_Text->position() - Vec2{step, 0};
    m_Display_Text->run(moveBy(0.01f, {-step, 0}));
}

// The label is centred on its position: a text that loses units off its front and keeps its
// right end where it was leaves every remaining character in place. The widths are the
// rendered ones (kerning included), so nothing creeps however long the child types.
void Phone_View::Drop_Hidden_Characters() {
    const float panel_left = m_Number_Panel->boundingBox().minX();
    const float width = m_Display_Text->contentSize().width;
    float left = m_Display_Text->positionX() - width / 2;
    std::size_t dropped = 0;
    while (dropped + 1 < m_Shown.size()) {
        const float advance = Advance(m_Shown[dropped]);
        if (left + advance > panel_left - Ink_Margin) break;
        left += advance;
        ++dropped;
    }
    if (dropped == 0) return;
    m_Shown.erase(0, dropped);
    m_Display_Text->setText(m_Shown);
    const float lost = width - m_Display_Text->contentSize().width;
    m_Display_Text->setPositionX(m_Display_Text->positionX() + lost / 2);
    m_Display_Target = m_Display_Text->position();
}

// A character's advance is what one more of it adds to a run of them, so the picture's side
// bearings do not count.
void Phone_View::Measure_Characters() {
    for (int k = 1; k <= Key_Count; ++k) {
        const std::string one(1, Key_Character(k));
        const float w1 = Label::create(one, Display_Font, Display_Size)->contentSize().width;
        const float w2 = Label::create(one + one, Display_Font, Display_Size)->contentSize().width;
        m_Advances[static_cast<std::size_t>(k - 1)] = w2 - w1;
    }
}

float Phone_View::Advance(char c) const {
    for (int k = 1; k <= Key_Count; ++k)
        if (Key_Character(k) == c) return m_Advances[static_cast<std::size_t>(k - 1)];
    return 0;
}

// ---- calls --------------------------------------------------------------------------------

void Phone_View::Loop_Sound(const char* file) {
    audio().stopEffect(m_Current_Sound);  // never two loops at once
    m_Current_Sound = audio().playEffect(file, true);
}

void Phone_View::Auto_Dial() {
    Loop_Sound(Ring_Sound);
    m_Outgoing = false;
    Open_Call_Popup();
    Phone_Effect();
}

void Phone_View::Open_Call_Popup() {
    unschedule("Auto_Dial");
    Character_Animation();
    m_Call_Screen->setVisible(true);
    m_Contact_List->setVisible(false);
    m_Hang_Up_Key->setOpacity(Live);
    const std::size_t who = static_cast<std::size_t>(m_Contact - 1);
    m_Caller->setTexture(m_Caller_Pictures[who]);
    m_Lips->setPosition(m_Contact == 4 ? 238 : 210, 426);
    if (m_Outgoing) {
        m_Caller_Name->setTexture(m_To_Names[who]);
        m_Hang_Up_Key->setPosition(Hang_Up_Talking);
        m_Answer_Key->setVisible(false);
        Loop_Sound(Talk_Sound);
    } else {
        m_Caller_Name->setTexture(m_From_Names[who]);
        m_Hang_Up_Key->setPosition(Hang_Up_Ringing);
        m_Answer_Key->setVisible(true);
        m_Lips->stopAllActions();  // no talking while it rings
    }
}

// The caller breathes and sways, its lips talk and its name pulses, all endlessly.
void Phone_View::Character_Animation() {
    m_Caller->stopAllActions();
    m_Lips->stopAllActions();
    m_Caller_Name->stopAllActions();
    m_Caller->setScale(1);
    m_Caller_Name->setScale(1);
    m_Lips->setTexture(m_Lip_Frames[0]);
    m_Caller->run(forever(sequence(scaleTo(1.0f, 1.0f, 0.95f), scaleTo(1.0f, 1.0f))));
    m_Caller->run(forever(sequence(rotateTo(0.5f, 1), rotateTo(0.5f, -1))));
    Frame_Animation_WO_SOUND(m_Lips, 0.5f, 1, 3, "Phone_Ch_Lips_", -1, 0.12f);
    Scale_In_out(m_Caller_Name, 0, -1);
}

void Phone_View::Phone_Effect() {
    Stop_Wobble();
    m_Container->run(forever(sequence(rotateTo(0.2f, 0.5f), rotateTo(0.2f, -0.5f))))->setTag(Wobble_Tag);
}

void Phone_View::Stop_Wobble() {
    m_Container->stopActionsByTag(Wobble_Tag);
    m_Container->setRotation(0);
}

// ---- the keys' handlers -------------------------------------------------------------------

void Phone_View::Contact_Click_Method() {
    Tap_Sound();
    Scale_In_out(m_Contacts_Key, 0, 1);
    unschedule("Auto_Dial");
    m_Contact_List->setVisible(true);
    m_Call_Screen->setVisible(false);
}

void Phone_View::Call_Dial_Method() {
    Tap_Sound();
    m_Outgoing = true;
    Open_Call_Popup();
}

void Phone_View::Contact_List_Method(int i) {
    Tap_Sound();
    Scale_In_out(m_Contacts[static_cast<std::size_t>(i - 1)], 0, 1);
    m_Contact = i;
    m_Outgoing = true;
    Open_Call_Popup();
}

void Phone_View::Call_Receive_Method() {
    Tap_Sound();  // the ring stops
    Scale_In_out(m_Answer_Key, 0, 1);
    m_Outgoing = true;
    m_Hang_Up_Key->setPosition(Hang_Up_Talking);
    m_Hang_Up_Key->setOpacity(Live);
    m_Answer_Key->setVisible(false);
    Character_Animation();
    m_Caller_Name->setTexture(m_To_Names[static_cast<std::size_t>(m_Contact - 1)]);
    Loop_Sound(Talk_Sound);
    Stop_Wobble();
}

void Phone_View::Call_Cut_Method() {
    Tap_Sound();  // the ring or the talk stops
    Scale_In_out(m_Hang_Up_Key, 0, 1);
    m_Hang_Up_Key->setOpacity(Spent);
    m_Outgoing = false;
    m_Call_Screen->setVisible(false);
    m_Contact_List->setVisible(false);
    Stop_Wobble();
    scheduleOnce("Auto_Dial", Auto_Dial_Delay, [this] { Auto_Dial(); });
}

}  // namespace game

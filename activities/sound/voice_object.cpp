/*
 * Builds a toy phone whose nine keys call up characters on its display: shapes with faces,
 * numbered 1 to 9, or vehicles, numbered 10 to 18. A touch is converted once into the phone's
 * coordinates, then tested against the category icon, the keys and the character on show. A key
 * sets m_Current_Object, and Object_Effect clears the display before starting that character's
 * sound and motion; a tap on the character replays them. The current object, its sound and the
 * touch point are shared members, so the steps read them instead of passing them along. Switching
 * category writes a global and replaces the whole scene, which reads that global while building.
 */
#include "activities/sound/voice_object.h"

#include <utility>

#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/director/director.h"
#include "engine/fx/emitter.h"
#include "engine/scene/sprite.h"

namespace game {

using namespace eng;

namespace {

constexpr Vec2 Display_Point{434.35f, 1131.2f};  // the display's middle, in the phone's coordinates
constexpr float Object_Floor = 922;             // where the characters stand on the display
constexpr float Shape_Call_Y = 1000;            // where a called shape jumps
constexpr float Drive_Length = 500;
constexpr float Switch_Fade = 0.5f;

// Object numbers run through both sets, while the file numbers restart at 1 for vehicles: object
// 12 is VO_Object_2_3.png.
std::string Object_Picture(int k) {
    return k <= Voice_Object::Shape_Count ? Numbered("VO_Object_1_%d.png", k) : Numbered("VO_Object_2_%d.png", k - 9);
}

std::string Object_Sound(int k) {
    return k <= Voice_Object::Shape_Count ? Numbered("VO_Shape_Name_%d_SFX.mp3", k)
                                          : Numbered("VO_Vehical_%d_SFX.mp3", k - 9);
}

// How each vehicle moves: a drive (some after a 0.2 s wait) or a flight, and which wheels spin.
enum class Motion { Drive, Delayed_Drive, Fly };
// Expects a vehicle number. 12, 13, 14 and 16 take the default, and so would a shape.
Motion Motion_Of(int k) {
    switch (k) {
    case 10: case 11: case 15: return Motion::Drive;
    case 17: case 18: return Motion::Fly;
    default: return Motion::Delayed_Drive;
    }
}
// The result is also the highest wheel tag to look up, so it must agree with the wheels
// All_Object_Create attaches: tags 1 to 3 on object 10, tags 1 and 2 on 12, 13, 14 and 16. The
// others get no separate wheels.
int Spinning_Wheels(int k) { return k == 10 ? 3 : (k == 12 || k == 13 || k == 14 || k == 16) ? 2 : 0; }

// The arms' offset out from the shape's sides.
float Arm_Offset(int k) {
    // A negative offset pulls the arms inward: with -50 they stand at x 50 and at the width minus
    // 50, while 10 puts them 10 units outside either side.
    switch (k) {
    case 3: case 7: return -50;
    case 4: case 5: return 5;
    case 6: return 0;
    default: return 10;
    }
}

}  // namespace

// The result indexes m_Backgrounds, so it has to stay within 0 to 3. Shapes get 0.
int Voice_Object::Display_Background(int k) {
    switch (k) {
    case 10: case 12: case 13: case 14: case 16: return 1;  // the road
    case 11: case 15: return 2;                             // the town
    case 17: case 18: return 3;                             // the sky
    default: return 0;
    }
}

// The point is the bottom centre of the picture, as the characters are anchored there. A motion
// both starts and ends here; the town vehicles stand 42 units above the road ones and the flyers
// 22.
Vec2 Voice_Object::Start_Point(int k) {
    if (k == 11 || k == 15) return {436.83f, 970.83f};
    if (k == 17 || k == 18) return {436.83f, 950.83f};
    return {436.83f, 928.83f};
}

// ---- the scene --------------------------------------------------------------------------

void Voice_Object::Build_Content() {
    // Copied first because the key pictures, the icon and the first background depend on it. The
    // copy also keeps this scene on its own set after a switch has changed the global.
    m_Creation_Category = SEL_VO_Category;
    // Object 1 is hidden at first, in either category, so tapping the display does nothing until a
    // key has called a character.
    m_Current_Object = 1;
    Load_Numbered(m_Mouth_Pictures, "VO_Object_Mouth_%d.png");
    m_Eyeball = textures().get("VO_Object_Eyeball.png");
    m_Eyelash = textures().get("VO_Object_Eyelash.png");
    for (int n = 0; n < 4; ++n) m_Backgrounds[n] = textures().get(Numbered("VO_Object_Bg_%d.png", n));
    // The last frame is the vehicle's ordinary picture, the one Object_Picture gives for 11; the
    // fire engine's frames likewise end on the picture of 15.
    m_Police_Frames.addFrame("VO_Object_2_2_1.png");
    m_Police_Frames.addFrame("VO_Object_2_2.png");
    for (const char* f : {"VO_Object_2_6_1.png", "VO_Object_2_6_2.png", "VO_Object_2_6.png"})
        m_Fire_Engine_Frames.addFrame(f);
    // Loaded with the scene rather than half a second later, so that no frame decodes them.
    PreloadMp3();

    Add_Sprite(this, "VO_BG.png", Design_Centre);
    Add_Sprite(this, "VO_UP_BG.png", Design_Centre, 1, 1);  // frames the phone, hides what leaves it
    // The phone has to exist before the keys and characters, which become its children. The keys'
    // step also adds the display background at the same depth as the characters, so the characters
    // must be added after it to be drawn in front.
    Phone_Create();
    Keys_Create();
    All_Object_Create();
    Category_Icon_Create();
    Show_Display_Background(m_Creation_Category == 2 ? 1 : 0);
}

void Voice_Object::Phone_Create() {
    m_Phone = Add_Sprite(this, "VO_Phone.png", {320, 518.5f}, Item_Scale);
    m_Phone->setName("Phone");
    Sprite* battery = Add_Sprite(m_Phone, "VO_Battery_1.png", {666, 1422});
    battery->setName("Battery");
    Frame_Animation_WO_SOUND(battery, 0, 1, 4, "VO_Battery_", -1, 1.0f);
    Sprite* signal = Add_Sprite(m_Phone, "VO_Signal_1.png", {580, 1422});
    signal->setName("Signal");
    Frame_Animation_WO_SOUND(signal, 0, 1, 3, "VO_Signal_", -1, 2.0f);
}

void Voice_Object::Keys_Create() {
    for (int j = 1; j <= Key_Count; ++j) {
        const int row = (j - 1) / 3, col = (j - 1) % 3;  // 1-2-3 is the top row
        const Vec2 at{215.0f + 220.0f * static_cast<float>(col), 770.0f - 230.0f * static_cast<float>(row)};
        // Keys start at scale 0 and stay unseen until Phone_Button_Effect grows them.
        m_Keys[j - 1] = Add_Sprite(m_Phone, Numbered("VO_Button_%d_%d.png", m_Creation_Category, j), at, 0);
        m_Keys[j - 1]->setName(Numbered("Key_%d", j));
    }
    m_Display_Bg = Add_Sprite(m_Phone, "VO_Object_Bg_0.png", Display_Point, 1, -1);  // behind the phone's face
    m_Display_Bg->setName("Display_Bg");
    // The flash lies above the display at zero opacity; calling a vehicle sets it to full and
    // fades it out.
    m_Flash = Add_Sprite(m_Phone, "VO_Object_Bg_4.png", Display_Point, 1, 1);
    m_Flash->setName("Flash");
    m_Flash->setOpacity(0);
}

void Voice_Object::Category_Icon_Create() {
    // It shows the other set: the vehicles' car while the shapes are out, and the shapes' icon.
    const char* icon = m_Creation_Category == 2 ? "VO_Category_Icon_1.png" : "VO_Category_Icon_2.png";
    // The icon belongs to the scene, not to the phone, so its hit test uses Touch_Point and not
    // m_Phone_Point.
    m_Category_Icon = Add_Sprite(this, icon, {470, 890 + Max_Gap_HEIGHT}, Item_Scale, 1);
    m_Category_Icon->setName("Category_Icon");
    Scale_In_out(m_Category_Icon, 0, -1);
}

void Voice_Object::Show_Display_Background(int n) {
    // If the picture did not load, the display keeps the one it has.
    if (m_Backgrounds[n]) m_Display_Bg->setTexture(m_Backgrounds[n]);
}

void Voice_Object::PreloadMp3() {
    for (int n = 1; n <= 9; ++n) {
        audio().preloadEffect(Numbered("VO_Vehical_%d_SFX.mp3", n));
        audio().preloadEffect(Numbered("VO_Shape_Name_%d_SFX.mp3", n));
    }
}

void Voice_Object::Tap_Sound() { audio().playEffect("Button_Press.mp3"); }

// ---- the characters ---------------------------------------------------------------------

void Voice_Object::All_Object_Create() {
    // Characters are created once and kept hidden, so a call just shows one. Index k - 1 holds
    // object k, which is why the wheels below go on m_Objects[9] for object 10.
    const float middle = m_Phone->contentSize().width / 2;
    for (int k = 1; k <= Object_Count; ++k) {
        std::unique_ptr<Sprite> made = Sprite::create();
        Sprite* object = made.get();
        object->setPicture(Object_Picture(k));
        object->setName(Numbered("Object_%d", k));
        object->setAnchor({0.5f, 0.0f});
        if (Is_Shape(k)) Shape_Expression(object, k);
        // This place holds while the character is hidden: a call moves a shape up to Shape_Call_Y
        // and a vehicle to its Start_Point.
        object->setPosition(middle, Object_Floor);
        object->setVisible(false);
        m_Phone->addChild(std::move(made), -1);
        m_Objects[k - 1] = object;
    }
    Wheel_Create(m_Objects[9], 1, 0.93f, {78, 73});
    Wheel_Create(m_Objects[9], 2, 0.93f, {215, 73});
    Wheel_Create(m_Objects[9], 3, 0.93f, {299, 73});
    Wheel_Create(m_Objects[11], 1, 1.1f, {108, 73});
    Wheel_Create(m_Objects[11], 2, 1.7f, {250, 85});
    for (int k : {13, 14}) {
        Wheel_Create(m_Objects[k - 1], 1, 1.15f, {108, 75});
        Wheel_Create(m_Objects[k - 1], 2, 1.15f, {265, 75});
    }
    Wheel_Create(m_Objects[15], 1, 1.2f, {110, 90});
    Wheel_Create(m_Objects[15], 2, 1.2f, {283, 90});

    const auto exhaust = [](Sprite* vehicle, const char* file, Vec2 at) {
        Emitter* e = vehicle->addChild(Emitter::create(file), -1, "Fire");
        // Undoes the phone's own scale, so the particles appear at the size their file gives them.
        // The exhaust stays stopped until a flight restarts it.
        e->setScale(1.0f / Item_Scale);
        e->setPosition(at);
        e->stop();
        return e;
    };
    m_Fire = exhaust(m_Objects[16], "VO_Fire_Particle.plist", {198, 128});
    m_Fire1 = exhaust(m_Objects[17], "VO_Fire1_Particle.plist", {189.67f, 64.67f});
}

void Voice_Object::Wheel_Create(Sprite* parent, int tag, float scale, Vec2 position) {
    Sprite* wheel = Add_Sprite(parent, "VO_Object_Wheel.png", position, scale);
    wheel->setTag(tag);
    wheel->setName(Numbered("Wheel_%d", tag));
}

void Voice_Object::Shape_Expression(Sprite* shape, int k) {
    const float w = shape->contentSize().width;
    Sprite* eyes = Add_Sprite(shape, "VO_Object_Eyeball.png", {w / 2, 200});
    eyes->setName("eyeball");
    // A blink cycle lasts 2.2 s: two seconds open, then 0.2 s with the eyelash picture. It runs on
    // the eyes, so stopping the shape's own actions does not end it.
    eyes->run(forever(sequence(delay(2.0f), call([this, eyes] { eyes->setTexture(m_Eyelash); }), delay(0.2f),
                               call([this, eyes] { eyes->setTexture(m_Eyeball); }))));
    Sprite* blush = Add_Sprite(shape, "VO_Object_Blush.png", {w / 2, 160});
    blush->setName("blush");
    // Shapes 3, 7 and 9 get a smaller face. For 3 and 7 it also drops 30 units, taking the eyes
    // from 200 to 170 and the blush from 160 to 130.
    if (k == 3 || k == 7 || k == 9) {
        const float drop = k == 9 ? 0 : 30;
        for (Sprite* s : {eyes, blush}) {
            s->setPositionY(s->positionY() - drop);
            s->setScale(0.8f);
        }
    }
    // Must come before the heart's adjustment, which finds the mouth and hands by the names given
    // here.
    Shape_Parts(shape, k);
    if (k == 8) {  // the heart: the face sits lower
        eyes->setPositionY(eyes->positionY() - 70);
        blush->setPositionY(blush->positionY() - 70);
        for (const char* part : {"mouth", "hand_1", "hand_2"}) {
            Node* n = shape->childByName(part);
            n->setPositionY(n->positionY() - 50);
        }
    }
}

void Voice_Object::Shape_Parts(Sprite* shape, int k) {
    const float w = shape->contentSize().width, d = Arm_Offset(k);
    Add_Sprite(shape, "VO_Object_Hand_1.png", {-d, 130}, 1, -1)->setName("hand_1");
    Add_Sprite(shape, "VO_Object_Hand_2.png", {w + d, 130}, 1, -1)->setName("hand_2");
    const float leg_y = k == 7 ? 40 : 0;
    Sprite* left = Add_Sprite(shape, "VO_Object_Leg_1.png", {w / 2 - 20, leg_y}, 1, -1);
    left->setName("leg_1");
    // The legs swing in opposite directions, 10 degrees out and back in 0.4 s, so the shape seems
    // to walk on the spot. Both swings return to their starting angle and do not drift.
    left->run(forever(sequence(rotateBy(0.2f, 10), rotateBy(0.2f, -10))));
    Sprite* right = Add_Sprite(shape, "VO_Object_Leg_2.png", {w / 2 + 20, leg_y}, 1, -1);
    right->setName("leg_2");
    right->run(forever(sequence(rotateBy(0.2f, -10), rotateBy(0.2f, 10))));
    m_Mouths[k - 1] = Add_Sprite(shape, "VO_Object_Mouth_3.png", {w / 2, 90});
    m_Mouths[k - 1]->setName("mouth");
}

// ---- the key intro ----------------------------------------------------------------------

void Voice_Object::Phone_Button_Effect() {
    audio().playEffect("VO_Start_Effect_SFX.mp3");
    // The keys grow from 0 to 1 with a slight overshoot while making one full turn. They count as
    // busy for that second, so they cannot be pressed yet.
    for (Sprite* key : m_Keys) key->run(spawn(easeBackOut(scaleTo(1.0f, 1)), rotateBy(1.0f, 360)));
    // The key's position is in the phone's coordinates and the hand works in the scene's, hence
    // the conversion.
    Hand()->TapEffect(m_Phone->convertTo(*this, m_Keys[0]->position()), 1.1f, 0.5f, -1, 180);
}

// ---- touches ----------------------------------------------------------------------------

void Voice_Object::Touch_Began() {
    // Keys and characters are children of the scaled phone, so their bounding boxes can be
    // compared with the touch only after this conversion.
    m_Phone_Point = m_Phone->toLocal(toWorld(Touch_Point));
    if (m_Category_Icon->tag() == 1) return;  // a switch is under way
    // The transition test keeps a tap from replacing a scene that is still fading in.
    if (m_Category_Icon->boundingBox().contains(Touch_Point) && !director().inTransition()) Category_Switch();
    // The rest of this touch still plays on this scene, through its own members.
    Phone_Button_Click();
    Phone_Object_Click();
}

void Voice_Object::Touch_Moved() { m_Phone_Point = m_Phone->toLocal(toWorld(Touch_Point)); }

void Voice_Object::Category_Switch() {
    // The icon pulses endlessly, so it may be stopped at any size; the scale is reset before the
    // press effect. Tag 1 then makes Touch_Began ignore later touches.
    m_Category_Icon->stopAllActions();
    m_Category_Icon->setScale(Item_Scale);
    m_Category_Icon->setTag(1);
    // Has to change before the next scene is created, since that scene reads it in Build_Content.
    SEL_VO_Category = SEL_VO_Category == 1 ? 2 : 1;
    m_Category_Icon->run(sequence(scaleTo(0.1f, Item_Scale - 0.1f), scaleTo(0.1f, Item_Scale)));
    // The new scene's overlay silences every sound as it is built: the press comes after it.
    std::unique_ptr<Scene> next = Create_Scene<Voice_Object>();
    audio().playEffect("Button_Press.mp3");
    director().replaceScene(std::move(next), Transition::fade(Switch_Fade));
}

void Voice_Object::Phone_Button_Click() {
    for (int j = 1; j <= Key_Count; ++j) {
        Sprite* key = m_Keys[j - 1];
        if (!key->boundingBox().contains(m_Phone_Point) || Busy(key)) continue;
        audio().playEffect("Button_Press.mp3");
        Hand()->HideHand();
        // Busy keys were skipped above, so this is the resting scale. Read during a press, it
        // would be too small and the key would shrink with repeated taps.
        const float sx = key->scaleX();
        key->run(sequence(scaleTo(0.1f, sx - 0.1f), scaleTo(0.1f, sx)));
        // Key 3 calls shape 3 or, with the vehicles out, object 12.
        m_Current_Object = m_Creation_Category == 2 ? j + 9 : j;
        Show_Display_Background(Display_Background(m_Current_Object));
        Object_Effect();
        return;
    }
}

void Voice_Object::Phone_Object_Click() {
    Sprite* object = m_Objects[m_Current_Object - 1];
    // A character still moving ignores the tap, so a drive, flight or squash is not restarted
    // halfway.
    if (!object->isVisible() || !object->boundingBox().contains(m_Phone_Point) || Busy(object)) return;
    if (Is_Shape(m_Current_Object)) {
        object->stopAllActions();
        object->setScale(1);
        JeLLY_Button(object);
        Play_Object_Sound();
        Talk();
    } else {
        Play_Object_Sound();
        Vehicle_Motion(m_Current_Object, true);
    }
}

// ---- what a character does --------------------------------------------------------------

void Voice_Object::Play_Object_Sound() {
    // Stopping the previous sound first keeps two characters from speaking over each other.
    audio().stopEffect(m_Current_Sound);
    m_Current_Sound = audio().playEffect(Object_Sound(m_Current_Object));
}

void Voice_Object::Object_Effect() {
    // Clearing all the objects also cancels an interrupted vehicle's pending sound stop, which
    // would otherwise cut off the new character's sound, as both use m_Current_Sound.
    for (Sprite* object : m_Objects) {
        object->stopAllActions();
        object->setVisible(false);
    }
    // A flight cut short would leave its exhaust burning on the display.
    m_Fire->stop();
    m_Fire1->stop();
    m_Flash->stopAllActions();
    m_Flash->setOpacity(0);

    const int k = m_Current_Object;
    Sprite* object = m_Objects[k - 1];
    object->setVisible(true);
    if (Is_Shape(k)) {
        Play_Object_Sound();
        object->setPosition(m_Phone->contentSize().width / 2, Shape_Call_Y);
        object->setScale(1);  // one put away mid-squash would come back squashed
        // The jump rises 50 units and lands where it began, so repeated calls leave the shape at
        // the same height.
        object->run(jumpBy(0.2f, {0, 0}, 50, 1));
        Talk();
        return;
    }
    m_Flash->setOpacity(255);
    m_Flash->run(fadeOut(0.5f));
    Play_Object_Sound();
    Vehicle_Motion(k, false);
}

void Voice_Object::Talk() {
    Sprite* mouth = m_Mouths[m_Current_Object - 1];
    mouth->stopAllActions();
    if (m_Mouth_Pictures[2]) mouth->setTexture(m_Mouth_Pictures[2]);
    // Each step shows its picture on the mouth of the shape on the display when it runs.
    const auto step = [this](int picture) {
        return call([this, picture] {
            // The mouth's actions are not stopped by Object_Effect, so a step can run after a
            // vehicle has been called. The shape test then keeps it from indexing m_Mouths, which
            // is filled for shapes alone.
            if (Is_Shape(m_Current_Object) && m_Mouth_Pictures[picture - 1])
                m_Mouths[m_Current_Object - 1]->setTexture(m_Mouth_Pictures[picture - 1]);
        });
    };
    ActionPtr once = sequence(delay(0.2f), step(2), delay(0.1f), step(3), delay(0.1f), step(1), delay(0.1f), step(2),
                              delay(0.1f), step(3));
    mouth->run(repeat(std::move(once), 2));
}

void Voice_Object::Vehicle_Motion(int k, bool tapped) {
    Sprite* vehicle = m_Objects[k - 1];
    vehicle->stopAllActions();
    const Vec2 start = Start_Point(k);
    // A motion cut short leaves the vehicle anywhere along its path, and the moves below are
    // relative, so it must be put back first.
    vehicle->setPosition(start);
    for (int tag = 1; tag <= Spinning_Wheels(k); ++tag) Wheel_Roation(vehicle->childByTag(tag));

    // A tapped bus drives on with its sound; every other motion ends by stopping it.
    const bool stops_sound = !(tapped && k == 10);
    const auto stop_sound = [this, stops_sound] {
        return call([this, stops_sound] {
            if (stops_sound) audio().stopEffect(m_Current_Sound);
        });
    };
    const Motion motion = Motion_Of(k);
    if (motion == Motion::Fly) {
        Emitter* fire = k == 17 ? m_Fire : m_Fire1;
        // The flyer climbs 500 units off the top, is placed 500 below its start and climbs back:
        // for y, 950.83 to 1450.83, then 450.83 to 950.83. The exhaust burns during those two
        // seconds.
        vehicle->run(sequence(delay(0.2f), call([fire] { fire->restart(); }), moveBy(1.0f, {0, Drive_Length}),
                              place(start - Vec2(0, Drive_Length)), moveBy(1.0f, {0, Drive_Length}),
                              call([fire] { fire->stop(); }), stop_sound()));
        return;
    }
    // The vehicle leaves to the left and returns from the right: x goes from 436.83 to -63.17,
    // jumps to 936.83 and ends at 436.83 after 2 s.
    ActionPtr drive = sequence(moveBy(1.0f, {-Drive_Length, 0}), place(start + Vec2(Drive_Length, 0)),
                               moveBy(1.0f, {-Drive_Length, 0}), stop_sound());
    if (motion == Motion::Delayed_Drive) drive = sequence(delay(0.2f), std::move(drive));
    vehicle->run(std::move(drive));
    if (k == 11) vehicle->run(animate(m_Police_Frames, 8, false));
    if (k == 15) vehicle->run(animate(m_Fire_Engine_Frames, 5, false));
}

void Voice_Object::Wheel_Roation(Node* n) {
    if (!n) return;
    n->stopAllActions();
    // Four half turns take 2 s, the length of a drive, and bring the wheel back to its starting
    // angle. With a delayed drive the wheels start 0.2 s before the vehicle moves.
    n->run(repeat(rotateBy(0.5f, -180), 4));
}

void Voice_Object::JeLLY_Button(Node* n) {
    // The squash is relative to the scale found here and ends on it, so the caller must restore
    // the resting scale first.
    const float sx = n->scaleX(), sy = n->scaleY();
    n->run(repeat(sequence(scaleTo(0.2f, 0.9f * sx, sy), scaleTo(0.2f, sx, 0.9f * sy), scaleTo(0.2f, sx, sy)), 2));
}

}  // namespace game

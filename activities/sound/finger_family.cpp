/*
 * Plays an endless round of stages on sprites that are built only once. Enter_Effect dresses the
 * five puppets for the set in FINGER_LEVEL_NO and brings in the hand and the panel. A tap on a
 * thumbnail then runs Set_Extra, Pop_Up and Check_Complete in that order. When every body carries
 * tag 1, End_Stage moves FINGER_LEVEL_NO on, drops everything and schedules Enter_Effect again.
 * Two marks carry the progress of a stage: the body's tag (-1 waiting, 1 placed) and the
 * thumbnail's opacity (255 free, 250 used).
 */
#include "activities/sound/finger_family.h"

#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/media/audio.h"
#include "engine/scene/sprite.h"
#include "host/bridge_class.h"

namespace game {

namespace {

using namespace eng;

// The tables below are indexed by puppet p from 0, while thumbnails and files count k from 1, so p
// is k - 1.
struct Place {
    Vec2 Point;
    float Rotation;
};
constexpr Place Home[Finger_Family::Puppet_Count] = {
    {{533.33f, 621.89f}, 20}, {{235.52f, 706.37f}, -10}, {{451.41f, 701.25f}, 10},
    {{351.57f, 728.56f}, 0},  {{155.31f, 414.4f}, -60},
};
// Where every puppet moves on any tap in sets 8 and 9.
constexpr Vec2 Set_8_Points[Finger_Family::Puppet_Count] = {
    {529.92f, 624.32f}, {237.23f, 679.78f}, {461.65f, 696}, {347.31f, 751.46f}, {105.81f, 435.73f}};
constexpr Vec2 Set_9_Points[Finger_Family::Puppet_Count] = {
    {527.36f, 634.56f}, {232.96f, 692.58f}, {444.59f, 668.69f}, {348.16f, 725.01f}, {156.16f, 408.42f}};

// In the panel's own coordinates, because the thumbnails are its children.
constexpr float Thumb_X[Finger_Family::Puppet_Count] = {141, 328, 514, 700, 886};

// Both starts lie below the screen, and Rise is added to them: the hand ends at y -590 + 1000 =
// 410, the panel at -925 + 1000 = 75. End_Stage takes the same Rise away again.
constexpr Vec2 Hand_Start{302, -590};
constexpr Vec2 Panel_Start{320, -925};
constexpr Vec2 Rise{0, 1000};

// A used thumbnail: it takes no tap until the next stage.
constexpr std::uint8_t Used = 250;
constexpr Color3 Used_Grey{150, 150, 150};

// 1..n, from a 32-bit random number.
int Pick(int n) { return static_cast<int>(random32() % static_cast<std::uint32_t>(n)) + 1; }

// N comes from the array itself, so the draw always fits the number of pictures: with three eyes
// Pick gives 1..3 and the index is 0..2.
template <std::size_t N>
const TextureRef& Any(const std::array<TextureRef, N>& pictures) {
    return pictures[static_cast<std::size_t>(Pick(static_cast<int>(N)) - 1)];
}

// `at` is in the body's coordinates. The part stays hidden until Set_Extra shows it, and
// Dress_Puppet gives it its picture.
Sprite* Part(Sprite* body, const char* name, Vec2 at, int z = 0) {
    Sprite* s = Add_Sprite(body, std::string{}, at, 1, z);
    s->setName(name);
    s->setVisible(false);
    return s;
}

}  // namespace

Vec2 Finger_Family::Home_Point(int p) { return Home[p].Point; }
float Finger_Family::Home_Rotation(int p) { return Home[p].Rotation; }

// Set 2, thumbnail 3 gives "FF_Name_2_3.mp3".
std::string Finger_Family::Name_Sound(int s, int k) {
    return Numbered(s == 9 ? "FF_Name_%d_%d.wav" : "FF_Name_%d_%d.mp3", s, k);
}

// ---- the scene ----------------------------------------------------------------------------

void Finger_Family::Build_Content() {
    // Has to come first: the hand and the thumbnails below take their pictures from the arrays it
    // fills.
    Load_Pictures();
    Add_Sprite(this, "FF_BG.png", Design_Centre);
    m_Hand = Add_Sprite(this, m_Hand_Frames[0], Hand_Start, Item_Scale);
    m_Hand->setName("Finger_Hand");
    for (int p = 0; p < Puppet_Count; ++p) Build_Puppet(p);

    m_Panel = Add_Sprite(this, "FF_Panel.png", Panel_Start, Item_Scale);
    m_Panel->setName("Puppet_Panel");
    const int set = FINGER_LEVEL_NO;
    for (int k = 1; k <= Puppet_Count; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        // Scale 0 keeps the thumbnail unseen until Bring_In_Hand_And_Panel pops it in.
        Sprite* thumb = Add_Sprite(m_Panel, m_Thumb_Pictures[static_cast<std::size_t>(set - 1)][i], {Thumb_X[i], 119}, 0);
        thumb->setName(Numbered("Puppet_Thumb_%d", k));
        m_Thumbs[i] = thumb;
    }
}

void Finger_Family::Load_Pictures() {
    // Sets count from 1 in file names and in FINGER_LEVEL_NO, but from 0 in the arrays: set 9
    // fills row 8.
    for (int s = 1; s <= Set_Count; ++s) {
        Load_Numbered(m_Puppet_Pictures[static_cast<std::size_t>(s - 1)], "FF_Use_%d_%d.png", s);
        Load_Numbered(m_Thumb_Pictures[static_cast<std::size_t>(s - 1)], "FF_Thumb_%d_%d.png", s);
    }
    Load_Numbered(m_Left_Arms, "FF_UseLHand_%d.png");
    Load_Numbered(m_Right_Arms, "FF_UseRHand_%d.png");
    Load_Numbered(m_Hands5, "FF_UseHand5_%d.png");
    Load_Numbered(m_Eyes5, "FF_Eye5_%d.png");
    Load_Numbered(m_Mouths5, "FF_Mouth5_%d.png");
    Load_Numbered(m_Legs6, "FF_UseLeg6_%d.png");
    Load_Numbered(m_Hands6, "FF_UseHand6_%d.png");
    Load_Numbered(m_Eyes6, "FF_UseEye6_%d.png");
    Load_Numbered(m_Mouths6, "FF_UseMouth6_%d.png");
    Load_Numbered(m_Hand_Frames, "FF_Hand_%d.png");
}

// A puppet stands on the layer by its lower edge; its parts hang on it, the arms behind it.
void Finger_Family::Build_Puppet(int p) {
    Puppet& pp = m_Puppets[static_cast<std::size_t>(p)];
    pp.Body = Add_Sprite(this, std::string{}, Home_Point(p), 0);
    pp.Body->setName(Numbered("Puppet_%d", p + 1));
    // The anchor is the fixed point of scaling and turning, so the pop-up grows out of the finger
    // and the tilt pivots there.
    pp.Body->setAnchor({0.5f, 0.0f});
    pp.Body->setVisible(false);
    pp.Left_Arm = Part(pp.Body, "Left_Arm", {135, 122}, -1);
    // The arms hang from anchors near their upper inner corners, so the waving in RunAnimation
    // swings them from there and not about their middles.
    pp.Left_Arm->setAnchor({0.9f, 0.9f});
    pp.Right_Arm = Part(pp.Body, "Right_Arm", {218, 122}, -1);
    pp.Right_Arm->setAnchor({0.25f, 0.9f});
    pp.Hand5 = Part(pp.Body, "Hand5", {});
    pp.Eyes5 = Part(pp.Body, "Eyes5", {});
    pp.Mouth5 = Part(pp.Body, "Mouth5", {});
    pp.Leg6 = Part(pp.Body, "Leg6", {112, 5});
    pp.Hand6 = Part(pp.Body, "Hand6", {122, 150});
    pp.Eyes6 = Part(pp.Body, "Eyes6", {122, 100});
    pp.Eyes6->setScale(0.9f);
    pp.Mouth6 = Part(pp.Body, "Mouth6", {122, 100});
    pp.Mouth6->setScale(0.9f);
}

// ---- a stage ------------------------------------------------------------------------------

void Finger_Family::Enter_Effect() {
    const int set = FINGER_LEVEL_NO;
    for (int p = 0; p < Puppet_Count; ++p) Dress_Puppet(p, set);
    Bring_In_Hand_And_Panel();
}

// Undoes all that the last stage left behind: endless actions, tag 1, shown parts, the greyed
// thumbnail, and positions changed by Set_Extra and by the drop in End_Stage.
void Finger_Family::Dress_Puppet(int p, int set) {
    Puppet& pp = m_Puppets[static_cast<std::size_t>(p)];
    const std::size_t i = static_cast<std::size_t>(p);
    // The breathing of RunAnimation never ends by itself and would overwrite the scale of 0 set
    // below.
    pp.Body->stopAllActions();
    pp.Left_Arm->stopAllActions();
    pp.Right_Arm->stopAllActions();
    pp.Body->setTexture(m_Puppet_Pictures[static_cast<std::size_t>(set - 1)][i]);
    pp.Left_Arm->setTexture(m_Left_Arms[i]);
    pp.Right_Arm->setTexture(m_Right_Arms[i]);
    // Each part draws its own number.
    pp.Hand5->setTexture(Any(m_Hands5));
    pp.Eyes5->setTexture(Any(m_Eyes5));
    pp.Mouth5->setTexture(Any(m_Mouths5));
    pp.Leg6->setTexture(Any(m_Legs6));
    pp.Hand6->setTexture(Any(m_Hands6));
    pp.Eyes6->setTexture(Any(m_Eyes6));
    pp.Mouth6->setTexture(Any(m_Mouths6));

    Sprite* thumb = m_Thumbs[i];
    thumb->setTexture(m_Thumb_Pictures[static_cast<std::size_t>(set - 1)][i]);
    thumb->setScale(0);
    // Full opacity is what lets Touch_Began accept the thumbnail again.
    thumb->setOpacity(255);
    thumb->setColor(kWhite);

    pp.Body->setScale(0);
    pp.Body->setVisible(false);
    pp.Body->setTag(-1);
    // Only sets 1, 5 and 6 show parts, so whatever one of them showed must be hidden before the
    // next set.
    for (Sprite* part : {pp.Left_Arm, pp.Right_Arm, pp.Hand5, pp.Eyes5, pp.Mouth5, pp.Leg6, pp.Hand6, pp.Eyes6,
                         pp.Mouth6})
        part->setVisible(false);
    pp.Body->setPosition(Home_Point(p));
    pp.Body->setRotation(Home_Rotation(p));
}

// The hand rises and opens finger by finger (a swish a frame), the panel follows, and the
// thumbnails pop in one after another from 2 s on.
void Finger_Family::Bring_In_Hand_And_Panel() {
    audio().playEffect("PanelIn.mp3");
    // moveBy is relative, so the hand must be put at its start first.
    m_Hand->setPosition(Hand_Start);
    m_Hand->run(moveBy(0.5f, Rise));
    Frame_Animation_WO_SOUND(m_Hand, 0.5f, 1, 6, "FF_Hand_", 1, 0.25f);
    // Swishes fall at 0.5, 0.75 and so on up to 1.75 s, just before the first thumbnail at 2 s.
    run(sequence(delay(0.5f), repeat(sequence(call([] { audio().playEffect("Tool_Exit.mp3"); }), delay(0.25f)), 6)));

    m_Panel->setPosition(Panel_Start);
    m_Panel->run(moveBy(0.5f, Rise));
    for (int j = 0; j < Puppet_Count; ++j) {
        // The last thumbnail (j = 4) starts at 2 + 0.96 = 2.96 s and is full size at 3.2 s.
        m_Thumbs[static_cast<std::size_t>(j)]->run(
            sequence(delay(2.0f + 0.24f * static_cast<float>(j)), show(),
                     call([] { audio().playEffect("Button_Scale.mp3"); }), easeBackOut(scaleTo(0.24f, 1.0f))));
    }
}

// ---- touches ------------------------------------------------------------------------------

void Finger_Family::Touch_Began() {
    // The thumbnails' boxes are in panel coordinates, so the touch is converted before it is
    // compared.
    const Vec2 on_panel = convertTo(*m_Panel, Touch_Point);
    int k = 0;
    for (int t = 1; t <= Puppet_Count && !k; ++t) {
        const Sprite* thumb = m_Thumbs[static_cast<std::size_t>(t - 1)];
        // k stays 0 when nothing is hit. The opacity must be exactly 255, which shuts out a used
        // thumbnail at 250.
        if (thumb->boundingBox().contains(on_panel) && thumb->isVisible() && thumb->opacity() == 255) k = t;
    }
    if (!k) return;

    Tap_Sound();
    Touch_Duration(0.25f);
    BridgeClass::Vibrate(30);
    Sprite* thumb = m_Thumbs[static_cast<std::size_t>(k - 1)];
    thumb->setOpacity(Used);
    thumb->setColor(Used_Grey);
    thumb->run(sequence(scaleTo(0.1f, 0.9f), scaleTo(0.1f, 1.0f)));

    m_Selected = k;
    // Set_Extra runs before the pop-up, so the tapped puppet is already in its place when it
    // appears; Check_Complete runs after it because Pop_Up sets the tag that it counts.
    Set_Extra(FINGER_LEVEL_NO, k);
    Pop_Up(k);
    Check_Complete();
}

// Sets 1, 5 and 6 dress the tapped puppet. Sets 3 and 4 move the fifth puppet and sets 8 and 9
// move all five, whichever thumbnail was tapped; these positions are absolute, so repeating them
// on later taps changes nothing.
void Finger_Family::Set_Extra(int set, int k) {
    Puppet& pp = m_Puppets[static_cast<std::size_t>(k - 1)];
    Sprite* last = m_Puppets[4].Body;
    switch (set) {
    case 1:
        pp.Left_Arm->setVisible(true);
        pp.Right_Arm->setVisible(true);
        break;
    case 3: last->setPosition(147.63f, 410.98f); break;
    case 4:
        last->setRotation(0);
        last->setPosition(80, 420);
        break;
    case 5: {
        // The parts are centred on the body's current picture, so Dress_Puppet must have set that
        // picture already.
        const Size size = pp.Body->contentSize();
        for (Sprite* part : {pp.Hand5, pp.Eyes5, pp.Mouth5}) {
            part->setPosition(size.width / 2, size.height / 2);
            part->setVisible(true);
        }
        break;
    }
    case 6:
        for (Sprite* part : {pp.Leg6, pp.Hand6, pp.Eyes6, pp.Mouth6}) part->setVisible(true);
        break;
    case 8:
    case 9:
        for (int p = 0; p < Puppet_Count; ++p)
            m_Puppets[static_cast<std::size_t>(p)].Body->setPosition(set == 8 ? Set_8_Points[p] : Set_9_Points[p]);
        break;
    default: break;  // sets 2 and 7: nothing more
    }
}

// The pop-up's end speaks for and animates its own puppet, not the one tapped last.
void Finger_Family::Pop_Up(int k) {
    Sprite* body = m_Puppets[static_cast<std::size_t>(k - 1)].Body;
    // Set at the tap and not at the end of the pop-up, so that Check_Complete counts this puppet
    // at once.
    body->setTag(1);
    body->setScale(0);
    body->setVisible(true);
    body->run(sequence(scaleTo(0.25f, Item_Scale), call([this, k] {
                           Sound_Play(k);
                           RunAnimation(k);
                       })));
}

// Reads the level when it is called. The pop-up takes 0.25 s and End_Stage comes 2 s after the
// last tap, so the level is still that of the tapped set.
void Finger_Family::Sound_Play(int k) { audio().playEffect(Name_Sound(FINGER_LEVEL_NO, k)); }

void Finger_Family::RunAnimation(int k) {
    Puppet& pp = m_Puppets[static_cast<std::size_t>(k - 1)];
    pp.Body->setVisible(true);
    pp.Body->run(forever(sequence(scaleTo(0.5f, 0.57f), scaleTo(0.5f, 0.6f))));
    if (FINGER_LEVEL_NO != 1) return;
    // The arms turn opposite ways, -5 and 5, in the same half-second steps as the body's
    // breathing.
    pp.Left_Arm->run(forever(sequence(rotateTo(0.5f, -5), rotateTo(0.5f, 0))));
    pp.Right_Arm->run(forever(sequence(rotateTo(0.5f, 5), rotateTo(0.5f, 0))));
}

// ---- the end of a stage -------------------------------------------------------------------

void Finger_Family::Check_Complete() {
    for (const Puppet& pp : m_Puppets)
        if (pp.Body->tag() != 1) return;
    // Reached once a stage: a used thumbnail takes no second tap, so only the fifth one finds all
    // the tags at 1.
    run(sequence(delay(2.0f), call([this] { End_Stage(); })));
}

void Finger_Family::End_Stage() {
    // Set 3 leads to 4 and set 9 back to 1. The pictures change only when Enter_Effect reads the
    // new value.
    FINGER_LEVEL_NO = FINGER_LEVEL_NO == Set_Count ? 1 : FINGER_LEVEL_NO + 1;
    audio().playEffect("PanelOut.mp3");
    m_Panel->run(moveBy(0.5f, -Rise));
    Sprite* hand = m_Hand;
    const TextureRef closed = m_Hand_Frames[0];
    // The hand closes after it has dropped, so the open fingers are not seen to snap shut and the
    // next rise starts from the closed frame.
    m_Hand->run(sequence(moveBy(0.4f, -Rise), call([hand, closed] { hand->setTexture(closed); })));
    for (Puppet& pp : m_Puppets) pp.Body->run(sequence(moveBy(0.4f, -Rise), hide()));
    // The longest drop takes 0.5 s. Enter_Effect must not come before it ends, or a moveBy still
    // running would shift the positions it resets.
    scheduleOnce("Enter_Effect", 1.0f, [this] { Enter_Effect(); });
}

}  // namespace game

/*
 * Runs a chat in which the child's taps and the friend's timer both end in Message_Generate. That
 * method lifts the older bubbles, drops those that are out of sight and adds one new bubble
 * through Common_Message_Code, which also starts the emoji's sound or burst. m_Friend_Turn tells
 * whose message is being made: Boy_Message sets it and Message_Generate clears it within the same
 * call. m_Reply_Pending keeps further taps from asking for a second answer while one is on its
 * way.
 */
#include "activities/sound/message_view.h"

#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/sprite.h"

namespace game {

namespace {

using namespace eng;

// Pages hold six, six and four emoji, all on one long strip that slides sideways. Emoji 7 starts
// at x 1162.44 and stands at 138.44 after one step of 1024.
constexpr Vec2 Emoji_Points[Message_View::Emoji_Count] = {
    {110.44f, 230},  {286.23f, 230},  {481.64f, 230},  {110.44f, 75},   {286.23f, 75},  {481.64f, 75},
    {1162.44f, 230}, {1338.23f, 230}, {1533.64f, 230}, {1162.44f, 75},  {1338.23f, 75}, {1533.64f, 75},
    {2248.88f, 230}, {2502.73f, 230}, {2248.88f, 75},  {2502.73f, 75},
};

// What an emoji sets off, whoever sends it.
struct Special {
    int Emoji;
    const char* Sound;     // nullptr: none
    const char* Particle;  // nullptr: none
    bool At_Bottom;        // the burst rises from the screen's bottom edge, else from the centre
};
constexpr Special Specials[] = {
    {9, nullptr, "Message_Smile_Heart_Particle.plist", true},
    {13, "MV_Kiss.mp3", "Message_Kiss_Particle.plist", false},
    {14, "MV_Clap.mp3", nullptr, false},
    {16, "MV_Heartbeat.mp3", "Message_Heart_Particle.plist", true},
};
// Lists each burst named in Specials, so that Build_Content can load all their pictures.
constexpr const char* Burst_Files[] = {"Message_Smile_Heart_Particle.plist", "Message_Kiss_Particle.plist",
                                       "Message_Heart_Particle.plist"};

constexpr float Bubble_Rise = 200;

}  // namespace

Vec2 Message_View::Emoji_Point(int e) { return Emoji_Points[e - 1]; }

// ---- the scene ----------------------------------------------------------------------------

void Message_View::Build_Content() {
    m_Page = 1;
    Load_Numbered(m_Emoji_Pictures, "Message_Emoji_%d.png");
    m_Bubble_Pictures = {textures().get("Message_Ch_1.png"), textures().get("Message_Ch_2.png")};
    for (std::size_t i = 0; i < m_Burst_Pictures.size(); ++i)
        m_Burst_Pictures[i] = Emitter::create(Burst_Files[i])->texture();  // a burst then reads no file
    for (const char* sound : {"Notification_3.wav", "Notification_4.wav", "MV_Kiss.mp3", "MV_Clap.mp3",
                              "MV_Heartbeat.mp3", "MV_Prince_Happy.mp3", "MV_Princess_Happy.mp3"})
        audio().preloadEffect(sound);

    m_Background = Add_Sprite(this, "Message_Bg.png", Design_Centre);
    Sprite* phone = Add_Sprite(this, "Message_Mobile.png", {320, 508}, Item_Scale - 0.08f);
    const Size size = phone->contentSize();
    Add_Sprite(phone, "Message_Mobile_Screen.png", {size.width / 2, size.height / 2}, 1, -1);

    m_Next_Arrow = Add_Sprite(this, "Message_Prev_Btn.png", {608, 170});
    // One arrow picture serves both directions; the next arrow is its mirror image.
    m_Next_Arrow->setFlippedX(true);
    m_Next_Arrow->setName("Next_Arrow");
    m_Prev_Arrow = Add_Sprite(this, "Message_Prev_Btn.png", {35, 170});
    m_Prev_Arrow->setName("Prev_Arrow");
    m_Prev_Arrow->setVisible(false);
    for (int e = 1; e <= Emoji_Count; ++e) {
        Sprite* button = Add_Sprite(this, m_Emoji_Pictures[static_cast<std::size_t>(e - 1)], Emoji_Point(e), 0.75f);
        button->setName(Numbered("Emoji_Btn_%d", e));
        m_Emoji[static_cast<std::size_t>(e - 1)] = button;
    }
}

void Message_View::Start() {
    // The first voice comes after 5 s, the second after 10 s, and then the pair repeats.
    m_Background->run(forever(sequence(delay(5), call([] { audio().playEffect("MV_Prince_Happy.mp3"); }), delay(5),
                                       call([] { audio().playEffect("MV_Princess_Happy.mp3"); }))));
    scheduleOnce("Boy_Message", 0.5f, [this] { Boy_Message(); });
}

// ---- touches ------------------------------------------------------------------------------

void Message_View::Touch_Began() {
    // The page is tested as well as the box, because a hidden arrow keeps its bounding box and
    // could still be hit on the first or last page.
    if (m_Next_Arrow->boundingBox().contains(Touch_Point) && !Busy(m_Next_Arrow) && m_Page != Page_Count)
        Turn_Page(m_Next_Arrow, +1);
    else if (m_Prev_Arrow->boundingBox().contains(Touch_Point) && !Busy(m_Prev_Arrow) && m_Page != 1)
        Turn_Page(m_Prev_Arrow, -1);

    for (int e = 1; e <= Emoji_Count; ++e) {
        const Sprite* button = m_Emoji[static_cast<std::size_t>(e - 1)];
        // An emoji that is sliding or pulsing counts as busy, so no message is sent by a button in
        // the middle of a page turn.
        if (button->boundingBox().contains(Touch_Point) && !Busy(button)) {
            Emoji_Tapped(e);
            return;
        }
    }
}

void Message_View::Turn_Page(Sprite* arrow, int step) {
    Tap_Sound();
    Scale_In_out(arrow, 0, 1);
    // Must change before Next_Prev_Call, which decides from m_Page which arrows to show. A step of
    // +1 moves the emoji by -1024, to the left.
    m_Page += step;
    Next_Prev_Call(-Page_Step * static_cast<float>(step));
}

// The message goes 0.25 s after the tap with the emoji of that tap; the first tap after an
// answer asks for the next one.
void Message_View::Emoji_Tapped(int e) {
    Scale_In_out(m_Emoji[static_cast<std::size_t>(e - 1)], 0, 1);
    // e is captured by value and stored only when the message is due, so a second tap within the
    // 0.25 s cannot change the first message.
    run(sequence(delay(0.25f), call([this, e] {
                     m_Selected_Emoji = e;
                     Message_Generate();
                 })));
    // Taps at 0, 0.5 and 1 s send three messages but bring one answer, at 2 s.
    if (m_Reply_Pending) return;
    m_Reply_Pending = true;
    scheduleOnce("Boy_Message", 2.0f, [this] { Boy_Message(); });
}

void Message_View::Next_Prev_Call(float dx) {
    m_Next_Arrow->setVisible(m_Page != Page_Count);
    m_Prev_Arrow->setVisible(m_Page != 1);
    for (Sprite* button : m_Emoji) button->run(easeBackInOut(moveBy(1.0f, {dx, 0})));
}

// ---- messages -----------------------------------------------------------------------------

void Message_View::Boy_Message() {
    m_Friend_Turn = true;
    Message_Generate();
}

void Message_View::Message_Generate() {
    // New bubbles start at y 500, so the one before moves to 700, the one before that to 900. Gone
    // bubbles are looked for after this move, so one that has just left goes with the same
    // message.
    for (Sprite* bubble : m_Bubbles) bubble->setPositionY(bubble->positionY() + Bubble_Rise);
    Drop_Gone_Bubbles();
    // Counted before the bubble is made, because the bubble takes this number as its tag.
    m_Message_Count += 1;
    if (m_Friend_Turn) {
        Common_Message_Code("Message_Ch_1.png", randomInt(1, Emoji_Count), 210, {480, 263});
        m_Friend_Turn = false;
        // From here on the next tap may ask for another answer.
        m_Reply_Pending = false;
        audio().playEffect("Notification_4.wav");
    } else {
        Common_Message_Code("Message_Ch_2.png", m_Selected_Emoji, 440, {189, 254});
        audio().playEffect("Notification_3.wav");
    }
}

void Message_View::Drop_Gone_Bubbles() {
    const float top = 1136 + Max_Gap_HEIGHT;  // the screen's top edge in this layer
    // All bubbles start at the same height and rise together, so the oldest is the highest and the
    // search can stop at the first one still in sight.
    while (!m_Bubbles.empty()) {
        Sprite* oldest = m_Bubbles.front();
        // Its lower edge at full size: the pulse only ever makes it smaller.
        const float bottom = oldest->positionY() - oldest->contentSize().height * Item_Scale / 2;
        if (bottom <= top) break;
        oldest->removeFromParent();  // its emoji with it
        // The list holds plain pointers, so an entry must go together with its node, or the next
        // lift would touch a removed bubble.
        m_Bubbles.pop_front();
    }
}

void Message_View::Common_Message_Code(const std::string& image, int emoji, float x, Vec2 emoji_at) {
    Sprite* bubble = Add_Sprite(this, textures().get(image), {x, 500}, Item_Scale);
    bubble->setName("Bubble");
    bubble->setTag(m_Message_Count);
    Scale_In_out(bubble, 0, 1);
    m_Bubbles.push_back(bubble);

    // emoji_at is in the bubble's own coordinates; the two bubble pictures need different points.
    Sprite* face = Add_Sprite(bubble, m_Emoji_Pictures[static_cast<std::size_t>(emoji - 1)], emoji_at);
    face->setName("Bubble_Emoji");
    Scale_In_out(face, 0, -1);

    // An emoji without a row, such as 5, does nothing more. Emoji 13 plays its sound and bursts at
    // the centre; 14 only plays its sound.
    for (const Special& s : Specials) {
        if (s.Emoji != emoji) continue;
        if (s.Sound) audio().playEffect(s.Sound);
        if (s.Particle) Generate_Particle(s.Particle, s.At_Bottom ? Vec2{320, -Max_Gap_HEIGHT} : Design_Centre);
    }
}

void Message_View::Generate_Particle(const std::string& file, Vec2 at) {
    // Layer 2 draws the burst over the bubbles.
    Emitter* burst = addChild(Emitter::create(file), 2, "Emoji_Burst");
    burst->setScale(Item_Scale);
    burst->setPosition(at);
    burst->setAutoRemove(true);  // gone once its burst is over and its last particle has died
}

}  // namespace game

#include "activities/pop/surprise_egg.h"

#include "activities/pop/pop_common.h"
#include "app/globals.h"
#include "common/effects.h"
#include "common/scene_helpers.h"
#include "engine/action/actions.h"
#include "engine/core/random.h"
#include "engine/fx/emitter.h"
#include "engine/media/audio.h"
#include "engine/scene/sprite.h"

namespace game {

using namespace eng;

namespace {
constexpr int Tapped = 1;  // the egg's tag from its first tap on
constexpr const char* Pieces_File = "SE_Egg_Broken_Particle.plist";
}  // namespace

void Surprise_Egg::Build_Content() {
    m_Design = randomInt(1, Design_Count);
    m_Toy_Number = randomInt(1, Toy_Count);
    m_Stage = 2;

    for (int d = 0; d < Design_Count; ++d) Load_Numbered(m_Shell_Pictures[d], "SE_Outer_Egg_%d_%d.png", d + 1);
    Load_Numbered(m_Inner_Pictures, "SE_Inner_Egg_%d.png");
    Load_Numbered(m_Toy_Pictures, "SE_Toy_%d.png");
    m_Pieces_Ready = Emitter::create(Pieces_File);

    m_Background = Add_Sprite(this, "SE_Bg.png", Design_Centre);  // its running wait is the praise cooldown
    m_Background->setName("Background");

    Add_Sprite(this, "SE_Mobile.png", {320, 518}, Item_Scale - 0.1f);

    m_Egg = Add_Sprite(this, m_Inner_Pictures[0], {318, 226}, Item_Scale - 0.1f);
    m_Egg->setName("Egg");
    m_Egg->setAnchor({0.5f, 0.0f});  // it rocks on its bottom
    m_Egg->run(forever(sequence(rotateTo(1.0f, 3), rotateTo(1.0f, -3))));

    // Behind the egg's picture, drawn in this order; the shell in front.
    TextureCache& pictures = textures();
    m_Inner_Back = Add_To_Egg(pictures.get("SE_Inner_Egg_Back.png"), -2, "Inner_Back");
    m_Ray = Add_To_Egg(pictures.get("SE_Gift_Ray.png"), -1, "Ray");
    m_Ray->setOpacity(0);
    m_Toy = Add_To_Egg(m_Toy_Pictures[m_Toy_Number - 1], -1, "Toy");
    m_Toy->setScale(0.5f);
    m_Capsule_Bottom = Add_To_Egg(pictures.get("SE_Yellow_Egg_Back.png"), -1, "Capsule_Bottom");
    m_Capsule_Top = Add_To_Egg(pictures.get("SE_Yellow_Egg_Up.png"), -1, "Capsule_Top");
    m_Shell = Add_To_Egg(m_Shell_Pictures[m_Design - 1][0], 0, "Shell");
}

Vec2 Surprise_Egg::Egg_Centre() const {
    const Size size = m_Egg->contentSize();
    return {size.width / 2, size.height / 2};
}

Sprite* Surprise_Egg::Add_To_Egg(const TextureRef& picture, int z, const char* name) {
    Sprite* s = Add_Sprite(m_Egg, picture, Egg_Centre(), 1, z);
    s->setName(name);
    return s;
}

void Surprise_Egg::Touch_Began() {
    if (m_Egg->boundingBox().contains(Touch_Point)) Egg_Animation();
}

void Surprise_Egg::Egg_Animation() {
    // Dropped while the last tap's squash runs, and once the egg is open.
    if ((m_Egg->tag() == Tapped && Busy(m_Egg)) || m_Stage > Last_Stage) return;
    Tap_Sound();
    m_Egg->stopAllActions();  // the rocking ends for good
    m_Egg->setRotation(0);
    m_Egg->setTag(Tapped);
    m_Egg->run(sequence(scaleTo(0.1f, Item_Scale - 0.11f), scaleTo(0.1f, Item_Scale - 0.1f)));
    Tool_Particle();

    const int stage = m_Stage++;
    if (stage <= 5) {
        Show_Picture(m_Shell, m_Shell_Pictures[m_Design - 1][stage - 1]);  // shell cracks 2..5
    } else if (stage == 6) {
        m_Shell->setVisible(false);  // the inner egg shows
    } else if (stage <= 9) {
        Show_Picture(m_Egg, m_Inner_Pictures[stage - 6]);  // inner egg cracks 2..4
    } else if (stage == 10) {
        // The inner egg vanishes; its other children keep their opacity, so the capsule shows.
        m_Inner_Back->setOpacity(0);
        m_Egg->setOpacity(0);
    } else if (stage == 11) {
        m_Capsule_Top->run(spawn(moveBy(0.2f, {0, 60}), fadeOut(0.2f)));
    } else {
        Open_Capsule();
    }
}

void Surprise_Egg::Open_Capsule() {
    audio().playEffect("Gift_Open_sfx.mp3");
    m_Capsule_Bottom->run(spawn(moveBy(0.2f, {0, -60}), fadeOut(0.2f)));
    m_Toy->run(sequence(spawn(scaleTo(0.5f, 1.25f), jumpBy(0.5f, {0, 0}, 100, 1)), jumpBy(0.5f, {0, 0}, 100, 3),
                        delay(2.0f), fadeOut(0.1f)));
    m_Ray->run(sequence(fadeIn(0.1f), repeat(rotateBy(1.0f, 360), 3), fadeOut(0.1f)));
    scheduleOnce("Reset_Egg", 4.0f, [this] { Reset_Egg(); });
}

void Surprise_Egg::Tool_Particle() {
    // The background's wait is the cooldown: praise and shell pieces at most once in 3 s.
    if (Take_Cooldown(m_Background, 3.0f)) {
        Appriciation();
        Emitter* pieces = Particle_Use(this, Pieces_File, 0,
                                       {m_Egg->positionX(), m_Egg->positionY() + 180}, 1, 3);
        if (pieces) pieces->setAutoRemove(true);
    }
    audio().playEffect("Egg_Shell_Remove.mp3");
}

void Surprise_Egg::Reset_Egg() {
    m_Stage = 2;
    m_Design = m_Design % Design_Count + 1;
    m_Toy_Number = m_Toy_Number % Toy_Count + 1;

    Show_Picture(m_Egg, m_Inner_Pictures[0]);
    m_Egg->setOpacity(255);  // upright and still: it does not rock again
    m_Inner_Back->setOpacity(255);
    m_Shell->setVisible(true);
    Show_Picture(m_Shell, m_Shell_Pictures[m_Design - 1][0]);

    const Vec2 centre = Egg_Centre();
    for (Sprite* half : {m_Capsule_Bottom, m_Capsule_Top}) {
        half->setOpacity(255);
        half->setPosition(centre);
    }
    Show_Picture(m_Toy, m_Toy_Pictures[m_Toy_Number - 1]);
    m_Toy->setScale(0.5f);
    m_Toy->setOpacity(255);
    m_Toy->setPosition(centre);
    m_Ray->stopAllActions();
    m_Ray->setOpacity(0);
}

}  // namespace game
